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

} // namespace kx::db
