#pragma once

#include <QRegularExpression>
#include <QString>

namespace kx::common
{

// A search text with the wildcards the search windows offer: "?" any one character, "*" any run of
// characters (none too), "#" one digit; every other character stands for itself, letter case aside.
// `like` is the same pattern for the database's LIKE with "\" as escape character ("%", "_" and "\"
// of the text escaped), where "#" can only be any one character: a row the database returns is
// confirmed with matches(), which checks the digits.
struct WildcardPattern {
    QString like;
    QRegularExpression exact;
    bool needsCheck = false; // the text has a "#", so LIKE alone takes too much

    bool matches(const QString& text) const { return exact.match(text).hasMatch(); }
};
WildcardPattern wildcardPattern(const QString& text);

// True when the text has any of the three wildcards.
bool hasWildcards(const QString& text);

} // namespace kx::common
