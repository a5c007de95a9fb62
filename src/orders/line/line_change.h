#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

struct OrderContext;
struct OrderScreenConfig;

// The pieces one line adds to the order's running count, by option 5146: 2 the quantity shipped with
// a fraction counted as the next whole piece, 1 the quantity shipped, otherwise the quantity ordered.
double linePieces(const db::Row& line, std::int32_t changeLineQtyMode);

// The first line numbered `line` among those the screen's current line view lists; a line the view
// hides is not found, as the user cannot see it.
std::optional<db::Row> findViewLine(db::Database& db, const OrderContext& context, std::int32_t line);

// The item codes of the change-line list, by position; "U" is a seventh entry only on a line that
// carries it.
inline constexpr std::array<const char*, 6> kItemCodes = {"None", "D", "M", "F", "N", "O"};

// What "Order Entry:  Change Line" shows of the stored line, and which of its entries the user's
// rights, the pricing option and the line's tobacco taxes leave shown and open.
struct ChangeLineInput {
    std::int32_t lineNumber = 0;
    QString lineCaption; // "Line Number:  " and the number

    // Entry texts as the dialog opens with them.
    QString itemNumber, size, description, pack, price, cost, netCost, retail, priceReference, message,
        quantityOrdered, quantityShipped;
    int itemCodeIndex = 0; // in kItemCodes, 6 for "U", -1 for a code outside the list
    bool unitCode = false; // the line carries "U": the list gets it and is closed
    bool taxable = false;

    // The off-invoice frame and the tobacco-tax notes beside price and cost.
    bool offInvoiceShown = false;
    QString subclassText, offInvoiceText, offInvoiceCaption;
    QString priceTaxNote, costTaxNote;

    bool costShown = true;
    bool netCostShown = false;
    bool referenceShown = false;
    QString referenceCaption = QStringLiteral("Discounted Cigarette Price:");
    bool priceEnabled = true;
    bool costEnabled = true;
    bool referenceEnabled = true;
    int descriptionLimit = 50;
    bool focusPrice = false;

    // What the checks of O&K compare with and compute from.
    double changePrice = 0; // the price as the entry first shows it
    Currency tOTP;          // the line's three other-tobacco amounts
    Currency offInvoiceAmount;
    double taxRate = 0; // the sales-tax rate of the line's category, 0 when none
    bool otherChargeApplies = false;
    bool cigarettePriceCheck = false; // "OKL" with the reference price shown
    bool useAvgCost = false;
    bool otherChargeLines = false;
    bool priceLevelFromBase = false;
    std::optional<QString> deliveryCode; // as stored, kept when the list shows no entry
};

// The entries as the user leaves them at O&K.
struct ChangeLineEntries {
    QString size, description, pack, price, cost, netCost, retail, priceReference, message, quantityOrdered,
        quantityShipped;
    int itemCodeIndex = 0;
    bool taxable = false;
};

// The line's new values: the dialog's answer, which the screen saves.
struct LineChanges {
    QString Item_Message;
    Currency Price;
    Currency Price_Reference;
    Currency Cost;
    Currency NetCost;
    double Retail = 0;
    QString Description;
    QString Size;
    std::int32_t Pack = 1;
    double Quantity_Ordered = 0;
    double Quantity_Shipped = 0;
    std::optional<QString> Delivery_Code;
    bool Credit_ReturnToStock = false;
    bool Taxable = false;
    Currency Sales_Tax;
    bool clearJurisdictionTaxes = false;  // stax_state, stax_county and stax_city to 0
    std::optional<Currency> Other_Charge; // unset: the stored charge stays
    bool operator==(const LineChanges&) const = default;
};

// The entries O&K refuses put the cursor on one of these.
enum class ChangeLineEntry {
    None,
    QuantityOrdered,
    QuantityShipped,
    Price,
    Cost,
    NetCost,
    Retail,
    Pack,
    Reference
};

// Prepares the dialog from the stored line (an Order_Detail row).
ChangeLineInput prepareChangeLine(const db::Row& line, const OrderContext& context,
                                  const OrderScreenConfig& config, const Settings& s);

// O&K's checks in their order, with their messages and questions: the changes, or the entry that
// gets the cursor (None: the dialog stays open where it was). The free-goods codes change the
// entries they zero.
std::variant<LineChanges, ChangeLineEntry> checkLineChange(Interaction& ui, const ChangeLineInput& input,
                                                           ChangeLineEntries& entries);

// The entry texts as they are rewritten when the cursor leaves them.
QString costEntryText(const QString& typed);     // ".000", or as typed when no number
QString quantityEntryText(const QString& typed); // cents, plain; 0 when no number
QString priceEntryText(const QString& typed);    // ".00"; ".00" when no number

// Writes the changes into the order's line and moves the running count from the line's old pieces to
// its new ones, together with the item special's units the line no longer uses. False, with nothing
// written, when the line is gone (another workstation deleted it).
bool saveLineChange(db::Database& db, OrderContext& context, const Settings& s, std::int32_t line,
                    const LineChanges& changes);

// Deletes the order's line and takes its pieces off the running count; the other lines keep their
// numbers. The item special's units the line used are given back. False when the line is gone.
bool deleteOrderLine(db::Database& db, OrderContext& context, const Settings& s, std::int32_t line);

// What "Order Entry:  Confirm Line Delete" shows of a sales-order or purchase-order line.
struct DeleteLineInput {
    QString lineNumber, itemNumber, size, description, quantityOrdered;
};
DeleteLineInput deleteLineInput(const db::Row& line);

// Gives the order's line the open-stock promotion chosen for it (Promo_Number and Promotion). False,
// with nothing written, when the line is gone.
bool setLineOpenPromotion(db::Database& db, const OrderContext& context, std::int32_t line,
                          std::int32_t promoNumber, const QString& promotion);

} // namespace kx::orders
