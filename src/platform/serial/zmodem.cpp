#include "platform/serial/zmodem.h"

#include "platform/error.h"
#include "platform/files.h"

#include <zlib.h>

#include <limits>

namespace kx::zmodem
{

namespace
{

constexpr unsigned char kPad = '*';
constexpr unsigned char kDle = 0x18; // also CAN: five in a row cancel
constexpr unsigned char kXon = 0x11;
constexpr unsigned char kXoff = 0x13;

// Header formats after pad and escape
constexpr unsigned char kBinary16 = 'A';
constexpr unsigned char kHex = 'B';
constexpr unsigned char kBinary32 = 'C';

// Frame types
enum : int {
    ZRQINIT = 0,
    ZRINIT = 1,
    ZSINIT = 2,
    ZACK = 3,
    ZFILE = 4,
    ZSKIP = 5,
    ZNAK = 6,
    ZABORT = 7,
    ZFIN = 8,
    ZRPOS = 9,
    ZDATA = 10,
    ZEOF = 11,
    ZFERR = 12,
    ZCAN = 16,
    ZFREECNT = 17,
    ZCOMMAND = 18,
};

// Subpacket ends, after an escape
constexpr unsigned char kEndFrame = 'h';    // frame ends, no answer
constexpr unsigned char kGoOn = 'i';        // frame goes on, no answer
constexpr unsigned char kGoOnAck = 'j';     // frame goes on, acknowledge
constexpr unsigned char kEndFrameAck = 'k'; // frame ends, acknowledge
constexpr unsigned char kRubout0 = 'l';     // 0x7f
constexpr unsigned char kRubout1 = 'm';     // 0xff

// What this side can do, in the first flag byte of its init header: full duplex, receive while
// writing to disk, 32-bit checks.
constexpr quint32 kReceiverFlags = 0x01 | 0x02 | 0x20;

constexpr int kMaxErrors = 20;
// A subpacket carries at most 8 KB of data; anything longer is line noise.
constexpr qsizetype kMaxSubpacket = 8192 + 64;
// While a request to go on is outstanding, damaged or misplaced frames ask again at once, but only
// so often before the retry waits take over: a line that only babbles is not flooded with requests.
constexpr int kMaxAsks = 10;
// So do this many bytes outside any frame: a sender goes on for a subpacket or two before it hears
// a request, so more means the answer was lost beyond recognition.
constexpr qint64 kMaxStray = 4096;
// How long the sender's "OO" after our last ZFIN is waited for; the file is saved by then.
constexpr int kEndingMs = 500;

quint16 crc16(const char* p, qsizetype n, quint16 crc = 0)
{
    for (qsizetype i = 0; i < n; ++i) {
        crc ^= quint16(quint8(p[i]) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

quint32 crc32Of(const QByteArray& bytes)
{
    return quint32(::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
                           uInt(bytes.size())));
}

quint32 littleEndian(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isFlowControl(unsigned char c)
{
    return (c & 0x7f) == kXon || (c & 0x7f) == kXoff;
}

// Whether the check bytes that follow `covered` match: CRC-16 high byte first, CRC-32 low byte first.
bool checks(const QByteArray& covered, const QByteArray& check, bool crc32)
{
    if (crc32) {
        const auto* c = reinterpret_cast<const unsigned char*>(check.constData());
        return check.size() == 4 && crc32Of(covered) == littleEndian(c);
    }
    return check.size() == 2 &&
           crc16(covered.constData(), covered.size()) == quint16(quint8(check[0]) << 8 | quint8(check[1]));
}

// The length in a file offer: the file's name, a NUL, then the decimal length and more, blank-separated.
qint64 offeredLength(const QByteArray& info)
{
    const qsizetype nul = info.indexOf('\0');
    if (nul < 0) return 0;
    QByteArray rest = info.mid(nul + 1);
    if (const qsizetype end = rest.indexOf('\0'); end >= 0) rest.truncate(end);
    bool ok = false;
    const qint64 length = rest.trimmed().split(' ').value(0).toLongLong(&ok);
    return ok && length > 0 ? length : 0;
}

// What tells the sender to stop: cancels, then backspaces to wipe them off a terminal's screen.
QByteArray cancelSequence()
{
    return QByteArray(8, char(kDle)) + QByteArray(8, '\b');
}

} // namespace

Receiver::Receiver(serial::Port& port, Timeouts timeouts) : m_port(port), m_timeouts(timeouts)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Receiver::tick);
    connect(&m_port, &serial::Port::readyRead, this, &Receiver::readWaiting);
    connect(&m_port, &serial::Port::lost, this, [this] {
        if (!running()) return;
        // A line lost after the file was saved loses nothing.
        if (m_phase == Phase::Done || m_phase == Phase::Ending)
            end(Finished);
        else
            fail(LostCarrier, false);
    });
}

Receiver::~Receiver()
{
    m_phase = Phase::Off;
}

void Receiver::receive(const QString& path)
{
    if (running()) return;
    m_path = path;
    m_phase = Phase::Init;
    m_heardSender = false;
    m_errors = 0;
    m_resyncing = false;
    m_asks = 0;
    m_stray = 0;
    m_file.clear();
    m_offset = 0;
    m_length = 0;
    m_lex = Lex::Seek;
    m_escaped = false;
    m_hexTrail = 0;
    m_cancels = 0;
    m_expect = Subpacket::None;
    m_endTail.clear();
    m_sinceGood.start();
    m_quiet.start();
    setState(Waiting);
    sendHex(ZRINIT, kReceiverFlags << 24);
    schedule();
    // What the sender said before the receive was asked for (its own request to start) still counts.
    QTimer::singleShot(0, this, &Receiver::readWaiting);
}

void Receiver::cancel()
{
    if (running()) fail(Aborted, true);
}

void Receiver::readWaiting()
{
    if (!running()) return;
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty()) return;
    // Bytes put off the next request once the sender has been heard; only good frames put off the
    // end, so a line that only babbles ends as a silent one does.
    if (m_heardSender && m_phase != Phase::Ending) {
        m_quiet.restart();
        schedule();
    }
    for (const char c : bytes) {
        feed(static_cast<unsigned char>(c));
        if (!running()) return;
    }
}

void Receiver::feed(unsigned char c)
{
    if (m_phase == Phase::Ending) {
        // The sender's "over and out" after our last ZFIN.
        m_endTail.append(char(c));
        if (m_endTail.endsWith("OO")) end(Finished);
        return;
    }
    if (c == kDle) {
        if (++m_cancels >= 5) {
            fail(Abort, false);
            return;
        }
    } else {
        m_cancels = 0;
    }

    switch (m_lex) {
    case Lex::Seek:
        if ((c & 0x7f) == kPad)
            m_lex = Lex::Pad;
        else if (m_resyncing && ++m_stray > kMaxStray)
            askAgain();
        return;
    case Lex::Pad:
        if ((c & 0x7f) == kPad) return;
        m_lex = c == kDle ? Lex::Format : Lex::Seek;
        return;
    case Lex::Format:
        m_frame.clear();
        m_escaped = false;
        m_hexTrail = 0;
        m_format = char(c);
        if (c == kBinary16 || c == kBinary32)
            m_lex = Lex::Binary;
        else if (c == kHex)
            m_lex = Lex::Hex;
        else
            m_lex = Lex::Seek;
        return;
    case Lex::Hex: {
        const unsigned char h = c & 0x7f;
        if (hexValue(h) < 0) {
            damaged();
            return;
        }
        m_frame.append(char(h));
        if (m_frame.size() < 14) return;
        unsigned char bytes[7];
        for (int i = 0; i < 7; ++i)
            bytes[i] = static_cast<unsigned char>(hexValue(quint8(m_frame[2 * i])) << 4 |
                                                  hexValue(quint8(m_frame[2 * i + 1])));
        m_lex = Lex::Seek;
        if (crc16(reinterpret_cast<const char*>(bytes), 5) != quint16(bytes[5] << 8 | bytes[6])) {
            damaged();
            return;
        }
        m_crc32 = false;
        m_hexTrail = 2;
        header(bytes[0], bytes + 1);
        return;
    }
    case Lex::Binary:
    case Lex::Data:
        break;
    }
    // A hex header ends in a CR, which may be missing, and an LF (either perhaps with the high bit
    // set), which are not data; a subpacket after it may well begin with a line end of its own.
    if (m_hexTrail > 0) {
        const unsigned char t = c & 0x7f;
        if (t == '\r' && m_hexTrail == 2) {
            m_hexTrail = 1;
            return;
        }
        m_hexTrail = 0;
        if (t == '\n') return;
    }

    // Escaped bytes: headers in binary, and subpackets.
    unsigned char byte = c;
    if (!m_escaped) {
        if (c == kDle) {
            m_escaped = true;
            return;
        }
        if (isFlowControl(c)) return;
    } else {
        if (c == kDle || isFlowControl(c)) return;
        m_escaped = false;
        if (c >= kEndFrame && c <= kEndFrameAck) {
            if (m_lex != Lex::Data || m_end != 0) {
                damaged();
                return;
            }
            m_end = char(c);
            return;
        }
        if (c == kRubout0)
            byte = 0x7f;
        else if (c == kRubout1)
            byte = 0xff;
        else if ((c & 0x60) == 0x40)
            byte = c ^ 0x40;
        else {
            damaged();
            return;
        }
    }

    if (m_lex == Lex::Binary) {
        m_frame.append(char(byte));
        const bool crc32 = m_format == char(kBinary32);
        if (m_frame.size() < 5 + (crc32 ? 4 : 2)) return;
        m_lex = Lex::Seek;
        if (!checks(m_frame.left(5), m_frame.mid(5), crc32)) {
            damaged();
            return;
        }
        m_crc32 = crc32;
        const auto* b = reinterpret_cast<const unsigned char*>(m_frame.constData());
        header(b[0], b + 1);
        return;
    }

    if (m_end == 0) {
        m_frame.append(char(byte));
        if (m_frame.size() > kMaxSubpacket) damaged();
        return;
    }
    m_check.append(char(byte));
    if (m_check.size() < (m_crc32 ? 4 : 2)) return;
    if (!checks(m_frame + m_end, m_check, m_crc32)) {
        damaged();
        return;
    }
    const QByteArray data = m_frame;
    const char end = m_end;
    m_lex = Lex::Seek;
    subpacket(data, end);
}

void Receiver::header(int type, const unsigned char* data)
{
    const quint32 value = littleEndian(data);
    m_sinceGood.restart();
    if (!m_heardSender) {
        m_heardSender = true;
        schedule();
    }
    const bool resyncing = m_resyncing;
    m_resyncing = false;
    m_stray = 0;
    const auto subpacketFollows = [this](Subpacket kind) {
        m_expect = kind;
        m_lex = Lex::Data;
        m_frame.clear();
        m_check.clear();
        m_end = 0;
        m_escaped = false;
    };
    switch (type) {
    case ZRQINIT:
        if (m_phase == Phase::Init) sendHex(ZRINIT, kReceiverFlags << 24);
        return;
    case ZSINIT:
        subpacketFollows(Subpacket::SenderInit);
        return;
    case ZFILE:
        subpacketFollows(Subpacket::FileInfo);
        return;
    case ZDATA:
        if (m_phase != Phase::File) {
            if (m_phase == Phase::Init) damaged();
            return;
        }
        if (qint64(value) != m_offset) {
            // The sender has not yet heard where to go on from.
            if (++m_errors > kMaxErrors) {
                fail(Aborted, true);
                return;
            }
            m_resyncing = true;
            sendHex(ZRPOS, quint32(m_offset));
            return;
        }
        if (m_state == FileReady) setState(FileStart);
        if (!running()) return;
        subpacketFollows(Subpacket::FileData);
        return;
    case ZEOF:
        if (m_phase != Phase::File) return;
        if (qint64(value) != m_offset) {
            // An end sent before the sender heard of damaged data comes at the wrong place. The
            // sender now waits for an answer: if our request was lost on the way, this is the one.
            m_resyncing = resyncing;
            if (resyncing) askAgain();
            return;
        }
        // A file that ends short of the length its offer gave is not the terminal's whole file.
        if (m_length > 0 && m_offset != m_length) {
            fail(Aborted, true);
            return;
        }
        try {
            files::replaceFileAsNamed(m_path, m_file);
        } catch (const Error&) {
            fail(Aborted, true);
            return;
        }
        m_file.clear();
        m_phase = Phase::Done;
        setState(Finished);
        if (running()) sendHex(ZRINIT, kReceiverFlags << 24);
        return;
    case ZFIN:
        if (m_phase != Phase::Done) {
            // The sender ends without having sent a whole file.
            sendHex(ZFIN);
            fail(Aborted, false);
            return;
        }
        m_phase = Phase::Ending;
        sendHex(ZFIN);
        m_timer.start(kEndingMs);
        return;
    case ZNAK:
        if (!m_lastRequest.isEmpty()) send(m_lastRequest);
        return;
    case ZCAN:
    case ZABORT:
    case ZFERR:
        fail(Abort, false);
        return;
    case ZCOMMAND:
        // A sender's command is never run here.
        fail(Aborted, true);
        return;
    case ZFREECNT:
        sendHex(ZACK, 0x7fffffff);
        return;
    default:
        return;
    }
}

void Receiver::subpacket(const QByteArray& data, char end)
{
    m_sinceGood.restart();
    const Subpacket kind = m_expect;
    m_expect = Subpacket::None;
    switch (kind) {
    case Subpacket::FileInfo:
        // An offer mid-file comes from a sender that did not hear our answer or has started over,
        // perhaps with another file: what came before it is not kept.
        if (m_phase == Phase::Init || m_phase == Phase::File) {
            m_length = offeredLength(data);
            if (m_length > kMaxFileSize) {
                fail(Aborted, true);
                return;
            }
            m_file.clear();
            m_offset = 0;
            m_phase = Phase::File;
            setState(FileReady);
            if (running()) emit progress(0, m_length);
            if (running()) sendHex(ZRPOS, 0);
        } else {
            // One file per receive: the rest of a batch is declined.
            setState(Skip);
            if (running()) sendHex(ZSKIP);
        }
        return;
    case Subpacket::SenderInit:
        sendHex(ZACK);
        return;
    case Subpacket::FileData: {
        // More than the offer gave, or more than any upload: not the file that was offered.
        if (m_offset + data.size() > (m_length > 0 ? m_length : kMaxFileSize)) {
            fail(Aborted, true);
            return;
        }
        m_file.append(data);
        m_offset += data.size();
        m_errors = 0;
        m_asks = 0;
        setState(Transferring);
        if (running()) emit progress(m_offset, m_length);
        // Whoever heard of it may have stopped the receive.
        if (!running()) return;
        const auto e = static_cast<unsigned char>(end);
        if (e == kGoOnAck || e == kEndFrameAck) sendHex(ZACK, quint32(m_offset));
        if (e == kGoOn || e == kGoOnAck) {
            m_expect = Subpacket::FileData;
            m_lex = Lex::Data;
            m_frame.clear();
            m_check.clear();
            m_end = 0;
        }
        return;
    }
    case Subpacket::None:
        return;
    }
}

void Receiver::damaged()
{
    m_lex = Lex::Seek;
    m_escaped = false;
    m_expect = Subpacket::None;
    // Damage while the sender has not yet answered: perhaps the answer itself, perhaps the rest of
    // the stream it sent before it heard us. Either way it is asked again at once.
    if (m_resyncing) {
        askAgain();
        return;
    }
    if (++m_errors > kMaxErrors) {
        fail(Aborted, true);
        return;
    }
    if (m_phase == Phase::File) {
        m_resyncing = true;
        m_asks = 0;
        setState(Resume);
        if (running()) sendHex(ZRPOS, quint32(m_offset));
    } else {
        sendHex(ZNAK);
    }
}

void Receiver::askAgain()
{
    if (m_phase != Phase::File || m_asks >= kMaxAsks) return;
    ++m_asks;
    m_stray = 0;
    sendHex(ZRPOS, quint32(m_offset));
}

void Receiver::tick()
{
    if (!running()) return;
    if (m_phase == Phase::Ending) {
        end(Finished);
        return;
    }
    if (m_sinceGood.elapsed() >= limitMs()) {
        // The file is saved; only the sender's goodbye is missing.
        if (m_phase == Phase::Done)
            end(Finished);
        else
            fail(Timeout, true);
        return;
    }
    if (m_quiet.elapsed() >= m_timeouts.retryMs) {
        if (m_phase == Phase::File && m_state != FileReady) {
            // Data stopped coming: ask again from the last good byte. A subpacket cut short is
            // dropped, so the answer's header is read as a header.
            m_lex = Lex::Seek;
            m_escaped = false;
            m_expect = Subpacket::None;
            setState(Resume);
            if (!running()) return;
            m_resyncing = true;
            m_asks = 0;
            m_stray = 0;
            sendHex(ZRPOS, quint32(m_offset));
        } else if (!m_lastRequest.isEmpty()) {
            send(m_lastRequest);
        }
        m_quiet.restart();
    }
    schedule();
}

int Receiver::limitMs() const
{
    return m_heardSender ? m_timeouts.idleMs : m_timeouts.waitMs;
}

// The timer runs to the next request or to the end, whichever comes first.
void Receiver::schedule()
{
    if (m_phase == Phase::Ending) return;
    const qint64 toRetry = m_timeouts.retryMs - m_quiet.elapsed();
    const qint64 toEnd = limitMs() - m_sinceGood.elapsed();
    m_timer.start(int(qBound<qint64>(0, qMin(toRetry, toEnd), qint64(std::numeric_limits<int>::max()))));
}

void Receiver::sendHex(int type, quint32 value)
{
    const char body[5] = {char(type), char(value & 0xff), char(value >> 8 & 0xff), char(value >> 16 & 0xff),
                          char(value >> 24 & 0xff)};
    const quint16 crc = crc16(body, 5);
    QByteArray hex = QByteArray(body, 5).toHex();
    hex += QByteArray(1, char(crc >> 8)).toHex() + QByteArray(1, char(crc & 0xff)).toHex();
    QByteArray bytes = QByteArray("**\x18" "B") + hex + "\r\x8a";
    if (type != ZACK && type != ZFIN) bytes += char(kXon);
    m_lastRequest = bytes;
    send(bytes);
}

void Receiver::send(const QByteArray& bytes)
{
    try {
        m_port.send(bytes);
    } catch (const Error&) {
        // The line is gone; told once the current byte is handled.
        QTimer::singleShot(0, this, [this] {
            if (running()) fail(LostCarrier, false);
        });
    }
}

void Receiver::setState(int state)
{
    if (state == m_state) return;
    m_state = state;
    emit stateChanged(state);
}

void Receiver::end(int last)
{
    m_phase = Phase::Off;
    m_timer.stop();
    m_file.clear();
    m_lastRequest.clear();
    setState(last);
    setState(Idle);
}

void Receiver::fail(int last, bool tellSender)
{
    if (tellSender) {
        try {
            m_port.write(cancelSequence());
            // A sender blocked on a full line reads nothing; what it sent after the end is dropped.
            m_port.clearInput();
        } catch (const Error&) {
        }
    }
    end(last);
}

} // namespace kx::zmodem
