#pragma once

#include "orders/order_context.h"
#include "db/db.h"

#include <QString>
#include <functional>
#include <variant>

namespace kx
{
class Interaction;
class Settings;
} // namespace kx

namespace kx::orders
{

struct OrderScreenConfig;

// The line codes typed after a quantity ("12U", "5.T", "12*3"): what stays in the quantity box and
// the codes and markup level the line takes.
struct LineCodes {
    QString quantityText;
    QString dChar;
    QString dChar2;
    double markup_override = 0;
};

// What delCodeTest reads besides the quantity text.
struct LineCodeRules {
    QString settingsPricingOption; // upper case; "MU.." takes a markup level after "*"
    QString pricingOption;         // the screen's option ("GEN" makes "P" a unit code)
    bool packUpcScan = false;
    bool isPack = false;
    bool checkAvailableQuantity = false;
};

// Splits the quantity box's text into quantity and codes. A markup part that is no number, or a level
// outside 0 to 7, is shown as "Invalid Markup Entry" with the levels there are, and the quantity goes
// on without a markup; 0 names no level.
LineCodes delCodeTest(const QString& quantityText, const LineCodeRules& rules, Interaction& ui);

// The warning window: true when the user accepts (F5); `highlight` gives it the light yellow
// background of the stock warning.
using WarningAsk = std::function<bool(const QString& text, bool highlight)>;

// The boxes of the input area as the user left them.
struct InputBoxes {
    QString quantity;
    QString price;
};
enum class InputBox { Item, Quantity, Price };

// An accepted line on its way to line creation: the item, the quantity and the line-entry values, all
// by value.
struct LineRequest {
    db::Row item;
    double quantity = 0;
    LineDraft draft;
    QString price; // the typed price of a temporary item
};
// The hand-off to line creation.
using AddLine = std::function<void(const LineRequest&)>;

struct EntryKept {
    InputBox focus; // the box the cursor goes back to; the entry stays on screen
};
struct LineAdded {
    bool openItemList = false; // the "CIG" option opens the F-key item list for the next item
};
using Acceptance = std::variant<EntryKept, LineAdded>;

// The quantity box's acceptance of the selected item: line codes, unit and quantity checks, the
// maximum, stock and reorder warnings, then the hand-off to line creation. On success the order is
// marked changed and the line draft is cleared for the next item. `boxes` is left as the checks
// left it (codes removed, an empty quantity made 1).
Acceptance processThisItem(db::Database& db, Interaction& ui, const WarningAsk& warn, const Settings& settings,
                           const OrderScreenConfig& config, OrderContext& context, const db::Row& item,
                           InputBoxes& boxes, const AddLine& addNewItem);

// The duplicate-item warning: when the order already has a line of the item, the warning window says so
// (the entry goes on whatever the answer).
void duplicateItemCheck(db::Database& db, const WarningAsk& warn, std::int32_t orderNumber,
                        std::int32_t itemNumber);

} // namespace kx::orders
