#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

// A worksheet cell's formula language, in place of the spreadsheet the price formulas were written
// for: numbers, + - * / ^ and the postfix %, parentheses, the comparisons = <> < > <= >= (giving TRUE
// or FALSE), TRUE and FALSE, and the functions ROUND, ROUNDUP, ROUNDDOWN, INT, TRUNC, ABS, MIN, MAX,
// SUM, AVERAGE, IF, AND, OR, NOT, CEILING, FLOOR, MROUND, MOD, SIGN, SQRT and POWER. Values and error
// values are the spreadsheet's: arithmetic in double, a negation binding tighter than ^ (-2^2 is 4),
// errors passed on from the first operand that has one, and the rounding functions working on the
// number's 15 significant digits, so ROUND(1.005,2) is 1.01 as a person reading the number expects.
// CEILING, FLOOR, MROUND and MOD count the steps on 15 digits too; where the count needs more, they
// give the exact result or #NUM!, never a rounded one.
// There is no text, no cell reference and no defined name: a name that is not a function reads as
// #NAME?, as an undefined name does in a new workbook.
namespace kx::sheet
{

// Failure number of a formula the spreadsheet refuses to take (its automation's number for it).
constexpr int FormulaRejected = 1004;

enum class ErrorValue : std::uint8_t { Div0, Value, Name, Num };
QString errorText(ErrorValue error); // "#DIV/0!", "#VALUE!", "#NAME?", "#NUM!"

struct Value {
    enum class Type : std::uint8_t { Number, Boolean, Error };
    Type type = Type::Number;
    ErrorValue error = ErrorValue::Value;
    double number = 0; // a boolean holds 1 or 0

    static Value of(double d) { return Value{Type::Number, ErrorValue::Value, d}; }
    static Value boolean(bool b) { return Value{Type::Boolean, ErrorValue::Value, b ? 1.0 : 0.0}; }
    static Value failed(ErrorValue e) { return Value{Type::Error, e, 0}; }

    bool isNumber() const { return type == Type::Number; }
    bool isError() const { return type == Type::Error; }
    // As the cell shows it: the number to 15 significant digits, TRUE/FALSE, or the error value.
    QString text() const;
};

// A formula parsed once and evaluated any number of times. Names listed as variables at parsing
// are inputs whose values are given, by position, at evaluation.
class Formula
{
public:
    // `text` is what follows the "=" in the cell. Throws kx::Error FormulaRejected, with a description
    // of what is wrong, when the spreadsheet would not take the formula (a syntax error, a known
    // function with too few or too many arguments, a number it cannot hold).
    static Formula parse(QStringView text, const QStringList& variables = {});
    Value evaluate(std::span<const double> values = {}) const;

    // True when every occurrence of a variable's name in the text that is a whole word (no letter,
    // digit or underscore right before or after it), in any letter case, is that variable standing
    // alone as an operand: then writing numbers into the text in place of those words gives this very
    // formula, with the numbers as the variables.
    bool namesStandAlone() const { return m_namesStandAlone; }

private:
    struct Node {
        enum class Kind : std::uint8_t {
            Number,
            Boolean,
            Variable,
            Name,
            Missing,
            Negate,
            Percent,
            Binary,
            Call
        };
        Kind kind = Kind::Number;
        std::uint8_t op = 0; // the operator of Binary, the function of Call
        std::int32_t a = -1; // operand; Call: first argument in m_args; Variable: its position
        std::int32_t b = -1; // second operand; Call: argument count
        double number = 0;   // Number and Boolean
    };
    struct Parser;
    class Evaluator;
    std::vector<Node> m_nodes;
    std::vector<std::int32_t> m_args;
    std::int32_t m_root = -1;
    bool m_namesStandAlone = false;
};

// Parses and evaluates in one step; throws as Formula::parse does.
Value evaluate(QStringView text);

// The spreadsheet object a screen holds while it prices by formula. Formulas it is asked for with
// variables are kept by text, so a formula used for every item of a list is parsed only once.
class Sheet
{
public:
    Value evaluate(QStringView text) const { return sheet::evaluate(text); }
    // The formula parsed with these variables; a rejection is remembered and thrown again.
    std::shared_ptr<const Formula> formula(const QString& text, const QStringList& variables);

private:
    struct Entry {
        QStringList variables;
        std::shared_ptr<const Formula> formula;
        int errorNumber = 0;
        QString errorDescription;
    };
    std::unordered_map<QString, std::vector<Entry>> m_cache;
};

} // namespace kx::sheet
