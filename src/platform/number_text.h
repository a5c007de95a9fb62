#pragma once

#include <QStringView>
#include <optional>

namespace kx
{

// How a text reads as a number. The shared numeric test: blanks (spaces only) around, an optional
// sign, digits with at most one decimal point ".", an optional exponent ("1E3"). With
// `thousandsSeparators` "," is also taken between digits before the point ("1,234.5"), as the
// platform's own test took it for the option rows.
// nullopt when the text is no number. A text that spells a number no double can hold gives a value
// that is not finite: infinite for one beyond the range ("1E400", "-1e999") and for "Inf" or
// "Infinity", NaN for "NaN" (any letter case, with a sign and blanks around). Callers that want only
// numbers they can use test the result with std::isfinite.
std::optional<double> readNumber(QStringView text, bool thousandsSeparators = false);

} // namespace kx
