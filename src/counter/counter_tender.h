#pragma once

#include "invoicing/invoice_tender.h"
#include "invoicing/order_subtotals.h"
#include "platform/currency.h"
#include "platform/pole_display.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{
struct OrderTotals;
} // namespace kx::orders

namespace kx::counter
{

using devices::PoleDisplay;

// The five media of the tender screen, by their key: F1 to F5.
enum class Medium { None = 0, Cash = 1, Check = 2, Credit = 3, Other = 4, House = 5 };

// What the tender screen reads: the amount due and its figures, the customer's media and credit, and
// the settings of the counter.
struct TenderInput {
    Currency subtotal; // the amount due: the order's grand total
    invoicing::OrderSubtotal figures;
    QString pricingOption;
    // The customer's POS_CashC, POS_CheckC, POS_CreditC, POS_OtherC, POS_HouseC, by Medium - 1.
    std::array<bool, 5> customerMedia{};
    std::optional<Currency> creditLimit; // Credit_Limit; nullopt when empty
    Currency previousBalance;            // CreditCheck_Previous_Balance
    QString posMediaFlags;
    std::int32_t creditLimitCheck = 0;
    bool creditCheckOnTender = false;
    bool poleDisplayOn = false;
};

// The tender screen's answers from its prompt: the text typed for a check, card or other medium's
// reference or the house-charge password; nullopt when the prompt was cancelled.
using TenderPrompt = std::function<std::optional<QString>(Medium medium)>;

// The counter tender screen's rules, driven by its window or a test: media selection, amount entry,
// completion with change, house charge, the credit-or-zero panel. The window shows what the members
// say after every call.
class CounterTender
{
public:
    enum class Step { Stay, Completed, Cancelled };

    // passwordMatches: null when no house-charge password is set.
    CounterTender(Interaction& ui, TenderInput input, TenderPrompt prompt,
                  std::function<bool(const QString&)> passwordMatches, PoleDisplay* pole,
                  std::function<void()> openCashDrawer);

    // Load and opening: the keys enabled for the customer; a zero or credit amount due shows only the
    // panel and OK.
    void start();

    // A medium's key or menu entry.
    Step choose(Medium medium);
    // "&OK" or Enter with the amount box's text.
    Step accept(const QString& amountText);
    // "&Cancel" or Esc.
    Step cancel();

    const std::optional<invoicing::Tender>& tender() const { return m_tender; }

    // The window's state.
    std::array<bool, 5> mediaEnabled{}; // the menu entries, by Medium - 1
    std::array<bool, 5> greyed{};       // key labels in grey text
    Medium fkeySelect = Medium::None;   // the highlighted key
    bool receivingMode = false;
    bool okEnabled = false;
    bool amountShown = false;
    QString amountText;            // what the window puts into the amount box
    bool creditPanelShown = false; // "Credit or Zero Amount Due"
    Currency fCash, fCheck, fCredit, fOther, totalFunds;
    Currency balanceDue() const { return m_in.subtotal - totalFunds; }
    const TenderInput& input() const { return m_in; }

private:
    void fkeyEnable();
    void receiveFundsReset();
    Step complete();
    // The amount due, the media taken and the references answered so far.
    invoicing::Tender tenderSoFar() const;
    Step houseCharge();

    Interaction& m_ui;
    TenderInput m_in;
    TenderPrompt m_prompt;
    std::function<bool(const QString&)> m_passwordMatches;
    PoleDisplay* m_pole;
    std::function<void()> m_openCashDrawer;
    std::optional<QString> m_ref2, m_ref3, m_ref4;
    std::optional<invoicing::Tender> m_tender;
};

// "Media Type: 'CHECK' not allowed for this customer." and the others, by medium.
QString mediumRefusal(Medium medium);

} // namespace kx::counter
