#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The field readers of the import window: fixed columns cut from a line, and the value readers of
// text fields. A reader that cannot read its text says so in a warning and gives its stand-in value.
namespace kx::maintenance
{

// The fldLength characters of strData from the 1-based position fldStart; fewer when the line ends
// sooner, "" when fldStart lies beyond its end. Nothing is trimmed.
QString GetData(const QString& strData, int fldStart, int fldLength);

template <typename T> struct ReadValue {
    T value{};
    std::optional<QString> warning; // the text the user is told, when the field could not be read
};

// A number written with a leading, inner or trailing minus sign ("12.50-" is -12.5, "12-34" -1234);
// blanks around do not count. Anything else is 0 with "Invalid Data: ... - Set to 0"; reference names
// what the value belongs to in that warning.
ReadValue<double> MyDbl(const QString& text, const QString& reference);

// True for exactly "Y" or "y".
bool MyBool(const QString& text);

// A date written MMDDYY (month, day, and the last two characters as the year, 00-99 being
// 2000-2099). Anything else is `today` with "Invalid Date: ... Set to Today's Date"; strItem names the
// item in that warning.
ReadValue<QDate> myDate(const QString& strDate, const QString& strItem, const QDate& today);

} // namespace kx::maintenance
