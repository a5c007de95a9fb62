/*
 * Lists the tax types in a two-column grid, saves a changed description straight from its cell,
 * and adds a type through two entry fields. An addition passes a check, a confirming question and
 * the database call in that order; only after the last one succeeds are the fields cleared and the
 * grid filled again by reload(). While reload() fills the grid, m_loading is set so that
 * saveDescription() ignores the cell signals this causes.
 */
#include "taxes/ui/otherTaxes.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "taxes/other_taxes.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::taxes
{

otherTaxes::otherTaxes(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("otherTaxes"));
    setWindowTitle(QStringLiteral("Other Tax Level Definitions (OTP)"));
    auto* outer = new QVBoxLayout(this);
    DBGrid1 = named(new QTableWidget(0, 2, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Other Tax ID"), QStringLiteral("Description")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(420, 260);
    outer->addWidget(DBGrid1);

    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* form = new QFormLayout(Frame1);
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setMaximumWidth(80);
    Text2 = named(new QLineEdit(Frame1), "Text2");
    Text2->setMaxLength(50);
    Command1 = named(new QPushButton(QStringLiteral("Add New Other Tax ID"), Frame1), "Command1");
    form->addRow(QStringLiteral("Other Tax ID"), Text1);
    form->addRow(QStringLiteral("Description:"), Text2);
    form->addRow(QString(), Command1);
    outer->addWidget(Frame1);
    // Under the legacy model the five fixed levels are all there is; new types need the expanded one.
    Frame1->setVisible(m_session.settings.otpTaxModel != 0);

    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command2}));

    connect(Command1, &QPushButton::clicked, this, &otherTaxes::addType);
    connect(Command2, &QPushButton::clicked, this,
            [this] { exitAskingWhileUnsaved(*this, m_session.interaction()); });
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text1, Text2});
    // The grid is connected before its first fill, so reload() relies on m_loading to keep the new
    // cells from being saved.
    connect(DBGrid1, &QTableWidget::itemChanged, this, &otherTaxes::saveDescription);
    reload();
}

void otherTaxes::reload()
{
    trapErrors(m_session.interaction(), [this] {
        m_loading = true;
        const std::vector<OtherTaxType> types = otherTaxTypes(m_session.mainDb());
        DBGrid1->setRowCount(static_cast<int>(types.size()));
        for (int i = 0; i < DBGrid1->rowCount(); ++i) {
            // The number stays as added: changing it here would bypass the checks and leave the
            // report-link copies behind.
            auto* number = new QTableWidgetItem(QString::number(types[i].number));
            number->setFlags(number->flags() & ~Qt::ItemIsEditable);
            // saveDescription() reads the number back from here as the key of the type to change,
            // without parsing the cell text.
            number->setData(Qt::UserRole, types[i].number);
            DBGrid1->setItem(i, 0, number);
            DBGrid1->setItem(i, 1, new QTableWidgetItem(types[i].description));
        }
        m_loading = false;
    });
    // An error in the read leaves the block above before its own reset; without this one, later
    // description edits would be ignored.
    m_loading = false;
}

void otherTaxes::saveDescription(QTableWidgetItem* item)
{
    // Column 0 holds the read-only ID, so only column 1 is written.
    if (m_loading || item->column() != 1) return;
    const int number = DBGrid1->item(item->row(), 0)->data(Qt::UserRole).toInt();
    trapErrors(m_session.interaction(),
               [&] { setOtherTaxDescription(m_session.mainDb(), number, item->text()); });
}

void otherTaxes::addType()
{
    Interaction& ui = m_session.interaction();
    // The check yields either a refusal or a ready NewOtherTax. A refusal says which field gets
    // the focus. The type used further down is a reference into checked, so checked has to stay
    // alive until the insert is done.
    const auto checked = checkNewOtherTax(Text1->text(), Text2->text());
    if (const auto* refused = std::get_if<EntryRefusal>(&checked)) {
        ui.message(refused->text, refused->title, Buttons::Ok);
        (refused->box == EntryBox::Id ? Text1 : Text2)->setFocus();
        return;
    }
    const NewOtherTax& type = std::get<NewOtherTax>(checked);
    if (ui.message(addOtherTaxQuestion(type), QStringLiteral("Add Other Tax ID"), Buttons::OkCancel) !=
        Answer::Ok)
        return;
    // If the insert fails, the typed ID and description stay in their fields for another try.
    if (!trapErrors(ui, [&] { addOtherTax(m_session.mainDb(), type); })) return;
    Text1->clear();
    Text2->clear();
    reload();
}

} // namespace kx::taxes
