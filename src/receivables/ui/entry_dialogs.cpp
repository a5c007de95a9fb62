/*
 * Builds and runs two small entry windows, one for account adjustments and one for returned
 * checks. Each static ask() creates its window on the stack, runs it and reports whether something
 * was booked. The windows do not write to the database themselves: OK checks the amount and passes
 * a draft to the callback received from the caller. Only when that returns true is the booking
 * noted and the window closed as accepted.
 */
#include "receivables/ui/entry_dialogs.h"

#include "common/typed_numbers.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "receivables/payments.h"
#include "receivables/ui/amount_box.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

namespace
{

// The second section serves negative amounts: -12.5 is shown as ($12.50), while 12.5 and 0 use the
// first and give $12.50 and $0.00.
const QString kSignedFormat = QStringLiteral("$#,##0.00;($#,##0.00)");

QLabel* dateLabel(const QDate& postingDate)
{
    return named(new QLabel(value::formatDate(postingDate, QStringLiteral("mm/dd/yyyy"))), "txtDate");
}

// Creates both buttons and hands them back through the references. Cancel is fully wired here; OK
// is left to the caller, because its handler belongs to the particular window.
void buttons(QDialog* d, QVBoxLayout* top, QPushButton*& ok, QPushButton*& cancel)
{
    ok = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");
    cancel = named(new QPushButton(QStringLiteral("&Cancel")), "Command1");
    ok->setDefault(true); // Enter anywhere presses OK
    top->addLayout(common::buttonRow({ok, cancel}));
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
}

} // namespace

AR_Adjustment::AR_Adjustment(Interaction& ui, const QStringList& references, const QDate& postingDate,
                             BookEntry book, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_book(std::move(book))
{
    setObjectName(QStringLiteral("AR_Adjustment"));
    setWindowTitle(QStringLiteral("Account Adjustment"));
    Combo1 = named(new QComboBox, "Combo1");
    // Entry 0 is a prompt and not a reference, which is why choosing it empties the reference text
    // below.
    Combo1->addItem(QStringLiteral("Enter Reference"));
    // Without configured references the list still offers one choice, INTEREST.
    Combo1->addItems(references.isEmpty() ? QStringList{QStringLiteral("INTEREST")} : references);
    txtRef = named(new QLineEdit, "txtRef");
    txtAmt = named(new AmountBox(kSignedFormat, AmountBox::Sign::Minus), "txtAmt");
    txtAmt->setEntry(QStringLiteral("0"));
    txtDate = dateLabel(postingDate);
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(Combo1);
    form->addRow(QStringLiteral("Reference"), txtRef);
    form->addRow(QStringLiteral("Amount"), txtAmt);
    form->addRow(QStringLiteral("Date"), txtDate);
    top->addLayout(form);
    buttons(this, top, cmdOK, Command1);
    // activated fires only for a choice made by the user, so filling the list does not write into
    // txtRef. The text can still be edited after a choice.
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { txtRef->setText(index == 0 ? QString() : Combo1->itemText(index)); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { trapErrors(m_ui, [&] { ok(); }); });
}

bool AR_Adjustment::ask(Interaction& ui, const QStringList& references, const QDate& postingDate,
                        BookEntry book, QWidget* parent)
{
    AR_Adjustment window(ui, references, postingDate, std::move(book), parent);
    ui.exec(window);
    return window.booked();
}

// Reads the entry twice, as the number typed and as the amount to book, since the two can differ.
// A typed 0 is refused with a message; 0.004 is not zero as a number but becomes 0.00 as an
// amount, so the window closes without booking.
void AR_Adjustment::ok()
{
    const QString typed = txtAmt->entry();
    const auto number = common::typedAmount(typed, {}, common::AmountSign::Minus).value;
    const auto amount = enteredAmount(typed);
    if (!number || !amount) {
        m_ui.message(QStringLiteral("Invalid amount entered for this adjustment"),
                     QStringLiteral("Invalid Amount"), Buttons::Ok);
        txtAmt->setFocus();
        return;
    }
    if (*number == 0) {
        m_ui.message(QStringLiteral("Zero Amount Adjustments Not Allowed"), QStringLiteral("Invalid Amount"),
                     Buttons::Ok);
        txtAmt->setFocus();
        return;
    }
    // Shows the amount as it will be booked, so it is what the user sees if the window stays open.
    txtAmt->setEntry(value::numberText(amount->toDouble()));
    if (*amount == Currency()) { // less than half a cent: nothing to book
        reject();
        return;
    }
    if (!m_book(EntryDraft{txtRef->text(), *amount})) return; // no entry number: nothing was booked
    // Not reached when the callback returns false or throws, so ask() then reports that nothing
    // was booked.
    m_booked = true;
    accept();
}

AR_ReturnCheck::AR_ReturnCheck(Interaction& ui, const QDate& postingDate, BookEntry book, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_book(std::move(book))
{
    setObjectName(QStringLiteral("AR_ReturnCheck"));
    setWindowTitle(QStringLiteral("Returned Check Entry"));
    txtRef = named(new QLineEdit, "txtRef");
    txtAmt = named(new AmountBox(kSignedFormat, AmountBox::Sign::None), "txtAmt");
    txtAmt->setEntry(QStringLiteral("0"));
    txtDate = dateLabel(postingDate);
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Reference"), txtRef);
    form->addRow(QStringLiteral("Amount"), txtAmt);
    form->addRow(QStringLiteral("Date"), txtDate);
    top->addLayout(form);
    buttons(this, top, cmdOK, Command1);
    connect(cmdOK, &QPushButton::clicked, this, [this] { trapErrors(m_ui, [&] { ok(); }); });
}

bool AR_ReturnCheck::ask(Interaction& ui, const QDate& postingDate, BookEntry book, QWidget* parent)
{
    AR_ReturnCheck window(ui, postingDate, std::move(book), parent);
    ui.exec(window);
    return window.booked();
}

// Follows the same steps as the adjustment, except that a zero gets no message: typing 0 closes
// the window like Cancel, and ask() returns false.
void AR_ReturnCheck::ok()
{
    // A returned check is never negative: a sign is refused rather than dropped.
    const auto amount = paymentAmount(txtAmt->entry());
    if (!amount) {
        m_ui.message(QStringLiteral("Invalid amount entered for this returned check"),
                     QStringLiteral("Invalid Amount"), Buttons::Ok);
        return;
    }
    const Currency positive = *amount;
    txtAmt->setEntry(value::numberText(positive.toDouble()));
    if (positive == Currency()) {
        reject();
        return;
    }
    if (!m_book(EntryDraft{txtRef->text(), positive})) return; // no entry number: nothing was booked
    m_booked = true;
    accept();
}

} // namespace kx::receivables
