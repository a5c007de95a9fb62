/*
 * Works out the tax a special rule sets for one jurisdiction of an item line. specialRuleCalc
 * walks the rules in the order given, skips those of other levels, and passes each remaining rule
 * text through splitRule, invalidRule and conditionsHold. The first rule that holds ends the walk,
 * and its rate, option and percentage flag then decide the amounts. A stamp rule or a malformed
 * rule returns earlier, with both amounts still zero. Nothing is kept between calls except
 * taxunits, which belongs to the caller and changes only when a per-unit rule applies.
 */
#include "taxes/tax_rule_compare.h"

#include "common/money.h"
#include "platform/convert.h"
#include "session/settings.h"

namespace kx::taxes
{

bool OTP_Compare(const QString& strTest, double nValue1, double nValue2)
{
    if (strTest == QLatin1String("<")) return nValue1 < nValue2;
    if (strTest == QLatin1String(">")) return nValue1 > nValue2;
    // Equality is exact on doubles: a value computed as 0.1 + 0.2 does not equal a rule's 0.3.
    if (strTest == QLatin1String("=")) return nValue1 == nValue2;
    if (strTest == QLatin1String("<=")) return nValue1 <= nValue2;
    if (strTest == QLatin1String(">=")) return nValue1 >= nValue2;
    return false;
}

namespace
{

// Characters 1 to 7 of a rule hold its keyword, whatever they are: a rule written without a blank
// after a six-letter keyword gives its first operator character to the keyword. Rules in the field are
// written that way and tax as they always have, so the split stays exactly so.
constexpr int keywordWidth = 7;

enum class Keyword { Retail, Ounce, Ounces, Other };

// Only the start of the text is tested, without regard to case. OUNCES has to come before OUNCE,
// because a text starting with OUNCES also starts with OUNCE and would otherwise be taken for the
// per-ounce keyword.
Keyword keywordOf(const QString& rule)
{
    if (rule.startsWith(QLatin1String("RETAIL"), Qt::CaseInsensitive)) return Keyword::Retail;
    if (rule.startsWith(QLatin1String("OUNCES"), Qt::CaseInsensitive)) return Keyword::Ounces;
    if (rule.startsWith(QLatin1String("OUNCE"), Qt::CaseInsensitive)) return Keyword::Ounce;
    return Keyword::Other;
}

struct RuleParts {
    QString op1;
    QString value1;
    QString op2;
    QString value2;
    QString extra;
};

bool isOperatorChar(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=');
}

// The conditions from character 8: fields at ":", blanks dropped; fields 1 and 2 sort their characters
// into operator and value, the rest make one extra text that keeps operator characters of field 3 only.
RuleParts splitRule(const QString& rule)
{
    // For example, "OUNCES >=1.5:<3:SIZE=8" gives op1 ">=", value1 "1.5", op2 "<", value2 "3" and
    // extra "SIZE=8". A rule with one condition and an extra leaves field 2 empty: "OUNCES
    // >1.5::BELOW=.5".
    RuleParts p;
    int field = 1;
    for (qsizetype i = keywordWidth; i < rule.size(); ++i) {
        const QChar c = rule.at(i);
        if (c == QLatin1Char(' ')) continue;
        if (c == QLatin1Char(':')) {
            ++field;
            continue;
        }
        const bool op = isOperatorChar(c);
        if (field == 1)
            (op ? p.op1 : p.value1) += c;
        else if (field == 2)
            (op ? p.op2 : p.value2) += c;
        else if (!op || field == 3)
            p.extra += c;
    }
    return p;
}

// The list must match the operators OTP_Compare knows. One accepted here but unknown there would
// make its rule silently never apply instead of giving a notice.
bool validOperator(const QString& op)
{
    for (const char* known : {"<", ">", "=", "<=", ">="})
        if (op == QLatin1String(known)) return true;
    return false;
}

// The first fault found is the one reported, values before operators. An empty op2 means there is
// no second condition, so whatever stands in value2 is then ignored. Notices about a value are
// titled class, level and value, such as "0 : 7 : abc"; those about an operator carry just the
// operator.
std::optional<TaxNotice> invalidRule(const RuleParts& p, std::int32_t taxClass, std::int32_t taxLevel)
{
    const auto valueTitle = [&](const QString& v) {
        return QString::number(taxClass) + QStringLiteral(" : ") + QString::number(taxLevel) +
               QStringLiteral(" : ") + v;
    };
    if (!value::isNumeric(p.value1))
        return TaxNotice{QStringLiteral("Invalid 'Other Tax Rule' Value 1"), valueTitle(p.value1)};
    if (!p.op2.isEmpty() && !value::isNumeric(p.value2))
        return TaxNotice{QStringLiteral("Invalid 'Other Tax Rule' Value 2"), valueTitle(p.value2)};
    if (!validOperator(p.op1))
        return TaxNotice{QStringLiteral("Invalid 'Other Tax Rule' Compare String 1"), p.op1};
    if (!p.op2.isEmpty() && !validOperator(p.op2))
        return TaxNotice{QStringLiteral("Invalid 'Other Tax Rule' Compare String 2"), p.op2};
    return std::nullopt;
}

// Both conditions must hold when there are two, so ">=1.5" with "<3" describes a range that 2
// falls into. Call it after invalidRule has passed the parts, since the values are converted here
// without another check.
bool conditionsHold(const RuleParts& p, double itemValue)
{
    if (!OTP_Compare(p.op1, itemValue, value::toDouble(p.value1))) return false;
    return p.op2.isEmpty() || OTP_Compare(p.op2, itemValue, value::toDouble(p.value2));
}

// Sizes are compared by their last character alone. An empty item size gives an empty text, which
// never equals the last character of a SIZE extra, so SIZE= fails and SIZE<> holds for it.
QString lastChar(const QString& s)
{
    return s.isEmpty() ? QString() : s.right(1);
}

} // namespace

SpecialRuleResult specialRuleCalc(const std::vector<TaxRuleRow>& rules, std::int32_t taxLevel,
                                  std::int32_t taxClass, const TaxItem& item, const TaxBases& bases,
                                  const Settings& settings, double& taxunits)
{
    SpecialRuleResult result;
    bool perOunce = false;
    const TaxRuleRow* applying = nullptr;
    double value1 = 0;
    double below = 0;
    for (const TaxRuleRow& rule : rules) {
        if (rule.OtherLevel != taxLevel) continue;
        below = 0;
        const RuleParts parts = splitRule(rule.Taxrule);
        // The stamp test has to precede invalidRule: the split leaves the "P" of CIGSTAMP, its
        // eighth character, in value1, which is not numeric and would be refused as a malformed
        // rule.
        if (rule.Taxrule.left(8).compare(QLatin1String("CIGSTAMP"), Qt::CaseInsensitive) == 0) {
            result.myOtherCigStamp = true;
            return result;
        }
        // The assignment is intended: a notice is stored and ends the walk in one step. Rules
        // behind the first one that applies are not checked at all.
        if ((result.notice = invalidRule(parts, taxClass, taxLevel))) return result;

        const Keyword keyword = keywordOf(rule.Taxrule);
        bool applies = false;
        if (keyword == Keyword::Retail) {
            applies = conditionsHold(parts, item.Retail1);
        } else if (keyword == Keyword::Ounce || keyword == Keyword::Ounces) {
            perOunce = keyword == Keyword::Ounce;
            applies = conditionsHold(parts, item.UnitOunces);
            if (applies && parts.extra.startsWith(QLatin1String("SIZE="), Qt::CaseInsensitive))
                applies = lastChar(item.Size) == lastChar(parts.extra);
            else if (applies && parts.extra.startsWith(QLatin1String("SIZE<>"), Qt::CaseInsensitive))
                applies = lastChar(item.Size) != lastChar(parts.extra);
            else if (applies && parts.extra.startsWith(QLatin1String("BELOW="), Qt::CaseInsensitive))
                below = value::toNumber(parts.extra.mid(6)).value_or(0);
        }
        if (applies) {
            applying = &rule;
            value1 = value::toDouble(parts.value1);
            break;
        }
    }
    if (!applying) return result;

    const double rate = applying->Taxrate;
    const int option = applying->Option;
    // The rate is a fraction, not a number of percent: 0.1 on a base of 20 gives 2. Options 2 and
    // 3 set the tax and leave its cost at zero, 4 uses one amount for both, and 5 works out the
    // cost from its own base. Other options leave both at zero, and taxunits stays as it was.
    if (applying->Pct) {
        switch (option) {
        case 2:
            result.myOtherTax_Special = roundTax(rate * bases.wsNet.toDouble(), settings);
            break;
        case 3:
            result.myOtherTax_Special = roundTax(rate * bases.wsBase.toDouble(), settings);
            break;
        case 4:
            result.myOtherTax_Special = roundTax(rate * bases.wsPrice.toDouble(), settings);
            result.myOtherTaxCost_Special = result.myOtherTax_Special;
            break;
        case 5: {
            const Currency cost =
                settings.useNetCost && item.NetCost != Currency() ? bases.wsNet : bases.wsBase;
            result.myOtherTax_Special = roundTax(rate * bases.wsPrice.toDouble(), settings);
            result.myOtherTaxCost_Special = roundTax(rate * cost.toDouble(), settings);
            break;
        }
        default:
            break;
        }
        return result;
    }

    // With option 1 an OUNCE rule counts the ounces of the whole pack, so 1.5 ounces in a pack of
    // 4 make 6 units. Options other than 1 count sticks.
    if (option == 1)
        taxunits = perOunce ? item.UnitOunces * item.Pack : 1;
    else
        taxunits = item.Cig_Sticks;
    // BELOW= gives a fixed amount to which the ounces over value1 are added at the rate. For an
    // OUNCES rule with value1 1, BELOW=0.5 and rate 0.5, an item of 1.5 ounces comes to 0.5 + 0.25
    // = 0.75.
    if (below != 0)
        result.myOtherTax_Special =
            perOunce ? 0
                     : roundTax(below + common::roundUpCents((item.UnitOunces - value1) * rate), settings);
    else
        result.myOtherTax_Special = settings.roundingAddend != 0
                                        ? common::roundCentsAdjusted(taxunits * rate, settings.roundingAddend)
                                        : common::roundUpCents(taxunits * rate);
    result.myOtherTaxCost_Special = result.myOtherTax_Special;
    return result;
}

} // namespace kx::taxes
