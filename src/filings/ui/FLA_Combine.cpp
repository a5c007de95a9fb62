/*
 * Fills the licence list once, when the dialog is built, and refills the customer list whenever
 * the chosen licence changes. The customer list does double duty: its selected entry is the target
 * of the merge, while its full contents are the set of customers whose sales are merged. Loading
 * and merging both run inside trapErrors, and the Florida database is opened anew for each read
 * instead of being held open between them.
 */
#include "filings/ui/FLA_Combine.h"

#include "common/ui/dialog_support.h"
#include "db/db.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

using common::named;

FLA_Combine::FLA_Combine(Session& session, const QString& floridaDb, QWidget* parent)
    : QDialog(parent), m_session(session), m_floridaDb(floridaDb)
{
    setObjectName(QStringLiteral("FLA_Combine"));
    setWindowTitle(QStringLiteral("Combine Sales For Customers with Duplicate Licenses"));
    Frame2 = named(new QGroupBox(QStringLiteral("Duplicates"), this), "Frame2");
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    (new QVBoxLayout(Frame2))->addWidget(Combo1);
    Frame3 = named(new QGroupBox(QStringLiteral("Combine to Customer: "), this), "Frame3");
    Combo2 = named(new QComboBox(Frame3), "Combo2");
    Combo2->setMinimumWidth(320);
    (new QVBoxLayout(Frame3))->addWidget(Combo2);
    Label1 =
        named(new QLabel(QStringLiteral("Note: Customer Duplicates are from last file generated."), this),
              "Label1");
    Command1 = named(new QPushButton(QStringLiteral("&Process Selected Customer Sales"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addWidget(Label1);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    // Index 0 is a prompt and not a licence, so loadDups() and combine() treat 0, like -1, as
    // nothing chosen.
    Combo1->addItem(QStringLiteral("Select Customer"));
    Combo2->setEnabled(false);
    trapErrors(session.interaction(), [this] {
        auto florida = db::Database::open(m_floridaDb);
        for (const QString& licence : floridaDuplicateLicences(*florida))
            Combo1->addItem(licence);
    });
    Combo1->setCurrentIndex(0);
    // Connected only after the list is filled, so adding the entries and setting index 0 above do
    // not run loadDups().
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this] { trapErrors(m_session.interaction(), [this] { loadDups(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { combine(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void FLA_Combine::loadDups()
{
    // Emptied before the test below, so going back to the prompt leaves no customers of the
    // previous licence for combine() to pick up.
    Combo2->clear();
    Combo2->setEnabled(false);
    if (Combo1->currentIndex() <= 0) return;
    auto florida = db::Database::open(m_floridaDb);
    // The customer number travels as item data; combine() reads it back from there and never
    // parses the text.
    for (const LicenceCustomer& c : floridaLicenceCustomers(*florida, Combo1->currentText()))
        Combo2->addItem(c.text, c.number);
    Combo2->setEnabled(true);
    Combo2->setCurrentIndex(0);
}

void FLA_Combine::combine()
{
    if (Combo1->currentIndex() <= 0 || Combo2->count() == 0 || Combo2->currentIndex() < 0) return;
    // Rebuilt from the box instead of read again, so the customers merged are those the user saw.
    // With three entries and the second one selected, all three go in, the target included.
    std::vector<LicenceCustomer> customers;
    for (int i = 0; i < Combo2->count(); ++i)
        customers.push_back({Combo2->itemData(i).toInt(), Combo2->itemText(i)});
    const QString target = Combo2->currentText();
    Interaction& ui = m_session.interaction();
    // Any answer but Yes leaves before a sale is touched.
    if (ui.message(floridaCombineQuestion(customers, target), QStringLiteral("Combine Sales"),
                   Buttons::YesNo) != Answer::Yes)
        return;
    combineFloridaSales(m_session, customers, Combo2->currentData().toInt());
    // Reached only when combineFloridaSales() returns normally; an exception goes to trapErrors
    // and skips this message.
    ui.message(floridaCombineDone(customers, target), QStringLiteral("Combine Sales"));
}

} // namespace kx::filings
