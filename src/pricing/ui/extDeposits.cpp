/*
 * Shows the deposit amounts of one item by state and tax code, and appends new ones. The
 * constructor builds the form, loads the tax codes and fills the grid. After that add() is the one
 * path that writes, and it ends by reading the grid again, so the rows shown come from the
 * database and not from the entry fields. The database calls run inside trapErrors, so a failed
 * read leaves the window open with an empty list.
 */
#include "pricing/ui/extDeposits.h"

#include "common/tax_code_lists.h"
#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "pricing/state_deposits.h"
#include "session/session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

extDeposits::extDeposits(Session& session, std::int32_t item, const QString& description, QWidget* parent)
    : QDialog(parent), m_session(session), dItem(item)
{
    Q_UNUSED(description);
    setObjectName(QStringLiteral("extDeposits"));
    setWindowTitle(QStringLiteral("Extended Deposit Amounts"));
    Text1 = named(new QLineEdit, "Text1");
    Text1->setMaxLength(2); // C_State holds two characters
    Combo4 = named(new QComboBox, "Combo4");
    Text2 = named(new QLineEdit, "Text2");
    Command4 = named(new QPushButton(QStringLiteral("ADD")), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    DBGrid1 = named(new QTableWidget(0, 4), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("State"),
                                        QStringLiteral("Tax Code"), QStringLiteral("Deposit Amount")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("State Abbreviation :"), Text1);
    form->addRow(QStringLiteral("State Tax Code:"), Combo4);
    form->addRow(QStringLiteral("Deposit Amount:"), Text2);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(Command4, 0, Qt::AlignBottom);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1);
    layout->addLayout(bottom);
    resize(520, 380);

    // The entry's item data is the TaxRates code itself, so codes with gaps store correctly.
    trapErrors(m_session.interaction(), [&] {
        for (const common::CodeEntry& e : common::stateTaxList(m_session.mainDb())) {
            // Replaces whatever stands before the first ": " by the code padded to two digits.
            // With code 7 and the text "7: Wine", the separator is at 1, mid(3) gives "Wine", and
            // the entry reads "07: Wine".
            const QString description = e.text.mid(e.text.indexOf(QStringLiteral(": ")) + 2);
            Combo4->addItem(common::zeroPadLeft(static_cast<qlonglong>(e.code), 2) + QStringLiteral(": ") +
                                description,
                            static_cast<qlonglong>(e.code));
        }
    });
    Combo4->setCurrentIndex(0);
    connect(Command4, &QPushButton::clicked, this, &extDeposits::add);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

void extDeposits::reload()
{
    // The grid is emptied before the read and rows stays empty if the read fails, so an error
    // shows no rows instead of outdated ones.
    DBGrid1->setRowCount(0);
    std::vector<DepositStateRow> rows;
    trapErrors(m_session.interaction(), [&] { rows = depositRows(m_session.mainDb(), dItem); });
    for (const DepositStateRow& d : rows) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // The cells must stand in the order of the header labels. Two decimals are a matter of
        // display only: an amount of 1.5 is shown as 1.50.
        const QStringList cells = {QString::number(d.Item_Number), d.C_State,
                                   QString::number(d.C_SalesTaxCode),
                                   QString::number(d.DepositAmount, 'f', 2)};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void extDeposits::add()
{
    Interaction& ui = m_session.interaction();
    const std::optional<double> amount = value::toNumber(Text2->text());
    if (!amount) {
        ui.message(QStringLiteral("Non-numeric Deposit Amount"), QStringLiteral("Invalid Entry"));
        return;
    }
    // Trimmed and put in upper case before both the duplicate check and the insert, so " o" and
    // "O" count as the same state. An empty state is allowed, but only after the user confirms it.
    const QString state = Text1->text().trimmed().toUpper();
    if (state.isEmpty() && ui.message(QStringLiteral("Add with 'Blank' state abbreviation ?"),
                                      QStringLiteral("Confirm State"), Buttons::OkCancel) != Answer::Ok)
        return;
    const auto code = static_cast<std::int32_t>(Combo4->currentData().toLongLong());
    bool exists = false;
    // A failed check must end here: exists would still be false and the row would be added without
    // knowing whether it is a duplicate. State and tax code together decide, so one state may have
    // several rows with different codes.
    if (!trapErrors(ui, [&] { exists = depositRowExists(m_session.mainDb(), dItem, state, code); })) return;
    if (exists) {
        ui.message(QStringLiteral("Existing Entry Was Found"), QStringLiteral("Invalid Entry"));
        return;
    }
    trapErrors(ui, [&] { addDepositRow(m_session.mainDb(), {dItem, state, code, *amount}); });
    reload();
}

} // namespace kx::pricing
