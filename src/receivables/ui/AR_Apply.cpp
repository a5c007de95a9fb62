/*
 * Asks how much of a payment goes to one receivable item and hands the accepted figure back to the
 * caller. ask() runs the window through the Interaction and returns m_amount, which only ok()
 * fills, so leaving in another way yields nothing. ok() turns the box's text into a Currency, has
 * checkAmountToApply judge it against the item and the payment's balance, and closes the window
 * only when there is no refusal.
 */
#include "receivables/ui/AR_Apply.h"

#include "common/money.h"
#include "common/typed_numbers.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "receivables/payment_application.h"
#include "receivables/ui/amount_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace kx::receivables
{

using common::named;

// The proposal is worked out once and kept, because ok() puts it back into the box after some
// refusals.
AR_Apply::AR_Apply(Interaction& ui, const Input& in, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_in(in), m_proposal(proposedAmount(in.item, in.nPayBal))
{
    setObjectName(QStringLiteral("AR_Apply"));
    setWindowTitle(QStringLiteral("Amount to Apply"));
    Label1 = named(
        new QLabel(QStringLiteral("Amount to Apply to Invoice") + QString::number(in.item.invoiceNumber)),
        "Label1");
    Label2 = named(new QLabel(QStringLiteral("Reference: ") + in.item.ref), "Label2");
    Label3 = named(new QLabel(QStringLiteral("Original Amount: ") +
                              value::formatNumber(in.item.amount, QStringLiteral("$0.00"))),
                   "Label3");
    txtAmt = named(new AmountBox(QStringLiteral("$#,##0.00;($#,##0.00)"), AmountBox::Sign::Minus), "txtAmt");
    txtAmt->setEntry(value::numberText(m_proposal.toDouble()));
    cmdOK = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");
    Command1 = named(new QPushButton(QStringLiteral("&Cancel")), "Command1");
    cmdOK->setDefault(true); // Enter anywhere presses OK

    auto* top = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, txtAmt})
        top->addWidget(w);
    top->addLayout(common::buttonRow({cmdOK, Command1}));
    connect(cmdOK, &QPushButton::clicked, this, &AR_Apply::ok);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<Currency> AR_Apply::ask(Interaction& ui, const Input& input, QWidget* parent)
{
    AR_Apply window(ui, input, parent);
    ui.exec(window);
    return window.amount();
}

void AR_Apply::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtAmt->setFocus();
}

void AR_Apply::ok()
{
    // Read as every amount box reads ("1,234.50"); what is no amount counts as nothing.
    const QString entry = txtAmt->entry();
    // Two readers are tried in turn: typedAmount first, then toNumber when that gives no value,
    // and 0 when neither does. The 0 still has to pass the check below.
    const double typed = common::typedAmount(entry, {}, common::AmountSign::Minus, HUGE_VAL)
                             .value.value_or(value::toNumber(entry).value_or(0));
    Currency a;
    try {
        a = Currency::fromNumber(common::roundCents(typed));
    } catch (const Error&) {
        // copysign keeps the direction: an entry of -1e20, too large for Currency, becomes -1e14
        // and is still judged as an amount taken back.
        a = Currency::fromNumber(std::copysign(1e14, typed)); // beyond every balance: refused below
    }
    // The rounded figure is shown before the check, so a refusal is about the amount the user
    // sees.
    txtAmt->setEntry(value::numberText(a.toDouble()));
    if (const auto refusal = checkAmountToApply(m_in.item, m_in.nPayBal, a)) {
        m_ui.message(refusal->text, refusal->title, Buttons::Ok,
                     refusal->critical ? Icon::Critical : Icon::None);
        // After a refusal without this flag the entry stays as it is, ready to be corrected.
        if (refusal->resetToProposal) txtAmt->setEntry(value::numberText(m_proposal.toDouble()));
        txtAmt->setFocus();
        return;
    }
    m_amount = a;
    accept();
}

} // namespace kx::receivables
