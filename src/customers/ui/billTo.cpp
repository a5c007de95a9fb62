/*
 * Edits the single bill-to address of one customer. m_hasRow says whether a stored row stands
 * behind the boxes, and done() saves only when it is set. The constructor builds the controls,
 * loads the address and enables either adding or deleting. Adding creates the row at once and
 * shows it for editing; what is typed after that reaches the database only on closing.
 */
#include "customers/ui/billTo.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

billTo::billTo(Session& session, long customer, const QString& customerName, QWidget* parent)
    : QDialog(parent), m_session(session), m_customer(customer), m_name(customerName)
{
    setObjectName(QStringLiteral("billTo"));
    setWindowTitle(QStringLiteral("Customer Bill To:"));
    build();
    std::optional<BillTo> address;
    // Without its row read the window offers nothing to store.
    if (!trapErrors(session.interaction(), [&] { address = loadBillTo(session.mainDb(), customer); })) return;
    Frame2->setTitle(QStringLiteral("Customer Number: %1").arg(customer));
    showAddress(address);
    // One of the two buttons becomes usable: with no row, Add is enabled and the boxes stay locked
    // until add() creates one; with a row, Delete is enabled.
    if (!address) {
        Command1->setEnabled(true);
        Frame1->setEnabled(false);
    } else {
        Command2->setEnabled(true);
    }
}

void billTo::build()
{
    auto* outer = new QVBoxLayout(this);
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* frameLayout = new QVBoxLayout(Frame2);
    Frame1 = named(new QGroupBox(Frame2), "Frame1");
    auto* g = new QGridLayout(Frame1);
    // Indexed like Text1, so the name takes 50 characters, the state 2 and the zip 10.
    const int limits[6] = {50, 40, 40, 40, 2, 10};
    for (int i = 0; i < 6; ++i) {
        Text1[i] = named(new QLineEdit(Frame1), QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(limits[i]);
    }
    g->addWidget(new QLabel(QStringLiteral("Name:"), Frame1), 0, 0, Qt::AlignRight);
    g->addWidget(Text1[0], 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("c/o Name:"), Frame1), 1, 0, Qt::AlignRight);
    g->addWidget(Text1[1], 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Address:"), Frame1), 2, 0, Qt::AlignRight);
    g->addWidget(Text1[2], 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("City/ST/Zip:"), Frame1), 3, 0, Qt::AlignRight);
    g->addWidget(Text1[3], 3, 1);
    g->addWidget(Text1[4], 3, 2);
    g->addWidget(Text1[5], 3, 3);
    Text1[4]->setMaximumWidth(40);
    Text1[5]->setMaximumWidth(100);
    frameLayout->addWidget(Frame1);
    outer->addWidget(Frame2);

    Command1 = named(new QPushButton(QStringLiteral("Add Bill To Address"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Delete Bill To Address"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Return"), this), "Command3");
    // Both start disabled, so a failed read in the constructor leaves neither usable.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command3);
    outer->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { add(); });
    connect(Command2, &QPushButton::clicked, this, [this] { remove(); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
}

// The only place that sets m_hasRow to true, so the flag and the boxes change together. With no
// address, a default BillTo supplies the six values.
void billTo::showAddress(const std::optional<BillTo>& address)
{
    m_hasRow = address.has_value();
    const BillTo a = address.value_or(BillTo{});
    const QString values[6] = {a.name, a.coName, a.address, a.city, a.state, a.zip};
    for (int i = 0; i < 6; ++i)
        Text1[i]->setText(values[i]);
}

void billTo::add()
{
    trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        // The row is read back after it is added, so the boxes show what was stored. If either
        // call throws, the lines after it are skipped and the buttons keep their state.
        addBillTo(db, m_customer, m_name);
        showAddress(loadBillTo(db, m_customer));
        Frame1->setEnabled(true);
        Text1[0]->setFocus();
        Command1->setEnabled(false);
        Command2->setEnabled(true);
    });
}

void billTo::remove()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("OK to delete this Bill To address ?"), QStringLiteral("Delete Bill To Address"),
                   Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    trapErrors(ui, [&] {
        deleteBillTo(m_session.mainDb(), m_customer);
        // Cleared before accept(), which runs done(): with the flag still set, done() would try to
        // save the typed address for the row just deleted.
        m_hasRow = false;
        ui.message(QStringLiteral("Bill To Address was deleted"), QString(), Buttons::Ok, Icon::None);
        accept();
    });
}

void billTo::done(int result)
{
    // The typed address reaches the row when the window closes, as a bound record source saves it.
    if (m_hasRow)
        trapErrors(m_session.interaction(), [&] {
            saveBillTo(m_session.mainDb(), m_customer,
                       BillTo{Text1[0]->text(), Text1[1]->text(), Text1[2]->text(), Text1[3]->text(),
                              Text1[4]->text(), Text1[5]->text()});
            // Reached only after a successful save, so a further done() does not store the address
            // again.
            m_hasRow = false;
        });
    QDialog::done(result);
}

} // namespace kx::customers
