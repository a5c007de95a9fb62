/*
 * Shows the items of a mass update in a read-only table and reports whether the user lets the
 * update go on. run() builds the dialog from the rows in Input, shows it through the session's
 * interaction and returns accepted(). That result is empty after Cancel, after closing the window
 * and when the dialog was opened only to look, so a caller needs a single test.
 */
#include "items/ui/frmFieldSetDisplay.h"

#include "platform/convert.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{

struct Column {
    const char* heading;
    const char* field;
};
// Bound by name: a field the screen's query does not return leaves its column empty.
constexpr Column kColumns[] = {
    {"Item", "Item_Number"},
    {"EXP", "Expr1"},
    {"Category", "Sales_Category"},
    {"Class", "Price_Class"},
    {"Description", "Description"},
    {"Pack", "Pack"},
    {"Size", "Size"},
    {"Price1", "Price1"},
    {"Price2", "Price2"},
    {"Price3", "Price3"},
    {"Price4", "Price4"},
    {"Price5", "Price5"},
    {"Price6", "Price6"},
    {"Base Cost", "BaseCost"},
    {"Net Cost", "NetCost"},
    {"MFG Cost", "Invoice_Cost"},
    {"Retail1", "Retail1"},
    {"Retail2", "Retail2"},
    {"Retail3", "Retail3"},
    {"Vendor", "Primary_Vendor"},
    {"Unit Upcharge", "Unit_Upcharge"},
    {"Unit Price", "Unit_Price"},
    {"Message", "Item_Message"},
};
// Position of "EXP" in kColumns; it must follow when the columns are reordered.
constexpr int kExpColumn = 1;

QString cellText(const db::Row& row, const Column& c)
{
    const QString field = QString::fromLatin1(c.field);
    if (!row.contains(field)) return {};
    const QVariant v = row.value(field);
    // The string_view makes this compare characters; two plain char pointers would compare
    // addresses. The field is a number shown as a word: 1 gives "Yes", 0 gives "No".
    if (c.field == std::string_view("Expr1"))
        return value::toDouble(v) != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    return value::toText(v);
}

} // namespace

std::optional<frmFieldSetDisplay::Accepted> frmFieldSetDisplay::run(Session& session, QWidget* parent,
                                                                    Input input)
{
    frmFieldSetDisplay dialog(std::move(input), parent);
    session.interaction().exec(dialog);
    return dialog.accepted();
}

frmFieldSetDisplay::frmFieldSetDisplay(Input input, QWidget* parent) : QDialog(parent), m_screen(input.screen)
{
    setObjectName(QStringLiteral("frmFieldSetDisplay"));
    setWindowTitle(input.caption);
    DBGrid1 =
        named(new QTableWidget(static_cast<int>(input.rows.size()), std::size(kColumns), this), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headings;
    for (const Column& c : kColumns)
        headings << QString::fromLatin1(c.heading);
    DBGrid1->setHorizontalHeaderLabels(headings);
    // Each cell gets its own text, so the rows are not needed once the constructor ends.
    for (int r = 0; r < static_cast<int>(input.rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cellText(input.rows[r], kColumns[c])));
    // The column is hidden rather than left out, so table columns and kColumns keep the same
    // numbering on every screen.
    DBGrid1->setColumnHidden(kExpColumn, m_screen != DupScreen::ExpandedPrice);

    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    Command1->setEnabled(!input.displayOnly);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    resize(1000, 500);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!Command1->isEnabled()) return;
        // Set here only, before accept() closes the dialog, so a filled m_accepted means that OK
        // was pressed. It carries the opener's screen back to the caller.
        m_accepted = Accepted{m_screen};
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kx::items
