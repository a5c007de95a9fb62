#include "pricing/price_calc.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"

namespace kx::pricing
{

namespace
{
// The reserved words by the index of the working value they name.
const char* const reservedWords[] = {"MC", "NC", "BC", "P1", "P2", "P3", "P4", "P5", "P6"};

int reservedWordIndex(const QString& word)
{
    for (int i = 0; i < 9; ++i)
        if (word == QLatin1String(reservedWords[i])) return i;
    return -1;
}

FormulaRefusal refusal(const char* text, const QString& title)
{
    return {QString::fromLatin1(text), title};
}
} // namespace

QString priceCalcRowTitle(int row)
{
    static const char* const fixed[] = {"MFG Cost", "NET Cost", "BASE Cost"};
    if (row < 3) return QString::fromLatin1(fixed[row]);
    if (row < 9) return QStringLiteral("PRICE %1").arg(row - 2);
    return QStringLiteral("RETAIL %1").arg(row - 8);
}

std::variant<Currency, FormulaRefusal> evaluatePriceFormula(const QString& formula, const QString& rowTitle,
                                                            const WorkingValues& values,
                                                            const PriceCalcSettings& settings)
{
    const QString adjustmentText = formula.mid(2);
    const int word = reservedWordIndex(formula.left(2).toUpper());
    const std::optional<double> adjustment =
        adjustmentText.isEmpty() ? std::nullopt : value::toNumber(adjustmentText);
    // A formula that has text beyond its word is first a word; one without is a missing adjustment.
    if (!adjustmentText.isEmpty() && word < 0)
        return refusal("Invalid Price Formula / Reserved Word", rowTitle);
    if (!adjustment) return refusal("Invalid Price Formula / Adjustment", rowTitle);
    if (word < 0) return refusal("Invalid Price Formula / Reserved Word", rowTitle);

    const double base = values[word].toDouble();
    try {
        if (settings.dollarAdjust) return Currency::fromNumber(common::roundCents(base + *adjustment));
        const double rate = *adjustment / 100;
        if (!settings.markup) {
            if (rate == 1)
                return FormulaRefusal{QStringLiteral("A gross profit of 100 % gives no price. ") + rowTitle +
                                          QStringLiteral(" keeps its value."),
                                      rowTitle};
            return Currency::fromNumber(base / (1 - rate));
        }
        return Currency::fromNumber(base * (1 + rate));
    } catch (const Error& e) {
        return FormulaRefusal{e.description(), rowTitle};
    }
}

PriceCalcPass performPriceCalc(const WorkingValues& values, const std::array<QString, 12>& formulas,
                               const PriceCalcSettings& settings)
{
    PriceCalcPass pass;
    pass.values = values;
    const double pack = values[packIndex].toDouble();
    const double divisor = pack <= 0 ? 1 : pack;
    for (int row = 0; row < priceCalcRows; ++row) {
        pass.newValues[row] = pass.values[row];
        if (formulas[row].trimmed().isEmpty()) continue;
        const QString title = priceCalcRowTitle(row);
        auto result = evaluatePriceFormula(formulas[row], title, pass.values, settings);
        if (auto* refused = std::get_if<FormulaRefusal>(&result)) {
            pass.refusals.push_back(*refused);
            continue;
        }
        Currency v = std::get<Currency>(result);
        try {
            if (row >= 9)
                v = Currency::fromNumber(common::roundUpCents(v.toDouble() / divisor));
            else if (row >= 3)
                v = Currency::fromNumber(common::roundUpCents(v));
        } catch (const Error& e) {
            pass.refusals.push_back({e.description(), title});
            continue;
        }
        pass.newValues[row] = v;
        pass.values[row] = v;
    }
    for (int i = 0; i < 3; ++i)
        pass.extendedRetails[i] = Currency::fromNumber(pack * pass.newValues[9 + i].toDouble());
    return pass;
}

QString priceCalcText(Currency value)
{
    return value::formatNumber(value, QStringLiteral(".00"));
}

QString reservedWordsText()
{
    return QStringList{QStringLiteral("RESERVED WORDS FOR CALCULATIONS"),
                       QString(),
                       QStringLiteral("MC = MFG Invoice Cost"),
                       QStringLiteral("NC = Net Cost"),
                       QStringLiteral("BC = Base Cost"),
                       QString(),
                       QStringLiteral("P1 = Price 1"),
                       QStringLiteral("P2 = Price 2"),
                       QStringLiteral("P3 = Price 3"),
                       QStringLiteral("P4 = Price 4"),
                       QStringLiteral("P5 = Price 5"),
                       QStringLiteral("P6 = Price 6"),
                       QString(),
                       QStringLiteral("Formula Example:  'BC+12'"),
                       QString(),
                       QStringLiteral("Base Cost + 12% Gross Profit")}
        .join(QStringLiteral("\r\n"));
}

} // namespace kx::pricing
