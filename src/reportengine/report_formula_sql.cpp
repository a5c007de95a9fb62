/*
 * Turns a parsed formula tree into one SQL condition plus its list of bound parameters. toSql
 * hands the root to a Compiler, which walks the tree by mutual recursion: condition yields
 * true/false SQL, operand yields a value, and compare, valueList and call join the two. Constants
 * stay as values in an Operand until some piece of SQL needs them, and only then does bind add
 * them to the shared parameter list. Type mismatches are found on the way through and thrown, and
 * toSql rethrows them with the formula's text attached.
 */
#include "reportengine/report_formula.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "reportengine/report_formula_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

// A formula translated into the WHERE clause of the report's query, every value bound.

namespace kx::report {

namespace {

using namespace detail;
// Beside the class of a value, which the one of a field would hide.
using detail::classOf;

// The class of what a field of the database holds.
Cls classOf(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return Cls::Text;
    case db::FieldType::Date:
        return Cls::Date;
    case db::FieldType::YesNo:
        return Cls::Boolean;
    // Every remaining field type counts as a number, so a field type added later lands here unless
    // it gets a case of its own.
    default:
        return Cls::Number;
    }
}

// The operator that keeps a comparison's meaning when its sides are swapped: 5 < {t.f} becomes
// {t.f} > 5. = and <> read the same both ways and come back unchanged.
QString flipped(const QString& op)
{
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    return op;
}

QVariant numberParam(double d)
{
    // The size limit keeps the cast within the range of a 64-bit integer. Infinity equals its own
    // floor, so it is this limit that sends it on as a double.
    if (d == std::floor(d) && std::fabs(d) < 9e15) return QVariant(static_cast<qlonglong>(d));
    return QVariant(d);
}

// A date written as the text 'yyyy/mm/dd', alone or followed by " 99:99:99:99", which stands for the
// end of that day (every text beginning with the day sorted before it); nullopt for any other text.
std::optional<QDate> slashedDate(const QString& text, bool& dayEnd)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})( 99:99:99:99)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits only: 2024/02/30 matches it but is no date, so it stays a text and
    // compare then refuses it against a date field.
    if (!d.isValid()) return std::nullopt;
    dayEnd = m.hasCaptured(4) && !m.captured(4).isEmpty();
    return d;
}

// The form in which dates are bound. Year first and zero-padded, so comparing the texts also
// compares the dates.
QString isoDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The one piece of engine-specific SQL in a filter: the values of a list bound as one parameter, a JSON
// array, as rows. SQLite gives each value its JSON type; the server gives text, which a number list
// turns back into numbers.
QString listRows(const QString& param, bool onServer, bool numbers)
{
    // json_each exposes each array element in a column called value.
    if (!onServer) return QStringLiteral("SELECT value FROM json_each(%1)").arg(param);
    const QString values = QStringLiteral("json_array_elements_text(CAST(%1 AS json))").arg(param);
    return numbers ? QStringLiteral("SELECT CAST(%1 AS numeric)").arg(values)
                   : QStringLiteral("SELECT %1").arg(values);
}

// One side of a comparison or one argument of a function. isField means "worked out per row", so
// it is also set for Year(...) or IIF(...) over a field. When it is set, sql holds the expression
// and value is unused; otherwise value holds the constant and sql stays empty. Check isField
// before reading either.
struct Operand {
    bool isField = false;
    QString sql;   // fields
    QString label; // as the formula wrote it
    Cls cls = Cls::Text;
    Value value; // constants
};

// Holds the state of one translation. It keeps references to the resolver and both formula maps,
// so these must outlive it; toSql uses it as a temporary within a single expression.
class Compiler
{
public:
    Compiler(const FieldResolver& resolve, const FormulaValues& formulas, const RowFormulas& rows,
             const QString& prefix, bool onServer)
        : m_resolve(resolve), m_formulas(formulas), m_rows(rows), m_prefix(prefix), m_onServer(onServer)
    {
    }

    // Good for one call per object, since the collected parameters are moved out at the end. The
    // condition has to be built first, because building it is what fills them.
    SqlFilter compile(const Node& root)
    {
        SqlFilter f;
        f.sql = condition(root);
        f.params = std::move(m_params);
        return f;
    }

private:
    // Never returns, and callers lean on that: formulaValue dereferences its iterator straight
    // after the check that calls this.
    [[noreturn]] static void fail(const QString& what) { throw Error(err::ReportFormula, what); }

    // Adds a parameter and returns its placeholder for the SQL text. Each call makes a new one, so
    // a value used several times in one expression should be bound once and its name repeated, as
    // numberText does with the separator.
    QString bind(const QVariant& v)
    {
        // The number is the count of parameters so far, so with prefix "s" they run :s0, :s1, :s2
        // and cannot clash within a filter. A query that joins several filters needs a different
        // prefix for each.
        const QString name = QStringLiteral(":%1%2").arg(m_prefix).arg(m_params.size());
        m_params.emplace_back(name, v);
        return name;
    }

    // Looks up a named formula handed over by the program. A missing name is an error, not an
    // empty value, so a condition is never dropped silently.
    Value formulaValue(const QString& name) const
    {
        const auto it = m_formulas.find(name);
        if (it == m_formulas.end()) fail(QStringLiteral("the formula {@%1} is not defined").arg(name));
        return it->second;
    }

    // Resolves a node to an Operand. Constants are returned unbound, which lets compare and
    // valueList look at their value and choose the SQL before any parameter exists.
    Operand operand(const Node& n)
    {
        Operand o;
        switch (n.kind) {
        case Node::Kind::Field: {
            // The names put into the SQL are the resolver's, not those the formula wrote; the
            // formula's own spelling is kept for the label in error messages.
            const ResolvedField r = m_resolve(n.field);
            o.isField = true;
            o.sql = db::Database::quoteName(r.table) + QLatin1Char('.') + db::Database::quoteName(r.field);
            o.cls = classOf(r.type);
            if (n.upper) {
                if (o.cls != Cls::Text)
                    fail(QStringLiteral("Uppercase takes a text field, not %1").arg(n.field.text()));
                o.sql = QStringLiteral("UPPER(%1)").arg(o.sql);
            }
            o.label = n.field.text();
            return o;
        }
        case Node::Kind::Literal:
            o.value = n.literal;
            break;
        case Node::Kind::FormulaRef:
            // A row formula applies only when no named formula has the same name. Its node is
            // translated in place, so {@iYear} defined as Year({t.d}) acts just as if the formula
            // had spelled it out.
            if (const auto row = m_rows.find(n.name); row != m_rows.end() && !m_formulas.count(n.name))
                return operand(row->second);
            o.value = formulaValue(n.name);
            break;
        case Node::Kind::DatePart: {
            const Operand date = operand(n.children[0]);
            if (date.cls != Cls::Date)
                fail(QStringLiteral("%1 holds %2 and has no %3").arg(date.label, className(date.cls), n.name));
            // Dates are ISO text on every engine: the year and the month stand where they are written.
            const bool year = n.name == QLatin1String("year");
            // With the date '2024-03-15', year takes 4 characters from position 1 and gives 2024;
            // month takes 2 from position 6 and gives 3. NULLIF turns an empty text into Null, so
            // that no empty text reaches the cast.
            o.isField = true;
            o.sql = QStringLiteral("CAST(NULLIF(SUBSTR(%1, %2, %3), '') AS INTEGER)")
                        .arg(date.sql, year ? QStringLiteral("1") : QStringLiteral("6"),
                             year ? QStringLiteral("4") : QStringLiteral("2"));
            o.cls = Cls::Number;
            o.label = n.name + QLatin1Char('(') + date.label + QLatin1Char(')');
            return o;
        }
        case Node::Kind::MakeDate:
            o.value = madeDate(n, m_formulas);
            break;
        case Node::Kind::Call:
            // A call that touches no row is worked out here once and continues as a plain
            // constant; one that reads a row becomes SQL.
            if (!readsRows(n)) {
                o.value = constantValue(n, m_formulas);
                break;
            }
            return call(n);
        default:
            fail(QStringLiteral("a condition stands where a value is expected"));
        }
        // Reached by constants only; every operand that reads the row has returned above with its
        // own class and label.
        o.cls = classOf(o.value.type);
        o.label = literalText(o.value);
        return o;
    }

    // Whether a part of a formula reads a row: a field, or a row formula no named formula replaces.
    bool readsRows(const Node& n) const
    {
        if (n.kind == Node::Kind::Field || n.kind == Node::Kind::DatePart || n.kind == Node::Kind::IsNull)
            return true;
        if (n.kind == Node::Kind::FormulaRef) return m_rows.count(n.name) && !m_formulas.count(n.name);
        // A node without children, such as a literal, gives false here and so counts as constant.
        return std::any_of(n.children.begin(), n.children.end(), [&](const Node& c) { return readsRows(c); });
    }

    // A value in SQL: a constant is bound, cast so that every engine knows its type.
    QString sqlOf(const Operand& o)
    {
        // SQL of a row value can be repeated freely, but each call for a constant binds another
        // parameter.
        if (o.isField) return o.sql;
        switch (o.cls) {
        case Cls::Number:
            return QStringLiteral("CAST(%1 AS NUMERIC)").arg(bind(param(o.value)));
        case Cls::Boolean:
            return QStringLiteral("CAST(%1 AS INTEGER)").arg(bind(param(o.value)));
        case Cls::Text:
        case Cls::Date:
            break;
        }
        return QStringLiteral("CAST(%1 AS TEXT)").arg(bind(textParam(param(o.value))));
    }

    // An empty text bound as such, not as a Null.
    static QVariant textParam(const QVariant& v)
    {
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    }

    // An argument that must be known before the rows are read (a count, a position, a separator).
    Value fixedArgument(const QString& function, const Node& n)
    {
        // These arguments shape the SQL itself, for example as a length written into SUBSTR, so a
        // value that changes from row to row is refused.
        const Operand o = operand(n);
        if (o.isField)
            fail(QStringLiteral("%1 takes a value here, not %2").arg(functionLabel(function), o.label));
        return o.value;
    }

    // Translates an argument and insists that it is a text. Numbers are not converted silently:
    // the formula has to say ToText first.
    Operand textOperand(const QString& function, const Node& n)
    {
        Operand o = operand(n);
        if (o.cls != Cls::Text)
            fail(QStringLiteral("%1 takes a text, not %2 (%3)")
                     .arg(functionLabel(function), o.label, className(o.cls)));
        return o;
    }

    // A function over the row's values, worked out by the database.
    Operand call(const Node& n)
    {
        const QString& name = n.name;
        Operand o;
        o.isField = true;
        o.cls = Cls::Text;
        QStringList labels;
        if (name == QLatin1String("iif")) {
            // The test goes through condition, so it may be any full condition, with and, or and
            // not inside it.
            const QString test = condition(n.children[0]);
            const Operand yes = operand(n.children[1]);
            const Operand no = operand(n.children[2]);
            // Numbers and true/false values may be mixed because both are stored as numbers; the
            // result then counts as a number. A text beside a date, or either beside a number,
            // fails.
            const auto numberLike = [](Cls c) { return c == Cls::Number || c == Cls::Boolean; };
            if (yes.cls != no.cls && !(numberLike(yes.cls) && numberLike(no.cls)))
                fail(QStringLiteral("IIF gives %1 (%2) or %3 (%4): both must be of one kind")
                         .arg(yes.label, className(yes.cls), no.label, className(no.cls)));
            o.cls = yes.cls == no.cls ? yes.cls : Cls::Number;
            // The two sqlOf calls may run in either order. That does no harm, because each
            // placeholder is tied to its value by name and not by its place in the SQL.
            o.sql = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(test, sqlOf(yes), sqlOf(no));
            o.label = QStringLiteral("IIF(...)");
            return o;
        }
        if (name == QLatin1String("left") || name == QLatin1String("right") || name == QLatin1String("mid")) {
            const Operand text = textOperand(name, n.children[0]);
            // The last argument is the least value passed along for the check: 1 for mid, whose
            // start counts from 1, and 0 for left and right, where it is a length.
            const int first =
                wholeArgument(name, fixedArgument(name, n.children[1]), name == QLatin1String("mid") ? 1 : 0);
            if (name == QLatin1String("left"))
                o.sql = QStringLiteral("SUBSTR(%1, 1, %2)").arg(sqlOf(text)).arg(first);
            else if (name == QLatin1String("right"))
                o.sql = first == 0   ? QStringLiteral("SUBSTR(%1, 1, 0)").arg(sqlOf(text))
                        : m_onServer ? QStringLiteral("RIGHT(%1, %2)").arg(sqlOf(text)).arg(first)
                                     : QStringLiteral("SUBSTR(%1, -%2)").arg(sqlOf(text)).arg(first);
            else if (n.children.size() > 2)
                o.sql = QStringLiteral("SUBSTR(%1, %2, %3)")
                            .arg(sqlOf(text))
                            .arg(first)
                            .arg(wholeArgument(name, fixedArgument(name, n.children[2]), 0));
            else
                o.sql = QStringLiteral("SUBSTR(%1, %2)").arg(sqlOf(text)).arg(first);
            o.label = functionLabel(name) + QLatin1Char('(') + text.label + QStringLiteral(", ...)");
            return o;
        }
        if (name == QLatin1String("trim") || name == QLatin1String("len") ||
            name == QLatin1String("uppercase")) {
            const Operand text = textOperand(name, n.children[0]);
            static const std::pair<const char*, const char*> sqlNames[] = {
                {"trim", "TRIM"}, {"len", "LENGTH"}, {"uppercase", "UPPER"}};
            for (const auto& [f, sqlName] : sqlNames)
                if (name == QLatin1String(f))
                    o.sql = QStringLiteral("%1(%2)").arg(QLatin1String(sqlName), sqlOf(text));
            // The length is the one result of these three that is a number; without this,
            // comparing Len(...) with 5 would fail as text against number.
            if (name == QLatin1String("len")) o.cls = Cls::Number;
            o.label = functionLabel(name) + QLatin1Char('(') + text.label + QLatin1Char(')');
            return o;
        }
        const Operand arg = operand(n.children[0]);
        o.label = functionLabel(name) + QLatin1Char('(') + arg.label + QLatin1Char(')');
        if (name == QLatin1String("year") || name == QLatin1String("month") || name == QLatin1String("day")) {
            if (arg.cls != Cls::Date)
                fail(QStringLiteral("%1 holds %2 and has no %3").arg(arg.label, className(arg.cls), name));
            // Dates are ISO text on every engine: each part stands where it is written.
            const int at = name == QLatin1String("year") ? 1 : (name == QLatin1String("month") ? 6 : 9);
            o.sql = QStringLiteral("CAST(NULLIF(SUBSTR(%1, %2, %3), '') AS INTEGER)")
                        .arg(sqlOf(arg))
                        .arg(at)
                        .arg(at == 1 ? 4 : 2);
            o.cls = Cls::Number;
            return o;
        }
        // ToText
        std::vector<Value> form{Value::number(0)};
        // form already holds one element, so each argument keeps the index it has among the
        // children.
        for (size_t i = 1; i < n.children.size(); ++i)
            form.push_back(fixedArgument(name, n.children[i]));
        // Decimals and separators make sense for a number only. This check has to wait until the
        // argument's class is known.
        if (arg.cls != Cls::Number && n.children.size() > 1)
            fail(QStringLiteral("ToText of %1 takes no further arguments").arg(arg.label));
        const QString v = sqlOf(arg);
        switch (arg.cls) {
        case Cls::Text:
            o.sql = v;
            break;
        case Cls::Date:
            // '2024-03-15' reads as 03/15/2024. Joining with || gives Null when the date is Null.
            o.sql = QStringLiteral("(SUBSTR(%1, 6, 2) || '/' || SUBSTR(%1, 9, 2) || '/' || SUBSTR(%1, 1, 4))")
                        .arg(v);
            break;
        case Cls::Boolean:
            // Null is tested first; otherwise it would fall through to ELSE and read as False.
            o.sql =
                QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN 'True' ELSE 'False' END)")
                    .arg(v);
            break;
        case Cls::Number:
            o.sql = numberText(v, toTextForm(form));
            break;
        }
        return o;
    }

    // A number as ToText writes it: rounded half away from zero, the whole part grouped by three.
    QString numberText(const QString& v, const ToTextForm& f)
    {
        // Bound once and cast to text, so that the server knows the parameter's type.
        const QString sep = QStringLiteral("CAST(%1 AS TEXT)").arg(bind(textParam(f.thousands)));
        QString rounded, whole, fraction;
        if (m_onServer) {
            // 1234567.891 with 2 decimals: rounded is 1234567.89, whole becomes '1,234,567' with
            // each comma replaced by the wanted separator, and fraction is the last two
            // characters, '89'. The cast to NUMERIC matters, because a numeric rounded to 2 places
            // keeps exactly 2 digits in its text, which RIGHT relies on.
            rounded = QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)").arg(v).arg(f.decimals);
            whole = QStringLiteral("REPLACE(TO_CHAR(TRUNC(ABS(%1)), 'FM999,999,999,999,999,990'), ',', %2)")
                        .arg(rounded, sep);
            if (f.decimals > 0)
                fraction = QStringLiteral("RIGHT(CAST(ABS(%1) AS TEXT), %2)").arg(rounded).arg(f.decimals);
        } else {
            // Adding 0.0 turns a negative zero into zero.
            rounded = QStringLiteral("(ROUND(%1, %2) + 0.0)").arg(v).arg(f.decimals);
            // The cast cuts off the decimals, which is right because rounding has already
            // happened: 2.999 with 2 decimals is 3.0 by now and gives '3'.
            whole =
                QStringLiteral("REPLACE(PRINTF('%,d', CAST(ABS(%1) AS INTEGER)), ',', %2)").arg(rounded, sep);
            if (f.decimals > 0)
                fraction =
                    QStringLiteral("SUBSTR(PRINTF('%.%2f', ABS(%1)), -%2)").arg(rounded).arg(f.decimals);
        }
        // The sign is taken from the rounded number because whole and fraction are built from its
        // absolute value. So -0.25 with 1 decimal gives '-', '0' and '3', read as -0.3, while
        // -0.001 rounds to zero and gets no minus.
        QString text = QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END) || %2").arg(rounded, whole);
        // Without decimals there is neither a point nor a parameter for it.
        if (!fraction.isEmpty())
            text += QStringLiteral(" || CAST(%1 AS TEXT) || %2").arg(bind(textParam(f.point)), fraction);
        // Tests the original value, since the sign's CASE would turn a Null into an empty text.
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 END)").arg(v, text);
    }

    // Any number but zero is true and Null is false, so NOT around it gives true for a Null field
    // instead of leaving the row undecided.
    QString truth(const Operand& o) { return QStringLiteral("COALESCE(%1, 0) <> 0").arg(o.sql); }

    // Written as a comparison because not every engine accepts a bare true or false in a WHERE
    // clause.
    QString constant(bool b) { return b ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0"); }

    // Translates a node that has to be true or false. And and Or come back in parentheses from
    // chain, so they can be nested under any operator without changing precedence.
    QString condition(const Node& n)
    {
        switch (n.kind) {
        case Node::Kind::Or:
        case Node::Kind::And: {
            QStringList parts;
            parts.reserve(static_cast<qsizetype>(n.children.size()));
            for (const Node& c : n.children)
                parts << condition(c);
            return chain(std::move(parts),
                         n.kind == Node::Kind::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
        }
        case Node::Kind::Not: {
            const Node& c = n.children[0];
            const bool grouped = c.kind == Node::Kind::And || c.kind == Node::Kind::Or;
            // An and/or group brings its own parentheses; anything else needs them added so that
            // NOT covers the whole expression.
            return grouped ? QStringLiteral("NOT ") + condition(c)
                           : QStringLiteral("NOT (%1)").arg(condition(c));
        }
        case Node::Kind::Compare:
            return compare(n.op, operand(n.children[0]), operand(n.children[1]));
        case Node::Kind::In: {
            const Operand left = operand(n.children[0]);
            // An empty list matches no row. The left side is translated before this, so an unknown
            // field is still reported.
            if (n.children.size() == 1) return constant(false);
            if (auto list = valueList(left, n)) return *list;
            QStringList parts;
            // The fallback: one = comparison for each value, joined by OR, each with the type
            // checks and date handling of compare.
            for (size_t i = 1; i < n.children.size(); ++i)
                parts << compare(QStringLiteral("="), left, operand(n.children[i]));
            return chain(std::move(parts), QStringLiteral(" OR "));
        }
        case Node::Kind::IsNull:
            // Uses the operand's SQL directly, which is filled only for values read from the row.
            return operand(n.children[0]).sql + QStringLiteral(" IS NULL");
        case Node::Kind::Field:
        case Node::Kind::Literal:
        case Node::Kind::FormulaRef:
        case Node::Kind::MakeDate:
        case Node::Kind::DatePart:
        case Node::Kind::Call: {
            const Operand o = operand(n);
            // A value standing alone is a truth test. A number field passes as well as a
            // true/false one, but a constant has to be a real boolean: a lone 1 is refused.
            if (o.isField) {
                if (o.cls != Cls::Boolean && o.cls != Cls::Number)
                    fail(QStringLiteral("%1 holds %2 and cannot stand alone as a condition")
                             .arg(o.label, className(o.cls)));
                return truth(o);
            }
            if (o.cls != Cls::Boolean) fail(QStringLiteral("%1 is not a condition").arg(o.label));
            return constant(o.value.value.toBool());
        }
        }
        return {};
    }

    // A chain of one operator. SQLite makes a chain a tree as deep as the chain is long and refuses
    // one deeper than 1000; groups of at most 16 keep any chain a few levels deep, on every engine.
    static QString chain(QStringList parts, const QString& op)
    {
        constexpr qsizetype Group = 16;
        // Each pass joins neighbours in groups of 16: 1000 parts become 63 groups, then 4, which
        // the final join takes. Order is kept, and since all groups share one operator the result
        // is the same as for the flat chain.
        while (parts.size() > Group) {
            QStringList groups;
            for (qsizetype i = 0; i < parts.size(); i += Group)
                groups << QLatin1Char('(') + parts.mid(i, Group).join(op) + QLatin1Char(')');
            parts = std::move(groups);
        }
        return QLatin1Char('(') + parts.join(op) + QLatin1Char(')');
    }

    // field in [values] as one parameter, a JSON array, whatever the number of values: a text,
    // number or date field against values of its own kind. nullopt for any other list (a true/false
    // field, a field among the values, values of another kind), which is compared value by value.
    std::optional<QString> valueList(const Operand& left, const Node& in)
    {
        if (!left.isField || left.cls == Cls::Boolean) return std::nullopt;
        QJsonArray values;
        for (size_t i = 1; i < in.children.size(); ++i) {
            const Node& c = in.children[i];
            // Other kinds, such as a function call, go to the value-by-value fallback even when
            // they are constant.
            if (c.kind != Node::Kind::Literal && c.kind != Node::Kind::FormulaRef &&
                c.kind != Node::Kind::MakeDate)
                return std::nullopt;
            // Nothing has been bound up to this point, so giving up here leaves no stray parameter
            // behind for the fallback.
            const Operand v = operand(c);
            if (v.isField || v.cls != left.cls) return std::nullopt;
            values.append(QJsonValue::fromVariant(param(v.value)));
        }
        // A Date() stands for the whole day, whatever time the field keeps.
        const QString field =
            left.cls == Cls::Date ? QStringLiteral("SUBSTR(%1, 1, 10)").arg(left.sql) : left.sql;
        // Dates go in as ISO text, for example ["2024-03-15","2024-04-01"], which matches the ten
        // characters cut from the field above.
        const QString list = bind(QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)));
        return QStringLiteral("%1 IN (%2)").arg(field, listRows(list, m_onServer, left.cls == Cls::Number));
    }

    // Takes its arguments by value because it rewrites them: sides are swapped, and a text may
    // become a date. The order of steps matters: swap first so that a lone field is on the left,
    // then convert the date text, then check the classes.
    QString compare(QString op, Operand left, Operand right)
    {
        if (!left.isField && right.isField) {
            std::swap(left, right);
            op = flipped(op);
        }
        const bool equality = op == QLatin1String("=") || op == QLatin1String("<>");
        const QString sqlOp = op;
        // A date field against 'yyyy/mm/dd' text: that date (" 99:99:99:99" after it: the day's end).
        bool dayEnd = false;
        // Has to run before the class check, which would otherwise refuse the text against a date
        // field.
        if (left.isField && left.cls == Cls::Date && !right.isField && right.cls == Cls::Text)
            if (const auto d = slashedDate(right.value.value.toString(), dayEnd)) {
                right.value = Value::date(*d);
                right.cls = Cls::Date;
            }
        const bool numberLike = (left.cls == Cls::Number || left.cls == Cls::Boolean) &&
                                (right.cls == Cls::Number || right.cls == Cls::Boolean);
        if (left.cls != right.cls && !numberLike)
            fail(QStringLiteral("%1 holds %2 and cannot be compared with %3")
                     .arg(left.label, className(left.cls), right.label));
        if (!right.isField && right.cls == Cls::Boolean) {
            // Against true or false a field is a truth test, whatever number it stores for true.
            if (!equality) fail(QStringLiteral("true/false values can only be compared with = or <>"));
            // True when the comparison asks for a true field: = true and <> false give true, =
            // false and <> true give false.
            const bool want = right.value.value.toBool() == (op == QLatin1String("="));
            if (!left.isField) {
                const bool truthOfLeft =
                    left.cls == Cls::Boolean ? left.value.value.toBool() : left.value.value.toDouble() != 0;
                return constant(truthOfLeft == want);
            }
            // A Null field counts as false, so it is found by = false and by <> true.
            return want ? truth(left) : QStringLiteral("COALESCE(%1, 0) = 0").arg(left.sql);
        }
        // Both sides are SQL of the row, compared as stored; a Null on either side leaves the row
        // out.
        if (left.isField && right.isField) return QStringLiteral("%1 %2 %3").arg(left.sql, sqlOp, right.sql);
        if (!left.isField) {
            // Two constants: compared by the database like any other values.
            return QStringLiteral("%1 %2 %3").arg(bind(param(left.value)), sqlOp, bind(param(right.value)));
        }
        if (left.cls == Cls::Date) {
            // A Date() stands for the whole day, whatever time the field keeps.
            const QDate d = right.value.value.toDate();
            // The day as a range open at its end: for 2024-03-15 from is '2024-03-15' and to is
            // '2024-03-16'. A stored '2024-03-15 14:30:00' sorts between them, so it belongs to
            // the day.
            const QString from = isoDate(d), to = isoDate(d.addDays(1));
            if (dayEnd) {
                // A point after every time of the day, which no stored value equals.
                if (op == QLatin1String("=")) return constant(false);
                if (op == QLatin1String("<>")) return QStringLiteral("%1 IS NOT NULL").arg(left.sql);
                // < and <= mean the same at the day's end, as do > and >=. '2024/03/15
                // 99:99:99:99' therefore becomes < '2024-03-16' or >= '2024-03-16'.
                const bool below = op == QLatin1String("<") || op == QLatin1String("<=");
                return QStringLiteral("%1 %2 %3")
                    .arg(left.sql, below ? QStringLiteral("<") : QStringLiteral(">="), bind(to));
            }
            if (op == QLatin1String("="))
                return QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(left.sql, bind(from), bind(to));
            // For a Null date the inner test is Null and so is its NOT, so rows without a date are
            // left out here too.
            if (op == QLatin1String("<>"))
                return QStringLiteral("NOT (%1 >= %2 AND %1 < %3)").arg(left.sql, bind(from), bind(to));
            if (op == QLatin1String("<")) return QStringLiteral("%1 < %2").arg(left.sql, bind(from));
            // <= takes in the whole day and > starts after it, so both use the next day as their
            // bound, while < and >= use the day itself.
            if (op == QLatin1String("<=")) return QStringLiteral("%1 < %2").arg(left.sql, bind(to));
            if (op == QLatin1String(">")) return QStringLiteral("%1 >= %2").arg(left.sql, bind(to));
            return QStringLiteral("%1 >= %2").arg(left.sql, bind(from));
        }
        return QStringLiteral("%1 %2 %3").arg(left.sql, sqlOp, bind(param(right.value)));
    }

    // The form in which a constant is bound: dates as ISO text, true as -1 and false as 0.
    // valueList puts the same forms into its JSON array.
    static QVariant param(const Value& v)
    {
        switch (v.type) {
        case ValueType::Text:
            return v.value.toString();
        case ValueType::Number:
            return numberParam(v.value.toDouble());
        case ValueType::Date:
            return isoDate(v.value.toDate());
        case ValueType::Boolean:
            return v.value.toBool() ? -1 : 0;
        }
        return {};
    }

    const FieldResolver& m_resolve;
    const FormulaValues& m_formulas;
    const RowFormulas& m_rows;
    QString m_prefix;
    bool m_onServer = false;
    db::Params m_params;
};

} // namespace

// Translates the stored tree anew on each call, so the same formula can be used with other values,
// another prefix or another engine.
SqlFilter Formula::toSql(const FieldResolver& resolve, const FormulaValues& formulas,
                         const QString& paramPrefix, bool onServer, const RowFormulas& rows) const
{
    // An empty formula gives empty SQL, which the caller has to take as no condition at all.
    if (!m_root) return {};
    try {
        return Compiler(resolve, formulas, rows, paramPrefix, onServer).compile(*m_root);
    } catch (const Error& e) {
        // Errors thrown further down, by the resolver as well, describe only the detail; the whole
        // formula is known here, so it is added here.
        throw formulaError(m_text, e.description());
    }
}

} // namespace kx::report
