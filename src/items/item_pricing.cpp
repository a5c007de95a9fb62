/*
 * Turns the texts of item and price boxes into prices, profit figures, messages and the inputs of
 * the pricing calculations. Most figures read unusable text as zero, while those that must tell a
 * missing number from zero test for it first. For formulas, readClassFormulas() supplies the
 * formula texts, setFormulaTokens() the figures they work on, and formulaWrites() turns the result
 * fields into column values, so those must be filled before it runs. A last helper builds the path
 * of an item's picture.
 */
#include "items/item_pricing.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"


namespace kx::items
{

namespace
{
// Empty result for text that is not a number; callers that must tell this from zero use it
// directly instead of numberOr0().
std::optional<double> number(const QString& text)
{
    return value::toNumber(QVariant(text));
}

double numberOr0(const QString& text)
{
    return number(text).value_or(0);
}

// Pack or case count as the divisor of a unit figure: a whole number, at least 1.
double perUnit(const QString& text)
{
    // Blank, unreadable, zero and negative counts all become 1, so callers can divide by the
    // result without a check of their own.
    const std::int32_t n = value::toLong(QVariant(text), 0);
    return n < 1 ? 1 : n;
}

QString dollars(double amount)
{
    return value::formatNumber(amount, QStringLiteral("$.00"));
}

const QString crlf2 = QStringLiteral("\r\n\r\n");
} // namespace

// With cost 8 and price 10 the gain of 2 is 25 percent on the markup basis (2 / 8) and 20 percent
// on the price (2 / 10). The "Pft" suffix appears only for a percentage of the price taken on net
// cost.
QString profitText(const QString& costText, const QString& priceText, bool markupBasis, bool netCostBasis)
{
    const auto cost = number(costText);
    const auto price = number(priceText);
    const QString na = QStringLiteral("n/a");
    if (!cost || !price) return na;
    const double divisor = markupBasis ? *cost : *price;
    // The divisor is the cost or the price depending on the basis, so a zero cost gives "n/a" only
    // under markup, and a zero price only without it.
    if (divisor == 0) return na;
    const QString suffix = !markupBasis && netCostBasis ? QStringLiteral(" % Pft") : QStringLiteral(" %");
    return value::numberText(common::roundCents((*price - *cost) / divisor * 100)) + suffix;
}

QString centsText(const QString& text)
{
    return value::numberText(common::roundCents(QVariant(text)));
}

// A readable number keeps its spelling as typed, with no rounding.
QString costText(const QString& text)
{
    return number(text) ? text : QStringLiteral("0");
}

// Compares exactly, with no tolerance for rounding. Blank or unreadable text counts as 0 and so
// differs from any other price.
bool priceDiffers(const QString& leftText, double priceCompare)
{
    return numberOr0(leftText) != priceCompare;
}

double unitPriceFigure(const QString& unitPrice, const QString& price, const QString& upcharge,
                       const QString& pack)
{
    const double fixed = numberOr0(unitPrice);
    // A unit price other than zero overrides the calculation, so price, upcharge and pack then
    // play no part.
    if (fixed != 0) return fixed;
    const double p = numberOr0(price);
    // The upcharge is rounded to cents before it is added, and the quotient is rounded again.
    // Price 24, upcharge 5 and pack 12 give 24 + 1.20 = 25.20, then 2.10 a unit.
    return common::roundCents((p + common::roundCents(p * numberOr0(upcharge) / 100)) / perUnit(pack));
}

// With a fixed unit price all four lines show the same figure, since unitPriceFigure() then
// ignores the price passed to it.
QString unitPricesMessage(const QString& unitPrice, const std::array<QString, 4>& prices,
                          const QString& upcharge, const QString& pack)
{
    QString text;
    for (int n = 0; n < 4; ++n)
        text += QStringLiteral("Unit Price %1: ").arg(n + 1) +
                dollars(unitPriceFigure(unitPrice, prices[n], upcharge, pack)) + crlf2;
    return text;
}

QString markupPricesMessage(const QString& cost, const std::array<QString, 6>& markups,
                            const QString& upcharge, const QString& pack)
{
    const double c = numberOr0(cost);
    QString text;
    for (int n = 0; n < 6; ++n) {
        // Markups here are always a percentage on cost: cost 10 with markup 25 gives 12.50. A
        // blank markup shows the cost itself.
        const double price = common::roundCents(c + c * numberOr0(markups[n]) / 100);
        text += QStringLiteral("Price %1:  ").arg(n + 1) + dollars(price) +
                (n < 5 ? crlf2 : QStringLiteral("\r\n\r\n\r\n"));
    }
    // Works from the cost, not from any of the six prices, and rounds only once at the end: cost
    // 10, upcharge 10 and pack 4 give 11 / 4 = 2.75.
    const double broken = common::roundCents((c + c * numberOr0(upcharge) / 100) / perUnit(pack));
    text += QStringLiteral("Broken Unit Price:  ") + dollars(broken) + QStringLiteral("\r\n\r\n\r\n");
    return text;
}

// Returns a default step when there is nothing to price: an unreadable markup or cost, a zero
// markup, or a computed price of zero. Only a margin of 100 or more gives Refused.
MarkupStep markupPrice(const QString& markup, bool percent, const QString& cost, bool markupNotGp)
{
    const auto m = number(markup);
    if (!m || !number(cost)) return {};
    // Tested as Currency, so a markup too small for that type to hold counts as zero.
    if (value::toCurrency(*m) == Currency()) return {};
    // A margin of 100 % or more on the price has no price below it to give.
    if (percent && !markupNotGp && *m >= 100) return {MarkupStep::Refused, {}};
    const Currency price =
        common::applyMarkup(QVariant(cost), QVariant(markup), percent ? 1 : 0, markupNotGp);
    if (price == Currency()) return {};
    return {MarkupStep::Priced, price};
}

QString markupRefusalText(int level)
{
    // The single arg() call fills both %1 marks with the same level.
    return QStringLiteral("Markup %1 is a gross profit of 100 % or more, which gives no price. "
                          "Price %1 was not set.")
        .arg(level);
}

// On false the formulas are left untouched, whether the class is not a number or has no row.
// Without `allSeven` the retail and unit price formulas keep what they held before the call.
bool readClassFormulas(db::Database& main, const QVariant& priceClass, common::FormulaSettings& formulas,
                       bool allSeven)
{
    if (!value::isNumeric(priceClass)) return false;
    const auto row = main.first(QStringLiteral("SELECT * FROM Price_Classes WHERE Price_Class = :c"),
                                {{QStringLiteral(":c"), value::toDouble(priceClass)}});
    if (!row) return false;
    auto text = [&](const char* field) {
        return value::toText(row->value(QString::fromLatin1(field))).trimmed();
    };
    formulas.formulaBaseCost = text("formula_base");
    formulas.formulaPrice1 = text("formula_price");
    formulas.formulaPrice2 = text("formula_price2");
    formulas.formulaPrice3 = text("formula_price3");
    formulas.formulaPrice4 = text("formula_price4");
    if (allSeven) {
        formulas.formulaRetail = text("formula_retail");
        formulas.formulaUnitPrice = text("formula_unitprice");
    }
    return true;
}

std::array<QString, 7> formulaViewTexts(const common::FormulaSettings& f)
{
    return {QStringLiteral("Base Cost:  ") + f.formulaBaseCost,
            QStringLiteral("Price 1:  ") + f.formulaPrice1,
            QStringLiteral("Price 2:  ") + f.formulaPrice2,
            QStringLiteral("Price 3:  ") + f.formulaPrice3,
            QStringLiteral("Price 4:  ") + f.formulaPrice4,
            QStringLiteral("Unit Price:  ") + f.formulaUnitPrice,
            QStringLiteral("Retail 1:  ") + f.formulaRetail};
}

void setFormulaTokens(common::FormulaSettings& f, const FormulaBoxes& b)
{
    f.formulaNetValue = numberOr0(b.netCost);
    f.formulaCostValue = numberOr0(b.baseCost);
    f.formulaPriceValue = numberOr0(b.price1);
    f.formulaPackValue = numberOr0(b.pack);
    // Freight per unit in the case, rounded to cents: weight 30 at rate 0.50 with 12 in the case
    // gives 15 / 12 = 1.25. A blank case count divides by 1.
    f.formulaWeightValue =
        common::roundCents(numberOr0(b.caseWeight) * numberOr0(b.rate) / perUnit(b.caseCount));
}

std::vector<FormulaWrite> formulaWrites(const common::FormulaSettings& f)
{
    const std::pair<const char*, double> results[] = {
        {"BaseCost", f.formulaBaseCostResult}, {"Price1", f.formulaPrice1Result},
        {"Price2", f.formulaPrice2Result},     {"Price3", f.formulaPrice3Result},
        {"Price4", f.formulaPrice4Result},     {"Unit_Price", f.formulaUnitPriceResult},
        {"Retail1", f.formulaRetailResult}};
    std::vector<FormulaWrite> out;
    // A result of exactly -1 means the field has nothing to write and is skipped; a result of 0 is
    // still written.
    for (const auto& [field, result] : results)
        if (result != -1) out.push_back({field, value::formatNumber(result, QStringLiteral("0.00"))});
    return out;
}

ItemPriceCalcInput itemPriceCalcInput(const PriceBoxTexts& boxes, const db::Row& savedRow)
{
    ItemPriceCalcInput in;
    for (int i = 0; i < 12; ++i) {
        // The text and the Currency value come from the same parsed number, so a blank box gives
        // zero in both.
        const double v = numberOr0(boxes[i]);
        in.cvalSuffixes[i] = QStringLiteral(" ") + value::formatNumber(v, QStringLiteral(".00"));
        in.priceCalcValues[i] = value::toCurrency(v);
    }
    // The thirteenth box is a whole number, unlike the twelve amounts before it. It is widened to
    // 64 bits before scaling so that a large count cannot overflow.
    in.priceCalcValues[12] =
        Currency::fromRaw(std::int64_t{value::toLong(QVariant(boxes[12]), 0)} * Currency::Scale);
    auto whole = [&](const char* field) {
        return value::toLong(savedRow.value(QString::fromLatin1(field)), 0);
    };
    // These come from the saved row, not from the boxes, so unsaved edits to them are not seen.
    // Values that do not convert become 0.
    in.FORMULA_SELECT_ITEM = whole("Item_Number");
    in.FORMULA_SELECT_DESC =
        value::toText(common::blankIfEmpty(savedRow.value(QStringLiteral("Description"))));
    in.FORMULA_SELECT_PCAT = whole("Price_Class");
    in.FORMULA_SELECT_SCAT = whole("Sales_Category");
    in.FORMULA_SELECT_VEND = whole("Primary_Vendor");
    return in;
}

// "PAD=12.5" gives "12.5" and "%30" gives "30", while either mark without a readable number after
// it gives nothing. Any other formula, an empty one included, gives "0".
std::optional<QString> padPrefill(const QString& formula)
{
    auto numericRest = [&](qsizetype from) -> std::optional<QString> {
        const QString rest = formula.mid(from);
        if (rest.isEmpty() || !number(rest)) return std::nullopt;
        return rest;
    };
    if (formula.left(4).toUpper() == QLatin1String("PAD=")) return numericRest(4);
    if (formula.startsWith(QLatin1Char('%'))) return numericRest(1);
    return QStringLiteral("0");
}

PadPricingInput padPricingInput(const QString& padString, bool markupPercentPricing,
                                const common::FormulaSettings& f, const QString& netCost, const QString& rate,
                                const QString& caseWeight)
{
    PadPricingInput in;
    in.captionSuffix =
        markupPercentPricing ? QStringLiteral("  -  MARKUP %") : QStringLiteral("  -  GROSS PROFIT %");
    // Past the end of the text mid() is empty, so a short text leaves the remaining checks off:
    // "101" sets the first and third only.
    for (int i = 0; i < 6; ++i)
        in.checks[i] = padString.mid(i, 1) == QLatin1String("1");
    const QString* formulas[] = {&f.formulaBaseCost, &f.formulaPrice1, &f.formulaPrice2, &f.formulaPrice3,
                                 &f.formulaPrice4};
    for (int i = 0; i < 5; ++i)
        in.percents[i] = padPrefill(*formulas[i]);
    in.markupPercentPricing = markupPercentPricing;
    in.Text1 = netCost;
    in.Text2 = rate;
    in.Label4 = QStringLiteral("Case Weight: ") + caseWeight;
    in.caseWeight = caseWeight;
    return in;
}

// Only builds the path and does not check that the picture exists. No separator is added after the
// data folder, so it must end with one or be empty: "data/" with a folder "Img" gives
// "data/Img/1234.jpg" for item 1234.
QString itemPicturePath(const QString& dataFolder, std::int32_t itemNumber)
{
    const QString file = QString::number(itemNumber) + QStringLiteral(".jpg");
    const QString wanted = QStringLiteral("IMG");
    QString folder = wanted;
    // Only the data folder's folders are taken for another spelling (its own, or a link to one within
    // it): the picture is read as the data folder's files are, a link out refused.
    QStringList names;
    try {
        names = files::subFolders(files::OpenFolder(dataFolder.isEmpty() ? QStringLiteral(".") : dataFolder));
    } catch (const Error&) {
        // No data folder: the picture is not found where it is looked for.
    }
    // An exact "IMG" wins over any other spelling. When the listing failed the names are empty,
    // and the path keeps "IMG".
    if (!names.contains(wanted)) {
        names.sort(Qt::CaseInsensitive);
        for (const QString& name : names)
            if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
                folder = name;
                break;
            }
    }
    return dataFolder + folder + QLatin1Char('/') + file;
}

} // namespace kx::items
