/*
 * Translates a search text, character by character, into a LIKE string and an anchored regular
 * expression that grow in step, so the database can narrow the rows and the expression settle
 * them.
 */
#include "common/wildcards.h"

namespace kx::common
{

WildcardPattern wildcardPattern(const QString& text)
{
    WildcardPattern p;
    QString regex;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '?':
            p.like += QLatin1Char('_');
            regex += QLatin1Char('.');
            break;
        case '*':
            p.like += QLatin1Char('%');
            regex += QStringLiteral(".*");
            break;
        // "A7#" becomes LIKE "A7_" and expression "A7[0-9]": a row "A7B" passes the first and
        // fails the second.
        case '#':
            p.like += QLatin1Char('_');
            regex += QStringLiteral("[0-9]");
            p.needsCheck = true;
            break;
        case '%':
        case '_':
        case '\\':
            p.like += QLatin1Char('\\');
            p.like += c;
            regex += QRegularExpression::escape(QString(c));
            break;
        default:
            p.like += c;
            regex += QRegularExpression::escape(QString(c));
        }
    }
    // Anchored because LIKE also compares the whole text; the dot must take line breaks, as "_"
    // and "%" do.
    p.exact = QRegularExpression(QRegularExpression::anchoredPattern(regex),
                                 QRegularExpression::CaseInsensitiveOption |
                                     QRegularExpression::DotMatchesEverythingOption);
    return p;
}

bool hasWildcards(const QString& text)
{
    return text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('*')) ||
           text.contains(QLatin1Char('#'));
}

} // namespace kx::common
