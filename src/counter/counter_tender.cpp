/*
 * Runs the tender screen as a small state machine: start opens the keys, choose picks a medium and
 * begins amount entry, accept books the amount, and either the keys reopen for the rest or the
 * sale completes. House charge takes a path of its own straight from choose to a finished tender.
 * The public members are the state the window redraws from, and they also steer the next call.
 * Once a tender is stored, choose and accept change nothing more and cancel reports completion.
 */
#include "counter/counter_tender.h"

#include "common/money.h"
#include "counter/device_service.h"
#include "orders/order_context.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"

#include <cmath>

namespace kx::counter
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

const QString kInvalidMedia = QStringLiteral("Invalid Customer Media");

// Not for Medium::None, which would give -1; callers rule it out first.
int index(Medium m)
{
    return static_cast<int>(m) - 1;
}

QString dollars(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("$.00"));
}

} // namespace

QString mediumRefusal(Medium medium)
{
    static const char* const names[] = {"CASH", "CHECK", "CREDIT CARD", "DEBIT CARD / OTHER", "HOUSE CHARGE"};
    if (medium == Medium::None) return {};
    return QStringLiteral("Media Type: '%1' not allowed for this customer.")
        .arg(QString::fromLatin1(names[index(medium)]));
}

// The interaction and the pole display are borrowed and must outlive this object. A null prompt
// counts as a cancelled one, and a null display or drawer function is skipped.
CounterTender::CounterTender(Interaction& ui, TenderInput input, TenderPrompt prompt,
                             std::function<bool(const QString&)> passwordMatches, PoleDisplay* pole,
                             std::function<void()> openCashDrawer)
    : m_ui(ui), m_in(std::move(input)), m_prompt(std::move(prompt)),
      m_passwordMatches(std::move(passwordMatches)), m_pole(pole), m_openCashDrawer(std::move(openCashDrawer))
{
}

void CounterTender::start()
{
    amountText = QStringLiteral("0");
    fkeyEnable();
    // This follows fkeyEnable, which would switch the four media on again. House charge is not in
    // the list and keeps the state fkeyEnable gave it.
    if (m_in.subtotal <= Currency()) {
        for (Medium m : {Medium::Cash, Medium::Check, Medium::Credit, Medium::Other})
            mediaEnabled[index(m)] = false;
        okEnabled = true;
        creditPanelShown = true;
    }
}

void CounterTender::fkeyEnable()
{
    // The keys are worked out afresh from the input on each call, so a call after a partial
    // payment or a dropped entry restores them, and an exceeded credit limit is reported again.
    mediaEnabled.fill(true);
    greyed.fill(false);
    for (Medium m : {Medium::Check, Medium::Credit, Medium::Other, Medium::House}) {
        // With flags "11011", Credit has index 2, reads "0" and is closed. Flags that are too
        // short read as empty, which closes the medium too.
        const int i = index(m);
        // Position 1 of the flags would be cash, which they never disable.
        if (m_in.posMediaFlags.mid(i, 1) != QLatin1String("1") || !m_in.customerMedia[i]) {
            mediaEnabled[i] = false;
            greyed[i] = true;
        }
    }
    if (m_in.creditLimitCheck != 0 && m_in.creditCheckOnTender && m_in.creditLimit) {
        // The whole order counts, even after part of it was paid. With a previous balance of 400,
        // an order of 150 and a limit of 500, the total of 550 closes house charge; exactly 500
        // would leave it open.
        const Currency total = m_in.previousBalance + m_in.subtotal;
        if (total > *m_in.creditLimit) {
            const QString crlf = QStringLiteral("\r\n");
            m_ui.message(QStringLiteral("Media Type: 'HOUSE CHARGE' disabled for this customer. Credit limit "
                                        "exceeded.") +
                             crlf + crlf + QStringLiteral("Previous Balance ") +
                             dollars(m_in.previousBalance) + crlf + QStringLiteral("This Order: ") +
                             dollars(m_in.subtotal) + crlf + QStringLiteral("Total: ") + dollars(total) +
                             crlf + crlf + QStringLiteral("Credit Limit: ") + dollars(*m_in.creditLimit),
                         QStringLiteral("Customer Media"), Buttons::Ok);
            mediaEnabled[index(Medium::House)] = false;
            greyed[index(Medium::House)] = true;
        }
    }
}

// Goes back from amount entry to the choice of a medium. Funds already taken are kept; the
// highlighted key and the amount text are left to the caller.
void CounterTender::receiveFundsReset()
{
    receivingMode = false;
    okEnabled = false;
    amountShown = false;
    fkeyEnable();
}

CounterTender::Step CounterTender::choose(Medium medium)
{
    // During amount entry a second key is ignored, so the amount typed goes to the medium that was
    // chosen first.
    if (medium == Medium::None || m_tender || receivingMode) return Step::Stay;
    // The customer's own refusal is told even for a key whose entry is off; the flags' is not.
    if (!m_in.customerMedia[index(medium)]) {
        m_ui.message(mediumRefusal(medium), kInvalidMedia, Buttons::Ok);
        return Step::Stay;
    }
    if (!mediaEnabled[index(medium)]) return Step::Stay;
    if (medium == Medium::House) return houseCharge();
    fkeySelect = medium;
    amountText.clear();
    // Cash needs no reference. For the others a cancelled prompt drops the choice before amount
    // entry begins.
    if (medium != Medium::Cash) {
        const std::optional<QString> answer = m_prompt ? m_prompt(medium) : std::nullopt;
        if (!answer) {
            fkeySelect = Medium::None;
            receiveFundsReset();
            return Step::Stay;
        }
        (medium == Medium::Check ? m_ref2 : medium == Medium::Credit ? m_ref3 : m_ref4) = *answer;
    }
    // Amount entry: the keys wait until the amount is taken or dropped.
    receivingMode = true;
    mediaEnabled.fill(false);
    okEnabled = true;
    amountShown = true;
    return Step::Stay;
}

CounterTender::Step CounterTender::accept(const QString& typed)
{
    if (m_tender || !okEnabled) return Step::Stay;
    QString text = typed;
    // On this panel the typed text is ignored in favour of the "0" in amountText, and no medium is
    // selected. The funds stay 0, which is not below a subtotal of -5, so the sale completes with
    // 5 as change.
    if (creditPanelShown) {
        if (m_ui.message(QStringLiteral("This will give cash back for credit."),
                         QStringLiteral("CREDIT INVOICE"), Buttons::OkCancel) != Answer::Ok)
            return Step::Stay;
        text = amountText;
    }
    if (!value::isNumeric(text)) {
        m_ui.message(QStringLiteral("An invalid amount was entered."), QStringLiteral("Invalid Entry"),
                     Buttons::Ok);
        amountText.clear();
        return Step::Stay;
    }
    // Typed without a point, the amount is in cents: 1250 is 12.50.
    double amount = std::fabs(value::toDouble(text));
    if (!text.contains(QLatin1Char('.'))) amount /= 100;
    // Rounded before the comparison with the balance due, so that fractions of a cent typed by the
    // user do not raise the warning.
    const Currency fundsReceived = Currency::fromNumber(common::roundCents(amount));
    // Cash and the other medium may differ from the balance without a question. Answering no keeps
    // the entry open with the typed text, so it can be corrected.
    if ((fkeySelect == Medium::Check || fkeySelect == Medium::Credit) && fundsReceived != balanceDue() &&
        m_ui.message(QStringLiteral("WARNING: Total for check or card does not match balance due.\r\r"
                                    "Is this correct ?"),
                     QStringLiteral("Verify Entry"), Buttons::YesNo) != Answer::Yes) {
        amountText = typed;
        return Step::Stay;
    }
    switch (fkeySelect) {
    case Medium::Cash:
        // Added rather than assigned, because the same medium can be chosen again for a further
        // part.
        fCash += fundsReceived;
        break;
    case Medium::Check:
        fCheck += fundsReceived;
        break;
    case Medium::Credit:
        fCredit += fundsReceived;
        break;
    case Medium::Other:
        fOther += fundsReceived;
        break;
    default:
        break;
    }
    totalFunds += fundsReceived;
    // For an order of 50, a check of 30 reopens the keys with 20 due. Cash of 25 then brings the
    // funds to 55 and completes the sale with 5 as change and type 5.
    if (totalFunds < m_in.subtotal) {
        amountText.clear();
        fkeySelect = Medium::None;
        receiveFundsReset();
        return Step::Stay;
    }
    return complete();
}

Tender CounterTender::tenderSoFar() const
{
    Tender t;
    t.POS_InvoiceTotal = m_in.subtotal;
    t.POS_fCash = fCash.toDouble();
    t.POS_fCheck = fCheck.toDouble();
    t.POS_fCredit = fCredit.toDouble();
    t.POS_fOther = fOther.toDouble();
    t.POS_Ref2 = m_ref2;
    t.POS_Ref3 = m_ref3;
    t.POS_Ref4 = m_ref4;
    return t;
}

// Called when the funds cover the subtotal, so the change is not negative. It builds the final
// tender, and storing that is what locks the screen.
CounterTender::Step CounterTender::complete()
{
    okEnabled = false;
    const double changeDue = common::roundCents((totalFunds - m_in.subtotal).toDouble());
    if (m_in.poleDisplayOn && m_pole)
        m_pole->show(QStringLiteral("CHANGE: ") + poleAmount(Currency::fromNumber(changeDue)), QString());
    amountText = value::formatNumber(totalFunds, QStringLiteral("$#,##0.00"));
    receivingMode = false;

    Tender t = tenderSoFar();
    t.POS_Tendered = totalFunds;
    t.POS_ChangeDue = changeDue;
    // One medium gives its own type, two or more give 5, whatever the order of the entries.
    std::int32_t type = -1;
    const std::pair<Currency, std::int32_t> media[] = {{fCash, 1}, {fCheck, 2}, {fCredit, 3}, {fOther, 4}};
    // Amounts of zero are passed over; if no medium holds any, as on the credit panel, the type
    // stays -1.
    for (const auto& [amount, own] : media)
        if (amount != Currency()) type = type == -1 ? own : 5;
    t.POS_invoiceType = type;
    m_tender = t;
    // Exact cash opens the drawer as well, since the money must go in. A check or card for the
    // exact amount leaves it shut.
    if ((changeDue != 0 || fCash != Currency()) && m_openCashDrawer) m_openCashDrawer();
    return Step::Completed;
}

CounterTender::Step CounterTender::houseCharge()
{
    fkeySelect = Medium::House;
    amountText = QStringLiteral("0");
    // The empty text stands for an answer when no password is set; nullopt is kept for a cancelled
    // prompt.
    std::optional<QString> typed = QString();
    if (m_passwordMatches) typed = m_prompt ? m_prompt(Medium::House) : std::nullopt;
    if (typed) {
        if (!m_passwordMatches || m_passwordMatches(*typed)) {
            if (m_ui.message(QStringLiteral("OK to process as House Charge ?"),
                             QStringLiteral("House Charge"), Buttons::YesNo) == Answer::Yes) {
                // Money already taken counts toward the order: with 50 due and 20 paid in cash, 20
                // is applied and 30 goes to the house account. Neither the drawer nor the pole
                // display is used on this path.
                const Currency applied = fCash + fCheck + fCredit + fOther;
                Tender t = tenderSoFar();
                t.POS_HouseCharge = true;
                t.POS_Tendered = m_in.subtotal;
                t.POS_fHouseApplied = applied.toDouble();
                t.POS_fHouse = (m_in.subtotal - applied).toDouble();
                t.POS_invoiceType = 0;
                m_tender = t;
                return Step::Completed;
            }
        } else {
            m_ui.message(QStringLiteral("Invalid Password"), QStringLiteral("Password"), Buttons::Ok);
        }
    } else if (!creditPanelShown) {
        receiveFundsReset();
    }
    fkeySelect = Medium::None;
    return Step::Stay;
}

CounterTender::Step CounterTender::cancel()
{
    // A finished tender cannot be cancelled. Before that, the first cancel during amount entry
    // drops the entry, and the next one leaves the screen.
    if (m_tender) return Step::Completed;
    if (!receivingMode) return Step::Cancelled;
    amountText.clear();
    fkeySelect = Medium::None;
    receiveFundsReset();
    return Step::Stay;
}

} // namespace kx::counter
