/*
 * Shows the codes of one table as a list of check boxes and returns those left checked. tableOf()
 * supplies the heading, query, column names and code width for the requested kind; the constructor
 * reads the rows and checks the codes in the request. selectMultiple() runs the dialog and
 * collects the result through checkedCodes(). The number travels in each item's user data, so the
 * displayed text is never parsed.
 */
#include "reports/ui/frmSelect_MULTIPLE.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::reports
{

namespace
{

// The query must return the columns named in code and description, because the rows are read by
// those names. The width affects only the displayed code.
struct KindTable {
    const char* caption;
    const char* sql;
    const char* code;
    const char* description;
    int width;
};

// TaxLevels leaves the switch for the return at the end, which also serves a value that matches no
// case, so every path yields a table.
KindTable tableOf(common::MultipleKind kind)
{
    switch (kind) {
    case common::MultipleKind::Categories:
        return {"SALES CATEGORIES", "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category",
                "Sales_Category", "Category_Desc", 2};
    case common::MultipleKind::Classes:
        return {"PRICE CLASSES", "SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class",
                "Price_Class", "Class_Desc", 3};
    case common::MultipleKind::TaxLevels: break;
    }
    return {"OTP TYPES", "SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number", "OT_Number",
            "OT_Description", 3};
}

} // namespace

frmSelect_MULTIPLE::frmSelect_MULTIPLE(Session& session, const common::MultipleSelectionRequest& request,
                                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelect_MULTIPLE"));
    setWindowTitle(QStringLiteral("Multiple Selections"));
    const KindTable t = tableOf(request.kind);
    auto* outer = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(QString::fromLatin1(t.caption), this), "Frame1");
    outer->addWidget(Frame1);
    List1 = named(new QListWidget(Frame1), "List1");
    List1->setUniformItemSizes(true);
    (new QVBoxLayout(Frame1))->addWidget(List1);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    outer->addLayout(common::buttonRow({Command1, Command2}));

    trapErrors(session.interaction(), [&] {
        const QString codeField = QString::fromLatin1(t.code);
        for (const db::Row& r : session.mainDb().rows(QString::fromLatin1(t.sql))) {
            const long code = static_cast<long>(r.value(codeField).toLongLong());
            // The code is padded for display: with width 3, code 7 shows as "007: " followed by
            // its description.
            auto* item = new QListWidgetItem(common::zeroPadLeft(r.value(codeField), t.width) + QStringLiteral(": ") +
                                                 rowValue::asText(r, QString::fromLatin1(t.description)),
                                             List1);
            item->setData(Qt::UserRole, static_cast<qlonglong>(code));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Requested codes without a row get no item and so drop out of the result: with 1 and
            // 9 requested and only 1 and 2 in the table, an unchanged OK returns just 1.
            item->setCheckState(request.codes.count(code) ? Qt::Checked : Qt::Unchecked);
        }
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives an empty set when no box is checked.
common::CodeSet frmSelect_MULTIPLE::checkedCodes() const
{
    common::CodeSet codes;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            codes.insert(static_cast<long>(List1->item(i)->data(Qt::UserRole).toLongLong()));
    return codes;
}

// Callers must tell an empty set, which is OK with nothing checked, from nullopt, which is Cancel.
// The codes are returned by value because the dialog is destroyed on return.
std::optional<common::CodeSet> selectMultiple(QWidget* parent, Session& session,
                                              const common::MultipleSelectionRequest& request)
{
    frmSelect_MULTIPLE dialog(session, request, parent);
    if (session.interaction().exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.checkedCodes();
}

} // namespace kx::reports
