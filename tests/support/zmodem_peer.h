#pragma once

#include "support/pty_peer.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <optional>

namespace kx::test
{

// The handheld terminal's side of ZMODEM, written from the protocol's public description, for tests
// that need a terminal saying exactly what a case calls for, right or wrong.
namespace zwire
{
enum : int {
    ZRQINIT = 0,
    ZRINIT = 1,
    ZACK = 3,
    ZFILE = 4,
    ZSKIP = 5,
    ZNAK = 6,
    ZFIN = 8,
    ZRPOS = 9,
    ZDATA = 10,
    ZEOF = 11,
    ZCAN = 16,
};
constexpr char kZdle = 0x18;
constexpr char kEndFrame = 'h';
constexpr char kGoOn = 'i';
constexpr char kGoOnAck = 'j';
constexpr char kEndFrameAck = 'k';

inline quint16 crc16(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= quint16(quint8(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16(crc << 1 ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

inline quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1 ^ 0xedb88320u) : crc >> 1;
    }
    return ~crc;
}

// CRC-32 low byte first, CRC-16 high byte first; `damaged` spoils it.
inline QByteArray check(const QByteArray& covered, bool long32, bool damaged = false)
{
    QByteArray c;
    if (long32) {
        const quint32 v = crc32(covered);
        for (int i = 0; i < 4; ++i)
            c += char(v >> (8 * i) & 0xff);
    } else {
        const quint16 v = crc16(covered);
        c += char(v >> 8);
        c += char(v & 0xff);
    }
    if (damaged) c[0] = char(c[0] ^ 0x01);
    return c;
}

inline QByteArray escaped(const QByteArray& bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        switch (quint8(c)) {
        case 0x10:
        case 0x11:
        case 0x13:
        case 0x18:
        case 0x90:
        case 0x91:
        case 0x93:
            out += kZdle;
            out += char(c ^ 0x40);
            break;
        default:
            out += c;
        }
    }
    return out;
}

inline QByteArray body(int type, quint32 value)
{
    QByteArray b(1, char(type));
    for (int i = 0; i < 4; ++i)
        b += char(value >> (8 * i) & 0xff);
    return b;
}

inline QByteArray hex(int type, quint32 value = 0, bool damaged = false)
{
    const QByteArray b = body(type, value);
    return "**\x18"
           "B" +
           (b + check(b, false, damaged)).toHex() + "\r\n\x11";
}

inline QByteArray binary(int type, quint32 value = 0, bool long32 = true, bool damaged = false)
{
    const QByteArray b = body(type, value);
    return QByteArray("*") + kZdle + (long32 ? 'C' : 'A') + escaped(b + check(b, long32, damaged));
}

inline QByteArray subpacket(const QByteArray& data, char end, bool long32 = true, bool damaged = false)
{
    return escaped(data) + kZdle + end + escaped(check(data + end, long32, damaged));
}

// A file offer: the name, then the length (none when negative) and the usual fields.
inline QByteArray offer(const QByteArray& name, qint64 length, bool long32 = true)
{
    QByteArray info = name + '\0';
    if (length >= 0)
        info += QByteArray::number(length) + " 14712345670 100644 0 1 " + QByteArray::number(length);
    return binary(ZFILE, 0, long32) + subpacket(info + '\0', kEndFrameAck, long32);
}

// A ZDATA frame at `from` carrying bytes [from, to) of the file in subpackets of `size`, the last
// ending the frame; `damageAt` spoils the check of the subpacket holding that byte.
inline QByteArray data(const QByteArray& file, qint64 from, qint64 to, bool long32 = true,
                       qint64 damageAt = -1, qint64 size = 1024)
{
    QByteArray out = binary(ZDATA, quint32(from), long32);
    for (qint64 at = from; at < to; at += size) {
        const qint64 n = qMin(size, to - at);
        out += subpacket(file.mid(at, n), at + n < to ? kGoOn : kEndFrame, long32,
                         damageAt >= at && damageAt < at + n);
    }
    return out;
}
} // namespace zwire

// The terminal on the master side of a pseudo-terminal: what it sends, and the receiver's headers it
// hears back, in order.
struct ZmodemPeer {
    PtyPeer& line;
    qsizetype cursor = 0;
    quint32 heard = 0; // the value of the last header awaited

    void send(const QByteArray& bytes) { line.send(bytes); }

    // Waits for the receiver to send a header of this type (with this value); whether it came.
    bool await(int type, std::optional<quint32> value = {}, int milliseconds = 5000)
    {
        bool found = false;
        waitUntil(
            [&] {
                const QByteArray got = line.received();
                for (;;) {
                    const qsizetype at = got.indexOf("**\x18"
                                                     "B",
                                                     cursor);
                    if (at < 0 || at + 4 + 14 > got.size()) return false;
                    cursor = at + 4 + 14;
                    const QByteArray b = QByteArray::fromHex(got.mid(at + 4, 14));
                    const quint32 v =
                        quint8(b[1]) | quint8(b[2]) << 8 | quint8(b[3]) << 16 | quint32(quint8(b[4])) << 24;
                    if (quint8(b[0]) == type && (!value || *value == v)) {
                        heard = v;
                        found = true;
                        return true;
                    }
                }
            },
            milliseconds);
        EXPECT_TRUE(found) << "the receiver did not send header " << type << " " << value.value_or(0);
        return found;
    }

    // The usual start: the receiver's init, the offer, its answer at 0.
    void begin(const QByteArray& name, qint64 length, bool long32 = true)
    {
        await(zwire::ZRINIT);
        send(zwire::offer(name, length, long32));
        await(zwire::ZRPOS, 0);
    }
    // The usual end: the receiver's init after the file, the goodbye both ways.
    void goodbye()
    {
        await(zwire::ZRINIT);
        send(zwire::hex(zwire::ZFIN));
        await(zwire::ZFIN);
        send("OO");
    }
    void whole(const QByteArray& file, const QByteArray& name = "MWICOUNT.TXT", bool long32 = true)
    {
        begin(name, file.size(), long32);
        send(zwire::data(file, 0, file.size(), long32) +
             zwire::binary(zwire::ZEOF, quint32(file.size()), long32));
        goodbye();
    }
};

} // namespace kx::test
