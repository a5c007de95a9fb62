#pragma once

#include "orders/order_context.h"
#include "orders/order_line.h"
#include "db/db.h"
#include "pricing/price_engine.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

class LineBatch;
class LookupCache;
struct OrderScreenConfig;

// What the caller of line creation says about the entry besides the item and the quantity: the codes
// typed with the quantity, what the input area holds and what an import or a pre-book brings. Passed
// by value; nothing is read from a window.
struct LineInputs {
    QString dChar;  // "C" case sale, "U" unit sale, "N", "F", "D", "M", "V", "O", "P", "T" ...
    QString dChar2; // a second code
    double markup_override = 0;
    bool Cust_Cat_Taxable = false; // the customer's category string makes the item's category taxable
    bool tempItemFlag = false;     // a temporary item: its description and price are typed
    QString description;           // the input area's description box
    QString price;                 // the input area's price box (a temporary item's price)

    // Pre-book values (0 = none)
    double prebookOverridePrice = 0;
    double prebookOverrideDiscount = 0;
    std::int32_t prebookOverrideOption = 0; // 100 percent off, 200 free, else money off
    std::int32_t prebookPromoNumber = 0;
    QString prebookMessage;

    // Values of an imported remote order line
    bool remoteCreate = false;
    bool cFlag = false;
    Currency remote_wsPrice;
    std::int32_t remoteOverrideCode = 0;
    std::int32_t remotePack = 0;
    QString remoteSize;
    QString remoteDesc;
    double Telxon_Retail = 0; // a handheld line's own retail; 0 = none

    // The answer to "Return to stock ?" for a credit, asked before an import's transaction; nothing:
    // line entry asks.
    std::optional<bool> returnToStock;

    // Appended to the questions of order confirmation (the handheld confirmation import sets it).
    QString ORDER_CONFIRMATION_MESSAGE;

    // The values the item lookup and the quantity box left in the line draft.
    static LineInputs fromDraft(const LineDraft& draft);
};

// How one call of line creation ended.
enum class LineResult {
    Added,         // a new row was saved
    Merged,        // the quantity went onto an existing line of the item
    Confirmed,     // order confirmation counted the quantity as shipped on an existing line
    NotAdded,      // a confirmation question was answered No
    Declined,      // "SHIPPED EXCEEDS ORDERED" answered No: nothing changed and nothing follows
    NotAuthorized, // the customer may not buy the item: no row, the line number stays used
    Ended,         // a stage ended the line before its save (running-total discount refused)
};

// The line while it is built: what every stage receives. The working values of the line (wsPrice,
// wsPrice2, wsCost, wsNet, wsBase, wsInvoiceCost, wsAvgCost, wsRetail, the subclass amounts, the
// promotion numbers and messages) are the context's lineDraft, as the price engine leaves them.
struct LineBuild {
    LineBuild(const db::Row& itemRow, const pricing::PriceItem& pricing, double pieces, LineInputs values)
        : item(itemRow), priceItem(pricing), quantity(pieces), inputs(std::move(values))
    {
    }

    const db::Row& item; // the item's row (Inventory with its expanded prices)
    const pricing::PriceItem& priceItem;
    double quantity = 0; // in pieces: a case sale is already multiplied by the case count
    LineInputs inputs;   // completion may empty dChar (remote rules, code "P")
    OrderLine line;      // the row as far as it is built
    LineResult result = LineResult::Added;

    double sticks = 0;     // sticks of one piece; a kit's sum over all its components
    double liveSticks = 0; // sticks that are priced; a kit's sum over its priced components
    double taxunits = 0;   // tax units of one piece for the line taxes
    std::int32_t myOtherOptionCalc = 0;
    bool taxable = false; // the working taxable decision
    bool remote_calculate = false;
    std::vector<pricing::SpecialUnits> specialUnits; // the item specials the save counts down
    bool endLine = false; // set by a stage that ends the line creation without saving the row
    bool discountLine = false; // a running-total discount line: no credit question
};

// One step that other parts of line creation plug in. Each gets the line being built and the order's
// context, and changes them in place; an empty one does nothing.
using LineStage = std::function<void(LineBuild&, OrderContext&)>;

// The steps of line creation that belong to other parts of the order screen, in the order they run.
// Each is empty until its part is in place.
struct LineStages {
    // The item's deposit in the customer's state (stateDeposits set): gets the item's deposit per
    // selling unit and answers the deposit to use; nothing = keep the item's.
    std::function<std::optional<double>(const LineBuild&, const OrderContext&, double itemDeposit)>
        depositByState;
    // The price prompt with history: shows build's wsPrice and answers the price entered (0 = keep
    // the price). Called, when the item's category is not 1, at the early point (pricePromptPoint 1,
    // before the line taxes) or at the late point (0, after cost and reference price); the prompt
    // itself checks that "Price Prompt w/History" is on. Line creation applies the answer.
    std::function<double(const LineBuild&, const OrderContext&)> pricePrompt;
    // The line taxes: cigarette, other-tobacco and other taxes by state, county and city. Receives
    // the row with its item data, quantities, OTP_Level and the cost columns (NetCost, BaseCost,
    // Invoice_Cost, AvgCost, AvgCostCompare from the working values, TaxAddedToPrice/Cost from the
    // configuration), taxunits, sticks, live sticks and myOtherOptionCalc (0), and the working values;
    // writes the tax fields of build.line (Cigarette_Tax, Other_Tax, OTP_Amount, OTP_CalcOption,
    // TaxCalcType, CigStamp, and the added-to flags where its model says so) and may add taxes to
    // wsPrice, wsPrice2 and wsCost.
    LineStage lineTaxes;
    // The running-total discount line: may reprice the line (wsPrice, line.Price) or set endLine.
    LineStage runningTotalDiscount;
    // The unfair-trade minimum: runs after the late price prompt with the taxes in wsPrice (the county
    // and city cigarette taxes are in line.Cigarette_Tax); writes line.FairTrade_Minimum and may raise
    // wsPrice and line.Price, which the taxable decision then uses.
    LineStage unfairTradeMinimum;
    // The credit question ("Return to stock ?"): writes line.Credit_ReturnToStock.
    LineStage creditReturn;
    // The item's stamped stock for the order's tax code: writes line.Inventory_Stamped.
    LineStage stampedStock;
    // After a new line is saved: the zero-price and below-cost warnings.
    LineStage priceWarnings;
    // After every line that changed the order (saved, merged, confirmed, or a confirmation question
    // answered No): the running dollar total and the pole display. build.line is the line that took
    // the quantity (for a merge, the existing line with its description and price).
    LineStage refreshRunningTotal;
    LineStage poleDisplay;
};

// The outcome of one call.
struct LineOutcome {
    LineResult result = LineResult::Added;
    double quantity = 0;           // in pieces (what a case sale leaves in the caller's variable)
    std::optional<OrderLine> line; // the saved row, or the merged line as it now stands
    QStringList priceLog;          // the price engine's steps, for "Last Price Calculation"
    // Whether the quantity is on the order now: a new line, or more on a line it had. A caller that
    // marks its source as ordered (a pre-book) asks this.
    bool added() const { return line.has_value(); }
};

// addNewItem: turns the item and the quantity into an order line of the order on screen, or more
// quantity on a line the order has. Every way of putting an item on a sales order comes here: keyed
// entry, the automatic and pre-book adds and the order imports. Questions and messages go through the
// Interaction; the row and the item special's countdown are saved in one transaction, after the last
// question.
class LineEntryService
{
public:
    LineEntryService(db::Database& db, Interaction& ui, const Settings& settings, const LookupCache& lookups,
                     LineStages stages = {});

    // `item` is the row the lookup found: the whole row the item lookups give is taken as it is; of
    // any other row only its Item_Number counts, and the item's whole row is read here, failing with
    // 3021 when the item is no longer a sale item.
    LineOutcome addLine(OrderContext& context, const OrderScreenConfig& config, const db::Row& item,
                        double quantity, LineInputs inputs);

    // The program's tone before each confirmation question (soundEnabled set); silent when empty.
    void setSound(std::function<void()> playSound) { m_playSound = std::move(playSound); }
    // The first line of an item among the lines the screen shows; by default the order's first line
    // of the item by line number. The screen's line views replace it.
    using ShownLine = std::function<std::optional<db::Row>(const OrderContext&, std::int32_t itemNumber)>;
    void setShownLine(ShownLine shownLine) { m_shownLine = std::move(shownLine); }

    LineStages& stages() { return m_stages; }

    // The batch an import makes its order's lines in (nothing: each line reads and writes alone).
    void setBatch(LineBatch* batch) { m_batch = batch; }

private:
    db::Database& m_db;
    Interaction& m_ui;
    const Settings& m_settings;
    const LookupCache& m_lookups;
    LineStages m_stages;
    std::function<void()> m_playSound;
    ShownLine m_shownLine;
    LineBatch* m_batch = nullptr;
};

// ---- The rules of line creation that stand on their own

// The line's UPC: "0" before 9 and 11 characters, zero-padded on the left to 10 when shorter, else
// its last 15 characters.
QString lineUpc(const QString& itemUpc);

// What a quantity adds to the running piece count: under changeLineQtyMode 2 a quantity with a
// fraction counts as its whole part rounded down plus 1 (2.5 counts 3, -2.5 counts -2).
double countedQuantity(double quantity, std::int32_t changeLineQtyMode);

// Whether an existing line (delivery code `lineCode`, Null read as empty) may take the quantity of an
// entry with these codes: a unit entry only joins a unit line, a plain entry never joins one.
bool mayJoinLine(const QString& lineCode, const QString& dChar, const QString& dChar2);

// The taxable decision and the category charges of a new line (its Sales_Category, Price, the
// off-invoice amount in the working values), written into build.line.
struct TaxabilityInput {
    const db::Row* customer = nullptr;
    std::int32_t orderTaxCode = 0;
    Currency wsPrice;
    Currency wsSubclassAmount;
};
void decideTaxability(LineBuild& build, const Settings& settings, const OrderScreenConfig& config,
                      const TaxabilityInput& in);

} // namespace kx::orders
