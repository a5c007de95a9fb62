#pragma once

#include "platform/serial/serial.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kx::zmodem
{

// What a receive goes through, numbered as the cradle windows show them. Idle: no receive running.
enum State : int {
    Idle = 0,
    Waiting = 1,      // asked the sender to start
    FileReady = 2,    // the sender offered a file
    FileStart = 3,    // its first data are coming
    Transferring = 4, // data arriving (progress() tells how much)
    Skip = 5,         // a further file of the sender's batch was declined
    Abort = 6,        // the sender cancelled
    Finished = 7,     // the file is whole and saved
    LostCarrier = 8,  // the line went away
    Timeout = 9,      // the sender fell silent
    Resume = 10,      // damaged data: asked the sender to go on from the last good byte
    Aborted = -1,     // stopped here: cancelled, the sender broke the protocol, or the file could not be saved
};

struct Timeouts {
    int waitMs = 60000; // for the sender's first good header, once the receive is asked for
    // Within a transfer, how long after the last good frame the receive gives up. A terminal held by
    // flow control or busy pauses for long; the requests to go on are sent again meanwhile.
    int idleMs = 60000;
    int retryMs = 3000; // silence after which the last request goes out again
};

// The largest file taken: a handheld's upload is a few hundred kilobytes at most.
inline constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// Receives one file by ZMODEM on an open port (CRC-16 and CRC-32 frames, escaping, going on from the
// last good byte after damaged data). The file is kept in memory and saved under the given path only
// when the sender has told its end, as a whole (files::replaceFile); a transfer that ends any other
// way leaves whatever was at the path as it was. The name the sender gives is never used. A file
// that does not match the length its offer gave (more data, or the end before it) is refused, and an
// offer in the middle of a file starts the file over. Each receive ends with Idle; the state before
// it tells how it went (Finished: the file is there).
// Everything runs on the port's signals and timers: nothing waits inside an event.
class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(serial::Port& port, Timeouts timeouts = {});
    ~Receiver() override;

    void receive(const QString& path);
    // Stops a running receive: the sender is told, nothing is saved. States Aborted then Idle.
    void cancel();

    bool running() const { return m_phase != Phase::Off; }
    int state() const { return m_state; }
    qint64 received() const { return m_offset; }
    // The length the sender announced; 0 when it did not.
    qint64 length() const { return m_length; }

signals:
    void stateChanged(int state);
    void progress(qint64 received, qint64 length);

private:
    enum class Phase { Off, Init, File, Done, Ending };
    enum class Lex { Seek, Pad, Format, Hex, Binary, Data };
    enum class Subpacket { None, FileInfo, SenderInit, FileData };

    void readWaiting();
    void feed(unsigned char c);
    void header(int type, const unsigned char* data);
    void subpacket(const QByteArray& data, char end);
    void damaged();
    void askAgain();
    void tick();

    void sendHex(int type, quint32 value = 0);
    void send(const QByteArray& bytes);
    void setState(int state);
    void end(int last);
    void fail(int last, bool tellSender);
    void schedule();
    int limitMs() const;

    serial::Port& m_port;
    Timeouts m_timeouts;
    QString m_path;
    QTimer m_timer;
    QElapsedTimer m_quiet;     // since the last byte heard or the last request sent
    QElapsedTimer m_sinceGood; // since the last good header or subpacket, or the start

    Phase m_phase = Phase::Off;
    int m_state = Idle;
    bool m_heardSender = false;
    QByteArray m_lastRequest; // sent again when the sender is silent
    int m_errors = 0;
    bool m_resyncing = false; // asked to go on from the last good byte; the sender has not answered
    int m_asks = 0;           // requests sent again at once, since the last good data
    qint64 m_stray = 0;       // bytes outside any frame since the last request

    // The file
    QByteArray m_file;
    qint64 m_offset = 0;
    qint64 m_length = 0;

    // The byte stream
    Lex m_lex = Lex::Seek;
    bool m_escaped = false;
    int m_cancels = 0;
    char m_format = 0;
    QByteArray m_frame;         // header bytes, or a subpacket's data
    QByteArray m_check;         // a subpacket's check bytes
    char m_end = 0;             // a subpacket's end, once seen
    bool m_crc32 = false;       // the check of the last binary header, which its subpackets use
    int m_hexTrail = 0;         // a hex header's line end still to come: 2 CR or LF, 1 LF
    Subpacket m_expect = Subpacket::None;
    QByteArray m_endTail;       // what follows our last ZFIN
};

} // namespace kx::zmodem
