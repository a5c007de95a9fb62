#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace kx::db
{

// A text's UTF-8 as the engine holds it, read back exactly: Qt's own decoding takes a leading U+FEFF
// for a byte order mark and drops it, so a name pasted from a file that began with one would read one
// character short on screen, in reports and in every file written from it. Only such a text pays for
// a decoder of its own.
inline QString storedText(QByteArrayView utf8)
{
    if (utf8.size() >= 3 && utf8[0] == '\xef' && utf8[1] == '\xbb' && utf8[2] == '\xbf')
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(utf8);
    return QString::fromUtf8(utf8);
}

// Whether a text holds what the engines would not keep alike: U+0000, at which a server's text ends
// and which SQLite keeps, or half of a surrogate pair, which each engine's conversion to UTF-8 writes
// as a character of its own choosing.
inline bool unstorableIn(const QChar* text, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u == 0) return true;
        if (u < 0xd800 || u > 0xdfff) continue;
        if (u <= 0xdbff && i + 1 < n && text[i + 1].unicode() >= 0xdc00 && text[i + 1].unicode() <= 0xdfff) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}
inline bool unstorableIn(const QString& text)
{
    return unstorableIn(text.unicode(), text.size());
}

// The text both engines store for one that holds such characters: U+0000 left out, half of a pair
// the replacement character U+FFFD. Where the text came into the program (another program's
// catalogue), whoever reads it tells which values were changed so.
inline QString storableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u == 0) continue;
        if (u >= 0xd800 && u <= 0xdfff) {
            if (u <= 0xdbff && i + 1 < n && text[i + 1].unicode() >= 0xdc00 &&
                text[i + 1].unicode() <= 0xdfff) {
                out += text[i];
                out += text[++i];
            } else {
                out += QChar(QChar::ReplacementCharacter);
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace kx::db
