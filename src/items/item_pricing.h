#pragma once

#include "common/price_formula.h"
#include "items/item_record.h"
#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// The figures of the item screen's pricing page: the profit percentages beside the price levels, the
// unit prices, prices from the item's markups or from its price class's formulas, and what the page
// hands the price calculators. All of it works on the texts the boxes hold, not on the saved row.
namespace kx::items
{

// ---- Profit, unit prices and leaving the boxes

// The profit label of one price level: "n/a" when the cost or the price is not a number or the
// divisor is 0, else the percentage rounded to cents in its shortest form and its suffix. On the
// markup basis (option 201) it is the profit on cost with " %"; otherwise the gross profit on the
// price with " %", or " % Pft" when the cost is the net cost.
QString profitText(const QString& costText, const QString& priceText, bool markupBasis, bool netCostBasis);

// A price, retail or unit price box as it reads after it is left: rounded half away from zero to
// cents in its shortest form, 0 for anything that is not a number.
QString centsText(const QString& text);
// A cost box after it is left: a number stays exactly as typed, anything else becomes "0".
QString costText(const QString& text);
// Whether leaving a price level with this text changes the stored price (which stamps the date).
bool priceDiffers(const QString& leftText, double priceCompare);

// The unit figure of one price level: the item's fixed unit price when it has one, else the price
// with its upcharge per unit of the pack, rounded to cents. A pack below 1 counts as 1, and a box
// that holds no number as 0.
double unitPriceFigure(const QString& unitPrice, const QString& price, const QString& upcharge,
                       const QString& pack);
// The text of "Show Unit Prices 1 - 4" for the four price boxes.
QString unitPricesMessage(const QString& unitPrice, const std::array<QString, 4>& prices,
                          const QString& upcharge, const QString& pack);

// The text of "Show 'Markup' Prices": the six price levels hold markup percentages on cost C, and the
// broken unit price is C with the upcharge per unit of the pack (a pack below 1 counts as 1).
QString markupPricesMessage(const QString& cost, const std::array<QString, 6>& markups,
                            const QString& upcharge, const QString& pack);

// ---- Prices from the item's markups

struct MarkupStep {
    enum Kind { Skipped, Priced, Refused } kind = Skipped;
    Currency price; // Priced: the new price, never 0
};
// One price level of the markup "Set Prices": skipped when the markup or the cost is not a number,
// the markup is 0 or the price comes out 0; refused for a gross-profit markup of 100 or more, which
// gives no price. Other failures (an amount out of range) are thrown.
MarkupStep markupPrice(const QString& markup, bool percent, const QString& cost, bool markupNotGp);
// The refusal of price level n (1 to 6), as the user is told it.
QString markupRefusalText(int level);

// ---- Prices from the price class's formulas

// Reads the price class's formula texts, trimmed, into the formula settings; false (and nothing
// changes) when the class has no row. With `allSeven` false only the base cost and prices 1 to 4 are
// read, as the price pad wants them.
bool readClassFormulas(db::Database& main, const QVariant& priceClass, common::FormulaSettings& formulas,
                       bool allSeven = true);
// The texts of the formula view: base cost, prices 1 to 4, unit price and retail 1.
std::array<QString, 7> formulaViewTexts(const common::FormulaSettings& formulas);

// The boxes of the pricing page the formula run reads.
struct FormulaBoxes {
    QString netCost, baseCost, price1, pack, caseWeight, rate, caseCount;
};
// Sets the token values NET, COST, PRICE, PACK and W from the boxes (a box that holds no number
// counts 0; W is the case weight times the rate per case unit, a case count below 1 counting 1).
void setFormulaTokens(common::FormulaSettings& formulas, const FormulaBoxes& boxes);

struct FormulaWrite {
    const char* field;
    QString text;
};
// The fields the results go to, in the order they are written (base cost, prices 1 to 4, unit price,
// retail 1), each with its result as "0.00"; a field without a result is left out.
std::vector<FormulaWrite> formulaWrites(const common::FormulaSettings& formulas);

// ---- Hand-off to the price calculators

// The thirteen values the calculators work on, by index: MFG invoice cost, net cost, base cost,
// prices 1 to 6, retails 1 to 3, pack.
inline constexpr const char* priceCalcFields[13] = {
    "Invoice_Cost", "NetCost", "BaseCost", "Price1",  "Price2",  "Price3", "Price4",
    "Price5",       "Price6",  "Retail1",  "Retail2", "Retail3", "Pack"};

// What the item screen hands the expanded calculator.
struct ItemPriceCalcInput {
    QString fromWhere = QStringLiteral("InvMaint");
    std::array<Currency, 13> priceCalcValues{};
    // Appended to the captions of the calculator's value labels 0 to 11: one blank and the value as
    // ".00".
    std::array<QString, 12> cvalSuffixes;
    std::int32_t FORMULA_SELECT_ITEM = 0;
    QString FORMULA_SELECT_DESC; // one blank for an item without a description
    std::int32_t FORMULA_SELECT_PCAT = 0;
    std::int32_t FORMULA_SELECT_SCAT = 0;
    std::int32_t FORMULA_SELECT_VEND = 0;
    QDate priceCalcDate; // the effective date its future pricing offers
};
// What it answers as it closes: with `priceCalcApplied` the first twelve values go back into their
// boxes (also those the user left), and `priceCalcDated` stamps the last price change. A future
// price stored from it gives the date the next calculator offers.
struct ItemPriceCalcResult {
    bool priceCalcApplied = false;
    bool priceCalcDated = false;
    std::array<Currency, 13> priceCalcValues{};
    std::optional<QDate> priceCalcDate;
};

// What the item screen hands the older price pad.
struct PadPricingInput {
    QString captionSuffix; // "  -  MARKUP %" or "  -  GROSS PROFIT %"
    bool markupPercentPricing = false;
    // Check1, Check3 .. Check7: net cost, base cost, prices 1 to 4.
    std::array<bool, 6> checks{};
    QString Text1; // net cost
    QString Text2; // rate
    // Text3 .. Text7: percentages for base cost and prices 1 to 4; nothing leaves the box as it is.
    std::array<std::optional<QString>, 5> percents;
    QString Label4;     // "Case Weight: " and the case weight
    QString caseWeight; // the item screen's case weight box, which Refresh multiplies the rate by
    std::int32_t itemNumber = 0;
    QDate priceCalcDate;
};
// What the pad answers as it closes: the values it applied (net cost, base cost, prices 1 to 4), its
// six check states for the next time, and the date of a future price it stored.
struct PadPricingResult {
    std::array<std::optional<double>, 6> applied;
    QString padString;
    std::optional<QDate> priceCalcDate;
};

// What the item screen hands its future-pricing window: the item and the effective date that
// "&Add Pricing" gives a new row (today while the flag is clear); the window answers the pair again.
struct InvFutureInput {
    std::int32_t itemNumber = 0;
    QString description;
    bool futurePricingFlag = false;
    QDate futurePricingDate;
};
struct InvFutureResult {
    bool futurePricingFlag = false;
    QDate futurePricingDate;
};

// The screen's value boxes, by the field names of priceCalcFields.
using PriceBoxTexts = std::array<QString, 13>;

ItemPriceCalcInput itemPriceCalcInput(const PriceBoxTexts& boxes, const db::Row& savedRow);
// The pad's percentage box for a formula text: the number after a leading "PAD=" (any case) or "%";
// nothing (the box keeps its text) when that prefix has no number after it; "0" for any other text.
std::optional<QString> padPrefill(const QString& formula);
PadPricingInput padPricingInput(const QString& padString, bool markupPercentPricing,
                                const common::FormulaSettings& formulas, const QString& netCost,
                                const QString& rate, const QString& caseWeight);

// The promotion type of an item and its promotion data, as the screen shows them and the promotion
// window hands them back.
struct PromoDescInput {
    std::int32_t itemNumber = 0;
    QString itemDescription;
    QString promoCode; // the type box as shown
    ItemPromotionFields fields;
};
struct PromoDescResult {
    int promoCode = 0; // 0, 2 or 3
    ItemPromotionFields fields;
};

// The typed windows the item screen opens through the window registry, by name.
inline const QString promoDescWindow = QStringLiteral("PromoDesc");
inline const QString priceCalcWindow = QStringLiteral("itemPriceCalc");
inline const QString pricePadWindow = QStringLiteral("padPricing");
inline const QString futurePricingWindow = QStringLiteral("invFuture");

// The picture of an item: IMG/<item>.jpg in the data folder, folder and file found without regard to
// case; the path as written when there is none (so loading it reports the missing file).
QString itemPicturePath(const QString& dataFolder, std::int32_t itemNumber);

} // namespace kx::items
