/*
 * Maps a requested font name to one of three Liberation families by looking for known words in it.
 * The name is first sorted into a kind, the kind picks the family, and a check remembered for the
 * life of the process decides whether that family can be used or the requested name is kept.
 */
#include "platform/print/print_fonts.h"

#include <QFontInfo>
#include <QHash>
#include <QMutex>

namespace kx::print
{

namespace
{

// The order of the tests decides names that fit several kinds: "Lucida Sans Typewriter" is Mono
// because the mono words come first, and "MS Sans Serif" never reaches the serif words.
FontKind kindOf(const QString& name, FontKind fallback)
{
    // Collapses runs of blanks, so "Lucida  Console" still matches its two-word entry.
    const QString n = name.simplified().toLower();
    if (n.isEmpty()) return fallback;
    static const char* const mono[] = {"courier",  "mono",       "lucida console", "terminal",     "consolas",
                                       "fixedsys", "typewriter", "line printer",   "letter gothic"};
    for (const char* word : mono)
        if (n.contains(QLatin1String(word))) return FontKind::Mono;
    // "MS Sans Serif" is a sans face whatever the rest of its name says.
    if (n.contains(QLatin1String("sans"))) return FontKind::Sans;
    static const char* const serif[] = {"times",   "roman",      "serif",      "garamond",
                                        "georgia", "palatino",   "cambria",    "bookman",
                                        "antiqua", "schoolbook", "baskerville"};
    for (const char* word : serif)
        if (n.contains(QLatin1String(word))) return FontKind::Serif;
    static const char* const sans[] = {"helvetica", "arial",    "tahoma",    "verdana", "calibri", "segoe",
                                       "univers",   "frutiger", "trebuchet", "system",  "geneva"};
    for (const char* word : sans)
        if (n.contains(QLatin1String(word))) return FontKind::Sans;
    return fallback;
}

// Whether the family resolves to itself; asked once per family.
bool installed(const QString& family)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    // Held during the font query as well, so threads asking together cause one query. A family
    // installed later is not noticed until the program restarts.
    const QMutexLocker lock(&mutex);
    const auto it = known.constFind(family);
    if (it != known.constEnd()) return *it;
    QFont font;
    font.setFamilies({family});
    // QFontInfo names the family really used; a substituted font gives a different name and so
    // false.
    return *known.insert(family, QFontInfo(font).family() == family);
}

} // namespace

QString printFamily(const QString& name, FontKind fallback)
{
    switch (kindOf(name, fallback)) {
    case FontKind::Mono:
        return QStringLiteral("Liberation Mono");
    case FontKind::Serif:
        return QStringLiteral("Liberation Serif");
    case FontKind::Sans:
        break;
    }
    return QStringLiteral("Liberation Sans");
}

QFont printFont(const QString& name, FontKind fallback)
{
    const QString family = printFamily(name, fallback);
    if (!installed(family)) return QFont(name);
    QFont font;
    font.setFamilies({family});
    return font;
}

} // namespace kx::print
