#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

namespace kx::orders
{

// The rules a new order passes before its header is written, in the order startNewOrder applies
// them. Each works on the customer row the clerk chose, captured by value, and says its warnings and
// refusals through the Interaction. A refusal writes nothing.

// The pricing-basis buttons of the customer-selection dialog: F11 cash / pick-up, F2 delivered, F3
// list 3, F4 list 4 (customer pricing under pricing option "SEL").
enum class PricingButton { CashPickup, Delivered, List3, List4 };

// ---- Rule 1: the offer to add to one of the customer's open orders instead.
struct RecallExisting {
    std::int32_t order = 0;
    std::int32_t customer = 0;
    bool operator==(const RecallExisting&) const = default;
};
// Asks about each Order_Header row of the customer in stored order; the first Yes is the answer.
std::optional<RecallExisting> offerOpenOrders(db::Database& db, Interaction& ui, const db::Row& customer);

// ---- Rule 2: the customer-pricing notice (pricing option "SEL").
// Whether the customer has rows of its own in Cust_Pricing.
bool checkCustomerPricing(db::Database& db, std::int32_t cNumber);
// With the customer-pricing button not chosen and a pricing account or pricing rows, says that
// customer pricing will be used and chooses that button.
void customerPricingNotice(db::Database& db, Interaction& ui, const db::Row& customer, PricingButton& button);

// ---- Rule 3: expiry of the sales-tax, cigarette and other licences.
struct LicenceLevels {
    std::int32_t salesTax = 0;  // salesTaxLicenseCheck
    std::int32_t cigarette = 0; // cigLicenseCheck
    std::int32_t other = 0;     // otherLicenseCheck
    bool bypass = false;        // licenseExpiryBypass, only when all three are 0
};
struct LicenceOutcome {
    bool refused = false;
    std::int32_t cigLicenseCat = 0;   // 1: cigarettes barred on the order
    std::int32_t otherLicenseCat = 0; // the sales category barred on the order
};
// An empty expiry date never expires; a date equal to the invoice date has not expired yet.
bool licenceExpired(const QVariant& expiry, const QDate& invoiceDate);
LicenceOutcome checkLicences(Interaction& ui, const db::Row& customer, const QDate& invoiceDate,
                             const LicenceLevels& levels);

// ---- Rule 4: the credit limit.
// Sum of Amount less Applied over the customer's receivable entries, read as one grouped total.
Currency openBalance(db::Database& db, std::int32_t cNumber);
// False when the order is refused (creditLimitCheck 2 and the balance at or over the limit). A limit
// of 0 (or none) is no limit.
bool creditLimitAllows(db::Database& db, Interaction& ui, const db::Row& customer,
                       std::int32_t creditLimitCheck);

// ---- Rule 5: the past-due authorisation.
// Open parts of the customer's entries older than the customer's terms, open credits included. A
// customer without terms has nothing past due.
Currency getReceivableBalanceToOrder(db::Database& db, const db::Row& customer, const QDate& today);

// The masked authorisation prompt: shows label and caption, returns the entry trimmed, or nullopt
// when it was closed without OK.
using AuthorizationPrompt =
    std::function<std::optional<QString>(const QString& label, const QString& caption)>;

// Written into OC_Name when the manager password authorised a past-due order (security off).
QString managerAuthorizationMark();

struct PastDueOutcome {
    bool allowed = true;
    QString authorizedBy; // who authorised: the user ID, the manager mark, or empty when nothing was asked
};
// Only a past-due amount above 0 asks. With security on the entry must be the signed-on user's own
// password (letter case ignored); with security off it must be the manager password. The entry itself
// is never kept.
PastDueOutcome pastDueAuthorization(Session& session, db::Database& db, const db::Row& customer,
                                    const QDate& today, const AuthorizationPrompt& ask);

} // namespace kx::orders
