/*
 * Evaluates a parsed formula tree by mutual recursion. evaluateNode handles conditions and hands
 * other nodes to constantValue, which turns literals, formula references, Date() and function
 * calls into a Value and returns to evaluateNode for the condition of an IIF. Arguments are
 * evaluated first and then go to callValue, which checks their types. Values of other formulas
 * come in through FormulaValues, so they must be worked out before a formula that refers to them.
 * Failures deep in the tree carry a bare description, and Formula::evaluate adds the formula's
 * text at the top.
 */
#include "reportengine/report_formula_values.h"

#include "platform/convert.h"
#include "platform/format.h"

#include <cmath>

// Values known before the rows are read: the functions of text, numbers and dates over them, and a
// formula that names no field worked out to true or false.

namespace kx::report::detail {

// Returns the error, so the caller writes the throw. Both texts go in through one arg call, which
// fills the places in a single pass: a formula that itself contains "%2" stays as written.
Error formulaError(const QString& formula, const QString& what)
{
    return Error(err::ReportFormula, QStringLiteral("Error in formula \"%1\": %2").arg(formula, what));
}

// The switch has no default; a value outside the enumerators ends up as Text.
Cls classOf(ValueType t)
{
    switch (t) {
    case ValueType::Text:
        return Cls::Text;
    case ValueType::Number:
        return Cls::Number;
    case ValueType::Date:
        return Cls::Date;
    case ValueType::Boolean:
        return Cls::Boolean;
    }
    return Cls::Text;
}

QString className(Cls c)
{
    switch (c) {
    case Cls::Text:
        return QStringLiteral("text");
    case Cls::Number:
        return QStringLiteral("numbers");
    case Cls::Date:
        return QStringLiteral("dates");
    case Cls::Boolean:
        return QStringLiteral("true/false values");
    }
    return {};
}

// The quotes keep the text '5' apart from the number 5 in messages such as the one compareValues
// throws.
QString literalText(const Value& v)
{
    switch (v.type) {
    case ValueType::Text:
        return QLatin1Char('\'') + v.value.toString() + QLatin1Char('\'');
    case ValueType::Number:
        return value::numberText(v.value.toDouble());
    case ValueType::Date: {
        const QDate d = v.value.toDate();
        return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
    }
    case ValueType::Boolean:
        return v.value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

// The three children are year, month and day. A formula reference is looked up in formulas; for
// other kinds of node just the literal is read, with no evaluation.
Value madeDate(const Node& n, const FormulaValues& formulas)
{
    int part[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const Node& c = n.children[static_cast<size_t>(i)];
        Value v = c.literal;
        if (c.kind == Node::Kind::FormulaRef) {
            const auto it = formulas.find(c.name);
            if (it == formulas.end())
                throw Error(err::ReportFormula, QStringLiteral("the formula {@%1} is not defined").arg(c.name));
            v = it->second;
        }
        // The limit is tested before the cast because converting a double that int cannot hold is
        // undefined. NaN fails the comparison with its floor, and infinity fails the limit.
        const double d = v.value.toDouble();
        if (v.type != ValueType::Number || d != std::floor(d) || std::fabs(d) > 1e6)
            throw Error(err::ReportFormula,
                        QStringLiteral("%1 is not a whole number for Date()").arg(v.display()));
        part[i] = static_cast<int>(d);
    }
    // Whole numbers may still name no day: 2023, 2, 29 gets this far and is refused by isValid.
    const QDate date(part[0], part[1], part[2]);
    if (!date.isValid())
        throw Error(err::ReportFormula,
                    QStringLiteral("Date(%1,%2,%3) is not a date").arg(part[0]).arg(part[1]).arg(part[2]));
    return Value::date(date);
}

// ---------------------------------------------------------------- functions

namespace {

// Being noreturn lets callValue end with this call without returning a value.
[[noreturn]] void functionFail(const QString& what)
{
    throw Error(err::ReportFormula, what);
}

} // namespace

// Expects the name in lower case. A name that is not in the table comes back unchanged.
QString functionLabel(const QString& name)
{
    static const std::pair<const char*, const char*> spelled[] = {{"left", "Left"},
                                                                  {"right", "Right"},
                                                                  {"mid", "Mid"},
                                                                  {"totext", "ToText"},
                                                                  {"trim", "Trim"},
                                                                  {"len", "Len"},
                                                                  {"uppercase", "Uppercase"},
                                                                  {"year", "Year"},
                                                                  {"month", "Month"},
                                                                  {"day", "Day"},
                                                                  {"iif", "IIF"}};
    for (const auto& [lower, label] : spelled)
        if (name == QLatin1String(lower)) return QString::fromLatin1(label);
    return name;
}

// Type, wholeness and size are tested before the lower bound. With a least of 1, as for the start
// in Mid, 2.5 fails as not whole, 0 fails as too small, and 1 passes.
int wholeArgument(const QString& function, const Value& v, int least)
{
    const double d = v.value.toDouble();
    if (v.type != ValueType::Number || d != std::floor(d) || std::fabs(d) > 1e6)
        functionFail(
            QStringLiteral("%1 takes a whole number, not %2").arg(functionLabel(function), v.display()));
    if (d < least)
        functionFail(QStringLiteral("%1 takes a number of %2 or more, not %3")
                         .arg(functionLabel(function))
                         .arg(least)
                         .arg(v.display()));
    return static_cast<int>(d);
}

// Nothing is converted: a number where a text belongs is an error, and the formula has to apply
// ToText to it first.
QString textArgument(const QString& function, const Value& v)
{
    if (v.type != ValueType::Text)
        functionFail(QStringLiteral("%1 takes a text, not %2").arg(functionLabel(function), v.display()));
    return v.value.toString();
}

namespace {

// ToText of a number: rounded to the decimals, the whole part in groups of three.
QString numberToText(double d, int decimals, const QString& thousands, const QString& point)
{
    // Two decimals give the pattern #,##0.00; with none, the point is left out too.
    QString pattern = QStringLiteral("#,##0");
    if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    const QString plain = value::formatNumber(d, pattern);
    // The separators are exchanged character by character into a new string, so they can trade
    // places: with "." for thousands and "," for the point, 1,234.50 becomes 1.234,50. Replacing
    // one after the other would mix them up.
    QString out;
    for (const QChar c : plain)
        out += c == QLatin1Char(',') ? thousands : (c == QLatin1Char('.') ? point : QString(c));
    return out;
}

} // namespace

// args is the whole argument list with the number itself at index 0, so decimals stand at 1, the
// thousands separator at 2 and the point at 3. Those not given keep the defaults of ToTextForm;
// decimals may run from 0 to 15.
ToTextForm toTextForm(const std::vector<Value>& args)
{
    ToTextForm f;
    if (args.size() > 1) f.decimals = wholeArgument(QStringLiteral("totext"), args[1], 0);
    if (f.decimals > 15) functionFail(QStringLiteral("ToText takes at most 15 decimals"));
    if (args.size() > 2) f.thousands = textArgument(QStringLiteral("totext"), args[2]);
    if (args.size() > 3) f.point = textArgument(QStringLiteral("totext"), args[3]);
    return f;
}

namespace {

QString trimBlanks(const QString& s)
{
    // Only the space character counts, so tabs and line breaks stay. For "  ab " from stops at 2
    // and to at 4, which gives mid(2, 2). In a text of spaces alone the two meet and the result is
    // empty.
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

} // namespace

// The name must be in lower case and the list must already hold the arguments the function
// requires, because a[0] and a[1] are read without a look at the size. Types and ranges are
// checked here.
Value callValue(const QString& name, const std::vector<Value>& a)
{
    // A count beyond the length gives the whole text, and 0 gives an empty one; the same goes for
    // Right.
    if (name == QLatin1String("left"))
        return Value::text(textArgument(name, a[0]).left(wholeArgument(name, a[1], 0)));
    if (name == QLatin1String("right"))
        return Value::text(textArgument(name, a[0]).right(wholeArgument(name, a[1], 0)));
    // Positions count from 1 in a formula and from 0 in QString: Mid('report', 3, 2) takes two
    // characters from index 2, "po". Without a length the rest of the text is taken.
    if (name == QLatin1String("mid")) {
        const QString text = textArgument(name, a[0]);
        const int start = wholeArgument(name, a[1], 1);
        return Value::text(a.size() > 2 ? text.mid(start - 1, wholeArgument(name, a[2], 0))
                                        : text.mid(start - 1));
    }
    if (name == QLatin1String("trim")) return Value::text(trimBlanks(textArgument(name, a[0])));
    if (name == QLatin1String("len"))
        return Value::number(static_cast<double>(textArgument(name, a[0]).size()));
    if (name == QLatin1String("uppercase")) return Value::text(textArgument(name, a[0]).toUpper());
    if (name == QLatin1String("year") || name == QLatin1String("month") || name == QLatin1String("day")) {
        if (a[0].type != ValueType::Date)
            functionFail(QStringLiteral("%1 takes a date, not %2").arg(functionLabel(name), a[0].display()));
        const QDate d = a[0].value.toDate();
        return Value::number(name == QLatin1String("year")
                                 ? d.year()
                                 : (name == QLatin1String("month") ? d.month() : d.day()));
    }
    // Decimals and separators apply to numbers alone; for the other types a further argument is
    // refused, not ignored.
    if (name == QLatin1String("totext")) {
        switch (a[0].type) {
        case ValueType::Number: {
            const ToTextForm f = toTextForm(a);
            return Value::text(numberToText(a[0].value.toDouble(), f.decimals, f.thousands, f.point));
        }
        case ValueType::Date:
            if (a.size() > 1) functionFail(QStringLiteral("ToText of a date takes no further arguments"));
            return Value::text(a[0].display());
        case ValueType::Boolean:
        case ValueType::Text:
            if (a.size() > 1)
                functionFail(QStringLiteral("ToText of %1 takes no further arguments").arg(a[0].display()));
            return Value::text(a[0].display());
        }
    }
    // An IIF passed in would end here as well, since constantValue has to pick its branch before
    // any arguments are evaluated.
    functionFail(QStringLiteral("unknown function '%1'").arg(name));
}

// ---------------------------------------------------------------- constant evaluation

Value constantValue(const Node& n, const FormulaValues& formulas)
{
    if (n.kind == Node::Kind::Literal) return n.literal;
    if (n.kind == Node::Kind::MakeDate) return madeDate(n, formulas);
    // The other formula is not evaluated from here; its finished value has to be in the map
    // already.
    if (n.kind == Node::Kind::FormulaRef) {
        const auto it = formulas.find(n.name);
        if (it == formulas.end())
            throw Error(err::ReportFormula, QStringLiteral("the formula {@%1} is not defined").arg(n.name));
        return it->second;
    }
    if (n.kind == Node::Kind::Call) {
        // The children are the condition, the value if true and the value if false. Only the
        // chosen one is evaluated, so an error in the other is not raised.
        if (n.name == QLatin1String("iif"))
            return constantValue(n.children[evaluateNode(n.children[0], formulas) ? 1 : 2], formulas);
        std::vector<Value> args;
        for (const Node& c : n.children)
            args.push_back(constantValue(c, formulas));
        return callValue(n.name, args);
    }
    if (n.kind == Node::Kind::Field)
        throw Error(err::ReportFormula, QStringLiteral("%1 cannot be used here").arg(n.field.text()));
    if (n.kind == Node::Kind::DatePart)
        throw Error(err::ReportFormula, QStringLiteral("%1 cannot be used here").arg(n.children[0].field.text()));
    // Nodes such as And or Compare get here when they stand as a function's argument, a side of a
    // comparison or a branch of an IIF.
    throw Error(err::ReportFormula, QStringLiteral("a condition stands where a value is expected"));
}

namespace {

// True counts as -1 and false as 0, so between two booleans true comes before false.
double asNumber(const Value& v)
{
    return v.type == ValueType::Boolean ? (v.value.toBool() ? -1 : 0) : v.value.toDouble();
}

// Gives a negative number, 0 or a positive one for holds to judge. Numbers and booleans may meet;
// any other mix of classes, such as a text with a date, throws.
int compareValues(const Value& a, const Value& b)
{
    const Cls ca = classOf(a.type), cb = classOf(b.type);
    const bool numeric =
        (ca == Cls::Number || ca == Cls::Boolean) && (cb == Cls::Number || cb == Cls::Boolean);
    if (ca != cb && !numeric)
        throw Error(err::ReportFormula,
                    QStringLiteral("%1 cannot be compared with %2").arg(literalText(a), literalText(b)));
    if (numeric) {
        // A boolean meets a number by truth, where any number but 0 is true: 5 = true holds,
        // although asNumber gives -1 for true.
        if ((ca == Cls::Boolean) != (cb == Cls::Boolean) && (ca == Cls::Boolean || cb == Cls::Boolean)) {
            const bool x = ca == Cls::Boolean ? a.value.toBool() : asNumber(a) != 0;
            const bool y = cb == Cls::Boolean ? b.value.toBool() : asNumber(b) != 0;
            return x == y ? 0 : 1;
        }
        const double x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ca == Cls::Date) {
        const QDate x = a.value.toDate(), y = b.value.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Case matters, as is the default of QString::compare: 'abc' and 'ABC' differ.
    return QString::compare(a.value.toString(), b.value.toString());
}

// An operator not tested by name is taken as >=, so a new one needs its own line before the last
// return.
bool holds(int c, const QString& op)
{
    if (op == QLatin1String("=")) return c == 0;
    if (op == QLatin1String("<>")) return c != 0;
    if (op == QLatin1String("<")) return c < 0;
    if (op == QLatin1String(">")) return c > 0;
    if (op == QLatin1String("<=")) return c <= 0;
    return c >= 0;
}

} // namespace

bool evaluateNode(const Node& n, const FormulaValues& formulas)
{
    switch (n.kind) {
    // Stops at the first true child, so a failure in a later one is not raised; And likewise stops
    // at the first false one. Without children Or is false and And is true.
    case Node::Kind::Or:
        for (const Node& c : n.children)
            if (evaluateNode(c, formulas)) return true;
        return false;
    case Node::Kind::And:
        for (const Node& c : n.children)
            if (!evaluateNode(c, formulas)) return false;
        return true;
    case Node::Kind::Not:
        return !evaluateNode(n.children[0], formulas);
    case Node::Kind::Compare:
        return holds(
            compareValues(constantValue(n.children[0], formulas), constantValue(n.children[1], formulas)),
            n.op);
    case Node::Kind::In: {
        // The first child is the value sought, evaluated once; the rest are compared in turn until
        // one matches. An item of another class therefore throws only if no earlier item matched.
        const Value left = constantValue(n.children[0], formulas);
        for (size_t i = 1; i < n.children.size(); ++i)
            if (compareValues(left, constantValue(n.children[i], formulas)) == 0) return true;
        return false;
    }
    case Node::Kind::IsNull:
        throw Error(err::ReportFormula,
                    QStringLiteral("%1 cannot be used here").arg(n.children[0].field.text()));
    // A value can be a condition if it is boolean, such as a reference to a formula that gave
    // true. A number is refused here, even though it may be compared with a boolean.
    default: {
        const Value v = constantValue(n, formulas);
        if (v.type != ValueType::Boolean)
            throw Error(err::ReportFormula, QStringLiteral("%1 is not a condition").arg(literalText(v)));
        return v.value.toBool();
    }
    }
}

} // namespace kx::report::detail

namespace kx::report {

bool Formula::evaluate(const FormulaValues& formulas) const
{
    // No tree means no condition to fail.
    if (!m_root) return true;
    try {
        return detail::evaluateNode(*m_root, formulas);
    } catch (const Error& e) {
        // The text of the formula is added here once; a helper that used formulaError itself would
        // make it appear twice.
        throw detail::formulaError(m_text, e.description());
    }
}

} // namespace kx::report
