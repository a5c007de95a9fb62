#pragma once

#include "purchasing/po_screen.h"
#include "vendors/vendor_record.h"

#include <QString>
#include <functional>
#include <optional>

namespace kx
{
class Interaction;
class Session;
struct Settings;
} // namespace kx

namespace kx::purchasing
{

// The purchase cost and sell price of an item for a new line.
struct POPrice {
    double wsCost = 0;
    double wsPrice = 0;
};
// Cost: the first non-zero of Invoice_Cost, NetCost, BaseCost (with poPriceFromInvoiceCost; without it
// Invoice_Cost when non-zero, else BaseCost); price Price1 to cents. Under the two-cost option a vendor
// memo beginning "COST=2" takes NetCost and Price2, any other BaseCost.
POPrice getPrice(const Settings& settings, const db::Row& item, const QString& vendorMemo);

// A temporary item's values as typed in the entry area.
struct TempItemValues {
    QString description;
    QString caseCount;
    QString cost;
};

// What a route that adds a line gives besides the item and the quantity.
struct PoLineInputs {
    QString dChar;        // "U": the quantity counts single units
    long DirectOrder = 0; // a direct-ship copy: the sales order, its line and its price
    long DirectLine = 0;
    double DirectPrice = 0;
    bool createFromPOFile = false; // a line of a PO file: pack 1
    bool wandCreate = false;
    bool checked = false;                       // the route ran lineAllowed itself, before its transaction
    int upcType = -1;                           // the handheld scan's kind of code
    int PO_UPC_TYPE = 0;                        // the entry area's kind of code (confirmation checks)
    std::optional<vendors::XrefRow> chosenXref; // the cross-reference row the entry chose
    std::optional<TempItemValues> temp;         // a temporary item
    bool ignoreBox = false, ignoreCase = false, ignorePack = false; // PO_CONFIRMATION_IGNORE_*
    QString confirmationMessage;                                    // PO_CONFIRMATION_MESSAGE
};

// The first receipt of a line by scan: "Confirm PO Item" shows the line; false when cancelled.
struct QtyConfirmInput {
    long item = 0;
    QString description;
    double pack = 0;
};
struct LineHooks {
    std::function<bool(const QtyConfirmInput&)> confirmQty; // frmPOQtyConfirm; absent: confirmed
    std::function<void()> beep;                             // the sound before a confirmation warning
};

enum class LineOutcome { Added, Received, Refused };

// The checks of an item before a new line: a discontinued item is refused with its message, an inactive
// one is added only when the user says so.
bool lineAllowed(Interaction& ui, const db::Row& item);

// Puts a quantity of an item on the PO on screen: in confirmation mode onto the item's line where it
// fits, else one new PO_Detail line (numbered lastLine + 1) after the discontinued and inactive checks.
// Whether a line of that quantity, at that cost for each one (the line's cost times its pack), stays
// within what one line carries; told, titled "Invalid Quantity", when it does not.
bool withinLineLimits(Interaction& ui, double quantity, double unitCost);

LineOutcome addNewItem(Session& session, POScreenState& state, long item, double nQty,
                       const PoLineInputs& inputs, const LineHooks& hooks = {});
// The row addNewItem writes for a new line once the item passed its checks, from the item's Inventory
// row and its first cross-reference row for the PO's vendor (the chosen one of the inputs first),
// numbered after the state's last line; nothing when its cost takes it beyond a line (told). For a job
// that writes many lines at once.
std::optional<db::Row> newLineRow(Session& session, const POScreenState& state, const db::Row& itemRow, long item,
                                  double nQty, const PoLineInputs& inputs,
                                  const std::optional<vendors::XrefRow>& vendorXref);

} // namespace kx::purchasing
