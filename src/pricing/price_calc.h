#pragma once

#include "platform/currency.h"

#include <QString>
#include <array>
#include <variant>
#include <vector>

// The price calculator's formula language. A formula is a reserved word of two characters (MC, NC,
// BC, P1 to P6, any letter case) and an adjustment that reads as a number with an optional sign:
// "BC+12" is the base cost adjusted by 12, by per cent (a gross profit or a markup) or by dollars.
// Twelve rows (MFG invoice cost, net cost, base cost, prices 1 to 6, retails 1 to 3) each take one
// formula; a pass works them out in that order, so a later row sees what an earlier one gave.
namespace kx::pricing
{

// The working values, by index: 0 MFG invoice cost, 1 net cost, 2 base cost, 3 to 8 prices 1 to 6,
// 9 to 11 retails 1 to 3 (per unit), 12 the pack.
using WorkingValues = std::array<Currency, 13>;
inline constexpr int priceCalcRows = 12;
inline constexpr int packIndex = 12;

// The title of a row's messages: "MFG Cost", "NET Cost", "BASE Cost", "PRICE 1" .. "RETAIL 3".
QString priceCalcRowTitle(int row);

struct PriceCalcSettings {
    bool markup = false;       // "MARKUP %"; otherwise "GROSS PROFIT %"
    bool dollarAdjust = false; // "$"; otherwise "%", and then the percent kind decides
};

// A formula the calculator cannot use: the message and its title (the row title).
struct FormulaRefusal {
    QString text;
    QString title;
    bool operator==(const FormulaRefusal&) const = default;
};

// One formula worked out on the working values: by dollars, the base plus the adjustment rounded to
// cents; by per cent, base / (1 - rate) for a gross profit or base x (1 + rate) for a markup, taken to
// four places and not yet to cents. A formula of two characters or fewer has no adjustment; a longer
// one is refused for its reserved word first, then for its adjustment. A gross profit of 100 % (no
// divisor) and a result beyond the money range are refused too.
std::variant<Currency, FormulaRefusal> evaluatePriceFormula(const QString& formula, const QString& rowTitle,
                                                            const WorkingValues& values,
                                                            const PriceCalcSettings& settings);

struct PriceCalcPass {
    WorkingValues values{};                    // the working values after the pass
    std::array<Currency, 12> newValues{};      // rows 0 to 11
    std::array<Currency, 3> extendedRetails{}; // pack x new retail 1 to 3
    std::vector<FormulaRefusal> refusals;      // in row order
};
// The calculation pass over rows 0 to 11. A row without a formula (blanks only) or with a refused one
// keeps its working value; the others take the result: costs as it is, prices up to the cent, retails
// divided by the pack (1 when it is 0 or less) and then up to the cent.
PriceCalcPass performPriceCalc(const WorkingValues& values, const std::array<QString, 12>& formulas,
                               const PriceCalcSettings& settings);

// A value as the calculator shows it: ".00" (0.5 shows ".50").
QString priceCalcText(Currency value);

// The text of the calculator's "Reserved Words" help.
QString reservedWordsText();

} // namespace kx::pricing
