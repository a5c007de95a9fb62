#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kx::report {

// Values of the formula language.
enum class ValueType { Text, Number, Date, Boolean };

struct Value {
    ValueType type = ValueType::Text;
    QVariant value; // QString, double, QDate or bool

    static Value text(const QString& s) { return {ValueType::Text, s}; }
    static Value number(double d) { return {ValueType::Number, d}; }
    static Value date(const QDate& d) { return {ValueType::Date, d}; }
    static Value boolean(bool b) { return {ValueType::Boolean, b}; }
    // How the value reads in a page header or label: numbers without needless decimals.
    QString display() const;
};

// Named formula values by name, names compared without regard to case.
struct NameLess {
    bool operator()(const QString& a, const QString& b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};
using FormulaValues = std::map<QString, Value, NameLess>;

// What a report reads of a field over the rows it sums up: the value itself, or, in a report that
// sums rows up (see Definition), the sum, count, least or greatest value of each set of rows.
enum class Aggregate { None, Sum, Count, Min, Max };
// "Sum", "Count", "Min", "Max"; empty for None.
QString aggregateName(Aggregate a);

// A field as a formula writes it: {Table.Field}, or Sum({Table.Field}) and the like in a report's
// columns, computed formulas and sorts.
struct FieldRef {
    QString table;
    QString field;
    Aggregate aggregate = Aggregate::None;
    QString text() const;
};

// Reads "{Table.Field}", or "Sum({Table.Field})", "Count(...)", "Min(...)", "Max(...)"; nullopt for any
// other text.
std::optional<FieldRef> parseFieldRef(const QString& text);

// A named formula as the windows hand it over: name, "=", and a value, which is a text in single or
// double quotes (the quote doubled inside), a number, true/false or Date(y,m,d). An empty or blank
// text is an unused slot (nullopt). 20515, naming the text, when it cannot be read.
struct NamedFormula {
    QString name;
    Value value;
};
std::optional<NamedFormula> parseNamedFormula(const QString& text);

// A sort field as the windows hand it over: "+{table.field}" ascending, "-{table.field}" descending.
// A report's own sorts may also name a summed field (-Sum({table.field})) or a computed formula
// (-{@profit}). An empty text is an unused slot (nullopt); 20515 when it cannot be read.
struct SortField {
    FieldRef field;
    QString formula; // a computed formula's name; field is then unused
    bool descending = false;
};
std::optional<SortField> parseSortField(const QString& text);

// A parsed selection formula. A chain of one operator (a and b and c) is one Or or And node with every
// operand a child, however long it is.
struct Node {
    // MakeDate: Date(y, m, d) with a named formula for one of its parts; children are the three parts.
    // DatePart: Year({t.f}) or Month({t.f}) of a date field, the field its one child, name "year" or
    // "month".
    // Call: one of the functions of text, numbers and dates (Left, Right, Mid, ToText, Trim, Len,
    // Uppercase, Year, Month, Day, IIF), name in lower case, children its arguments.
    enum class Kind {
        Or,
        And,
        Not,
        Compare,
        In,
        IsNull,
        Field,
        Literal,
        FormulaRef,
        MakeDate,
        DatePart,
        Call
    };
    Kind kind = Kind::Literal;
    QString op; // Compare: = <> < > <= >=
    std::vector<Node> children;
    FieldRef field; // Field
    bool upper = false; // Field: read through Uppercase(), in capitals
    Value literal;  // Literal
    QString name;   // FormulaRef: the name after "@"; DatePart: the part; Call: the function
};

// Formulas a report definition works out for each row in the database, by name: a field, or the year
// or month of a date field. A selection names them like named formulas ({@iYear}=2024); a named
// formula of the same name, handed over by the program, takes their place.
using RowFormulas = std::map<QString, Node, NameLess>;
// Reads one: {table.field}, Year({table.field}) or Month({table.field}). 20515 for anything else.
Node parseRowFormula(const QString& text);

// A field resolved against the database: the names as the database spells them and the type.
struct ResolvedField {
    QString table;
    QString field;
    db::FieldType type = db::FieldType::Text; // of the value read: a count is a Long
    Aggregate aggregate = Aggregate::None;
};
// Looks a field up; throws kx::Error with a description of what is wrong when there is no such field.
using FieldResolver = std::function<ResolvedField(const FieldRef&)>;

// A filter for a WHERE clause: SQL text in which every value is a bound parameter.
struct SqlFilter {
    QString sql; // empty: every row
    db::Params params;
};

class Formula
{
public:
    // Parses a selection formula: {table.field} and {@formula} references, = <> < > <= >=, and, or,
    // not, parentheses, numbers, 'text' and "text", Date(yyyy,mm,dd) (each part a whole number or a
    // named formula holding one), true/false, isnull({t.f}), Year({t.f}) and Month({t.f}),
    // in [a, b, ...], a field standing alone as a true/false test, and the functions Left(text, n),
    // Right(text, n), Mid(text, start[, n]), ToText(value[, decimals[, thousands separator[, decimal
    // separator]]]), Trim(text), Len(text), Uppercase(text), Year(date), Month(date), Day(date) and
    // IIF(condition, value, value) over fields and values alike. Words are read without regard to
    // case; a function the language does not know fails with 20515 naming it. 20515, naming the formula, when
    // it cannot be read, also when more than 20 parentheses and nots stand inside one another. An empty
    // formula selects every row.
    static Formula parse(const QString& text);

    bool isEmpty() const { return !m_root.has_value(); }
    const QString& text() const { return m_text; }
    const Node* root() const { return m_root ? &*m_root : nullptr; }
    std::vector<FieldRef> fields() const;

    // The formula as a filter: field names come from the resolver (so only real names of the database
    // reach the SQL), every value is bound; the values of an in [...] list are bound as one parameter,
    // however many they are. Comparisons are checked for type: a number field against a text, say,
    // fails with 20515 as the report engine did. Parameters are named ":<prefix><n>". onServer: the
    // SQL is for a database server rather than SQLite.
    SqlFilter toSql(const FieldResolver& resolve, const FormulaValues& formulas,
                    const QString& paramPrefix = QStringLiteral("s"), bool onServer = false,
                    const RowFormulas& rows = {}) const;

    // The value of a formula that names no fields (such as "{@summary} = 1"). 20515 otherwise.
    bool evaluate(const FormulaValues& formulas) const;

private:
    QString m_text;
    std::optional<Node> m_root;
};

} // namespace kx::report
