#include "common/price_formula.h"

#include "platform/convert.h"
#include "common/money.h"
#include "platform/currency.h"
#include "platform/error.h"
#include "platform/interaction.h"

#include <cmath>

namespace kx::common
{

namespace
{

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The first occurrence of the token from `from` on that stands as a whole word: no letter, digit or
// underscore right before or after it, so the W of ROUNDDOWN and POWER stays where it is.
template <typename Token> qsizetype findToken(const QString& text, Token token, qsizetype from)
{
    for (qsizetype at = text.indexOf(token, from); at >= 0; at = text.indexOf(token, at + 1)) {
        const qsizetype end = at + token.size();
        if ((at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end])))
            return at;
    }
    return -1;
}

// Every whole-word occurrence of the token in one pass. The same as replacing the first occurrence
// until there is none: a number's text (digits, ".", "-", "E", "+") neither holds a token nor makes
// one of its neighbours a whole word.
void replaceAll(QString& text, QLatin1String token, double value)
{
    qsizetype at = findToken(text, token, 0);
    if (at < 0) return;
    const QString number = value::numberText(value);
    QString result;
    qsizetype done = 0;
    for (; at >= 0; at = findToken(text, token, at + token.size())) {
        result += QStringView(text).mid(done, at - done);
        result += number;
        done = at + token.size();
    }
    result += QStringView(text).mid(done);
    text = result;
}

// Whether a formula's value can be rounded to a price at all; one beyond the range of an amount is
// reported as an invalid formula, like an error value.
bool isAmount(double value)
{
    try {
        roundCents(value);
        return true;
    } catch (const Error&) {
        return false;
    }
}

struct Slot {
    QString FormulaSettings::*formula;
    double FormulaSettings::*result;
    bool priceTokens; // PRICE and PACK are replaced as well
};

// The order matters: the base cost feeds COST and price 1 feeds PRICE of every later formula.
constexpr Slot formulaOrder[] = {
    {&FormulaSettings::formulaBaseCost, &FormulaSettings::formulaBaseCostResult, false},
    {&FormulaSettings::formulaPrice1, &FormulaSettings::formulaPrice1Result, false},
    {&FormulaSettings::formulaPrice2, &FormulaSettings::formulaPrice2Result, true},
    {&FormulaSettings::formulaPrice3, &FormulaSettings::formulaPrice3Result, true},
    {&FormulaSettings::formulaPrice4, &FormulaSettings::formulaPrice4Result, true},
    {&FormulaSettings::formulaUnitPrice, &FormulaSettings::formulaUnitPriceResult, true},
    {&FormulaSettings::formulaRetail, &FormulaSettings::formulaRetailResult, true},
};

struct TokenValues {
    double net, cost, weight, price, pack;
};

TokenValues tokenValues(const FormulaSettings& s)
{
    return {s.formulaNetValue, s.formulaCostValue, s.formulaWeightValue, s.formulaPriceValue,
            s.formulaPackValue};
}

QString costTokensReplaced(const QString& formula, const TokenValues& v)
{
    QString text = formula.toUpper();
    replaceAll(text, QLatin1String("NET"), v.net);
    replaceAll(text, QLatin1String("COST"), v.cost);
    replaceAll(text, QLatin1String("W"), v.weight);
    return text;
}

QString priceTokensReplaced(const QString& formula, const TokenValues& v)
{
    QString text = formula.toUpper();
    replaceAll(text, QLatin1String("PRICE"), v.price);
    replaceAll(text, QLatin1String("PACK"), v.pack);
    return text;
}

QString substituted(const Slot& slot, const QString& formula, const TokenValues& v)
{
    const QString text = costTokensReplaced(formula, v);
    return slot.priceTokens ? priceTokensReplaced(text, v) : text;
}

// The formula's value without writing the numbers into its text: the formula is parsed once, with
// the tokens as variables, and kept by the spreadsheet object. Only where that is sure to give what
// the text would give (every token that is a whole word stands alone as an operand) and the value is
// a number; anything else goes the way of the text, which also reports it.
std::optional<double> parsedOnceValue(const FormulaSettings& s, const Slot& slot, const QString& formula,
                                      const TokenValues& v)
{
    if (!s.formulaSheet) return std::nullopt;
    static const QStringList costTokens{QStringLiteral("NET"), QStringLiteral("COST"), QStringLiteral("W")};
    static const QStringList allTokens{QStringLiteral("NET"), QStringLiteral("COST"), QStringLiteral("W"),
                                       QStringLiteral("PRICE"), QStringLiteral("PACK")};
    // The numbers the text would hold: 15 significant digits, and 0 without a sign.
    double values[] = {v.net, v.cost, v.weight, v.price, v.pack};
    const QStringList& tokens = slot.priceTokens ? allTokens : costTokens;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!std::isfinite(values[i])) return std::nullopt;
        values[i] = values[i] == 0 ? 0 : decimal15(values[i]);
    }
    try {
        const auto parsed = s.formulaSheet->formula(formula, tokens);
        if (!parsed->namesStandAlone()) return std::nullopt;
        const sheet::Value value = parsed->evaluate(values);
        if (value.isNumber() && isAmount(value.number)) return value.number;
    } catch (const Error&) {
        // refused: the text is evaluated and reported as such
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> replaceFirstToken(const QString& text, QStringView token, double value)
{
    const qsizetype at = token.isEmpty() ? -1 : findToken(text, token, 0);
    if (at < 0) return std::nullopt;
    QString result = text;
    result.replace(at, token.size(), value::numberText(value));
    return result;
}

void substituteCostTokens(FormulaSettings& s, const QString& formula)
{
    s.formulaText = costTokensReplaced(formula, tokenValues(s));
}

void substitutePriceTokens(FormulaSettings& s, const QString& formula)
{
    s.formulaText = priceTokensReplaced(formula, tokenValues(s));
}

std::optional<double> formulaValue(const sheet::Sheet* sheet, const QString& text)
{
    if (!sheet) return std::nullopt;
    try {
        const sheet::Value v = sheet->evaluate(text);
        if (v.isNumber() && isAmount(v.number)) return v.number;
    } catch (const Error&) {
        // refused by the spreadsheet: invalid like any other
    }
    return std::nullopt;
}

double evaluateFormula(FormulaSettings& s, const QString& text, Interaction& ui)
{
    if (const auto v = formulaValue(s.formulaSheet.get(), text)) return *v;
    ui.message(QStringLiteral("Invalid pricing formula: ") + text, QStringLiteral("Invalid Formula"),
               Buttons::Ok);
    s.formulaOk = false;
    return -1;
}

void evaluatePriceFormulas(FormulaSettings& s, Interaction& ui)
{
    s.formulaText.clear();
    for (const Slot& slot : formulaOrder)
        s.*slot.result = -1;

    // formulaText is left as the text of the last formula evaluated; a formula evaluated without its
    // text gets it at the end, from the values it was evaluated with.
    const Slot* untextedSlot = nullptr;
    TokenValues untextedValues{};

    for (const Slot& slot : formulaOrder) {
        const QString& formula = s.*slot.formula;
        if (formula.size() < 2) continue;
        const TokenValues values = tokenValues(s);
        s.formulaOk = true;
        double value;
        if (const auto fast = parsedOnceValue(s, slot, formula, values)) {
            value = *fast;
            untextedSlot = &slot;
            untextedValues = values;
        } else {
            substituteCostTokens(s, formula);
            if (slot.priceTokens) substitutePriceTokens(s, s.formulaText);
            untextedSlot = nullptr;
            value = evaluateFormula(s, s.formulaText, ui);
        }
        value = roundCents(value);
        if (slot.formula == &FormulaSettings::formulaBaseCost) s.formulaCostValue = value;
        if (slot.formula == &FormulaSettings::formulaPrice1) s.formulaPriceValue = value;
        if (!s.formulaOk) return;
        s.*slot.result = value;
    }
    if (untextedSlot) s.formulaText = substituted(*untextedSlot, s.*untextedSlot->formula, untextedValues);
}

} // namespace kx::common
