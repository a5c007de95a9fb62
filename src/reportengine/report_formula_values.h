#pragma once

#include "platform/error.h"
#include "reportengine/report_formula.h"

#include <vector>

// What the reading, the evaluation and the SQL translation of formulas share: the failure of a formula,
// the kinds of values compared, and the values worked out before the rows are read.
namespace kx::report::detail {

// 20515 naming the formula and what is wrong with it.
Error formulaError(const QString& formula, const QString& what);

// The kinds of values a comparison holds apart.
enum class Cls { Text, Number, Date, Boolean };
Cls classOf(ValueType t);
// "text", "numbers", "dates", "true/false values", for messages.
QString className(Cls c);
// A value as a formula would write it ('text', 12.5, Date(2024,1,31), true).
QString literalText(const Value& v);

// Date(y, m, d) whose parts name formulas, once the formulas' values are known.
Value madeDate(const Node& n, const FormulaValues& formulas);

// A function's name as the language spells it (ToText for "totext"), for messages.
QString functionLabel(const QString& name);
// A count or a position given to a text function: a whole number of least or more.
int wholeArgument(const QString& function, const Value& v, int least);
QString textArgument(const QString& function, const Value& v);
struct ToTextForm {
    int decimals = 2;
    QString thousands = QStringLiteral(",");
    QString point = QStringLiteral(".");
};
// The decimals and separators of ToText(number, ...) from its arguments after the first.
ToTextForm toTextForm(const std::vector<Value>& args);
// A function of values known before the rows are read (IIF is worked out by its callers).
Value callValue(const QString& name, const std::vector<Value>& a);

// The value of a part of a formula that names no field; 20515 when it does.
Value constantValue(const Node& n, const FormulaValues& formulas);
// A condition that names no field, true or false.
bool evaluateNode(const Node& n, const FormulaValues& formulas);

} // namespace kx::report::detail
