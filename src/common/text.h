#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Small stateless helpers that turn field values (which may be null) into screen text, fixed-width
// and delimited export fields and SQL literals, filter keys of numeric entry fields and test the
// check digit of item numbers. Export layouts of other areas are defined in terms of them, so
// their results must not drift. "Blank" means the space character only. The shared `toLong` with
// 0 for null lives in convert.h as toLong(value, 0).
namespace kx::common
{

// Removes leading and trailing spaces; tabs and line ends stay.
QString trimBlanks(const QString& text);

// The key itself for "0" to "9", backspace (8) and "." (46); otherwise 0, which discards the key.
// The window's key handler beeps when a non-zero key comes back as 0.
int numericKeyFilter(int keyCode);

// Null gives one blank, any other value its trimmed text; blanks are added up to the width.
// Never shortens.
QString padRight(const QVariant& value, int width);
QString padLeft(const QVariant& value, int width);
// The same for fields that must keep their columns: a text as wide as the width or wider (as it
// stands, before trimming) keeps its first `width` characters instead.
QString cutPadRight(const QVariant& value, int width);
QString cutPadLeft(const QVariant& value, int width);

// Zeros on the left up to the width; a negative number gets "-" in place of the first zero (-42 in
// width 6 gives -00042). Null or empty text counts as 0; a non-numeric text is padded as it is; a
// value already as wide as the width or wider is returned whole. Throws kx::Error 6 (Overflow) when
// a negative number has no room for its sign, rather than dropping it.
QString zeroPadLeft(const QVariant& value, int width);

// Null or empty text gives " "; anything else comes back unchanged.
QVariant blankIfEmpty(const QVariant& value);
// Null or text with nothing but blanks gives "*"; anything else comes back unchanged.
QVariant starIfBlank(const QVariant& value);
// The whole number 0 for null or a value that is not numeric; otherwise the value unchanged.
QVariant zeroIfNull(const QVariant& value);
// The value trimmed, as text, with its first "-" removed; null stays null.
QVariant removeFirstDash(const QVariant& value);

// A zero-padded amount in hundredths ("000001234") as decimal text of the same width ("000012.34"):
// the leading padding character gives way to the point. Throws kx::Error 6 (Overflow) when that
// character is not a padding zero (the amount needs the whole width) or the text is too short to
// hold a point and two decimals, so no digit is ever lost.
QString impliedDecimal(const QString& text);

// The item-number check digit: a Luhn test over the first six characters, a missing position or a
// non-digit counting 0. Null and empty item numbers are not valid.
bool isMod10Valid(const QVariant& itemNumber);

QString stripApostrophes(const QString& text);
QString digitsOnly(const QString& text);
// The text before the first carriage return; null gives "".
QString cutAtCarriageReturn(const QVariant& value);
QString commaToDot(const QString& text);
// Every "&" becomes "And" (A&B gives AAndB); null gives "".
QString ampersandToAnd(const QVariant& value);
// Every apostrophe doubled, for the few texts that are still SQL text themselves (saved selection
// patterns); values that go to the database are bound parameters, never quoted with this.
QString sqlQuote(const QVariant& value);
// True when every character is "0" to "9"; also for empty text.
bool isAllDigits(const QString& text);

// A telephone number as typed, made to fit a field of `size` characters without losing a digit: kept
// as typed when it fits (and, with `digitsOnly`, holds nothing but digits), otherwise its digits alone,
// so "(518) 555-0142" fits twelve characters as 5185550142. nullopt when even the digits do not fit.
std::optional<QString> fittedPhone(const QString& typed, int size, bool digitsOnly);

} // namespace kx::common
