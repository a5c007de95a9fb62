#pragma once

#include "db/db.h"

#include <QString>
#include <optional>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

struct OrderContext;

// A recalled, invoiced order that was changed must be printed again before the screen leaves it: the
// one test behind the new order, "&Clear Screen", "&Main Menu" and closing the screen. The invoice
// number is the one the screen shows (-1 for a reopened invoice, 0 for none).
bool mustReprintBeforeLeaving(const OrderContext& context);
// The changed-invoice message.
void changedInvoice(Interaction& ui);
// The guard of the screen's report, label and pick-list entries: the changed-invoice message, and
// true, while the order must be printed again first.
bool stopForChangedInvoice(Interaction& ui, const OrderContext& context);

// The name search of a new order: whether an active customer's name begins with the pattern the
// alpha-lookup prompt left (apostrophes doubled, "*" or empty for every name). Sets noCustomerMatch
// and says so when none does.
void verifyCustomers(db::Database& db, Interaction& ui, OrderContext& context, const QString& alphaPattern);

// The customer's message for a new order: the memo (without a leading "MSG:", cut before a "~") after
// the general message and two carriage returns; nullopt when the customer has no message to show (the
// memo does not begin with "MSG:" and the status is not "MSG").
std::optional<QString> customerMessage(const QString& MAIN_MESSAGE, const db::Row& customer);

// What a new order does about the customer information screen.
enum class CustomerInfoStep {
    None,
    Show,          // always shown
    ShowOnBalance, // shown when the customer's open balance is not 0
    BalanceOnly,   // the balance is computed, nothing shown
};
CustomerInfoStep customerInfoStep(const Settings& s);

// The order's customer into the context (customerContext.row) with its tax context. A customer that
// is not there is reported ("FATAL ERROR - Customer ... Not Found.") and leaves the context's customer
// part as it was: false.
bool getCust(db::Database& db, Interaction& ui, const Settings& s, OrderContext& context);

} // namespace kx::orders
