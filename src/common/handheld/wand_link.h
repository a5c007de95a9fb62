#pragma once

#include "db/db.h"
#include "platform/serial/serial.h"
#include "platform/serial/zmodem.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

namespace kx::common
{

// The wand cradle's line settings.
inline constexpr char kWandLineSettings[] = "9600,N,8,1";

// ---- A raw upload: everything the terminal sends, until the end-of-text character is the last
// byte received.

inline constexpr char kEtx = '\x03';

class EtxUpload : public QObject
{
    Q_OBJECT
public:
    // `clearLeftover`: a file left at the path from an earlier upload goes at the first port event.
    // The file is written and removed through the folder held from `root`, the shared folder it lies
    // in (the program folder the workstations share).
    EtxUpload(serial::Port& port, QString path, QString root, bool clearLeftover = false);
    ~EtxUpload() override;

    // Empties the buffer and opens the port; fails as the port does.
    void listen(int portNumber);
    // Closes the port, ignoring any failure.
    void stop();
    const QByteArray& buffer() const { return m_buffer; }

signals:
    // The upload is in the file, which it replaced as a whole; the port is closed.
    void complete();

private:
    void readWaiting();

    serial::Port& m_port;
    QString m_path;
    QString m_root;
    bool m_clearLeftover;
    QByteArray m_buffer;
};

// ---- The Dolphin terminal's file transfer

// Receives one file from the terminal and reports the transfer state: 0 no transfer running, 1
// waiting, 2 file ready, 3 file start, 4 transferring, 5 skip, 6 abort, 7 finished, 8 lost carrier,
// 9 timeout, 10 resume, -1 transfer aborted.
class HandheldFileReceiver : public QObject
{
    Q_OBJECT
public:
    ~HandheldFileReceiver() override = default;
    virtual void open(int portNumber) = 0;
    virtual void close() = 0;
    // Starts receiving into the path; the file is replaced as a whole.
    virtual void receive(const QString& path) = 0;
    virtual void cancel() = 0;

signals:
    void stateChanged(int state);
    // While data arrive: the bytes so far and the length the terminal announced (0: not told).
    void progress(qint64 received, qint64 length);
};

// The workstation's receiver: ZMODEM on the wand's serial port at the cradle's line settings. The
// port opens with open(); every receive ends with the port closed, and a new one opens it again.
// `names` and `timeouts` as serial::systemPort and zmodem::Receiver take them (tests pass a
// pseudo-terminal and short waits).
std::unique_ptr<HandheldFileReceiver> systemFileReceiver(serial::PortNames names = {},
                                                         zmodem::Timeouts timeouts = {});

// The text a transfer state shows; empty for a state that changes nothing.
QString transferStateText(int state);

// One file receive: follows the states until the receiver is back at 0. A transfer whose last state
// was a failure (abort, lost carrier, timeout, transfer aborted) ends with that text shown and
// nothing to process; any other ends with "Transfer Successful!".
class DolphinTransfer : public QObject
{
    Q_OBJECT
public:
    explicit DolphinTransfer(HandheldFileReceiver& receiver);
    void start(const QString& path);
    void cancel();
    bool running() const { return m_running; }

    // The least time between two progress reports.
    static constexpr int kProgressIntervalMs = 250;

signals:
    void status(const QString& text);
    // At most one in each progress interval, the newest figure at its end.
    void progress(qint64 received, qint64 length);
    void finished(bool received);

private:
    void follow(int state);
    void arrived(qint64 received, qint64 length);

    HandheldFileReceiver& m_receiver;
    QTimer m_pace;
    bool m_pending = false;
    qint64 m_received = 0;
    qint64 m_length = 0;
    bool m_running = false;
    bool m_started = false;
    bool m_failed = false;
};

// ---- The program loader of the Micro-Wand IIIE

// A program file's records: each from a ":" up to and including its carriage return, with the count
// of characters read once it is complete. A last record without carriage return is no record.
struct ProgramRecord {
    QByteArray bytes;
    qint64 readSoFar = 0;
};
std::vector<ProgramRecord> programRecords(const QByteArray& file);

// The program file of the loader's list entry (0 "Order Entry", 1 "Inventory Count"): the data
// folder, the base name the Settings row keeps for it, ".pc1".
QString wandProgramPath(db::Database& db, const QString& dataFolder, int position);

// The announcement the terminal ends with when it is ready to load.
inline constexpr char kWandAnnouncement[] = "<MICRO-WAND IIIE>\x03";

// Waits for the announcement, sends "LOADPROG 0 1" and CR, then each record once the port has sent
// everything before it, then closes the port.
class WandLoader : public QObject
{
    Q_OBJECT
public:
    explicit WandLoader(serial::Port& port);
    // Opens the port (fails as it does) and waits for the terminal.
    void start(int portNumber, const QByteArray& program);
    void stop();
    const QByteArray& replies() const { return m_replies; }

signals:
    void replied(const QByteArray& all);
    void loading();
    void progress(qint64 readSoFar, qint64 length);
    void installed();

private:
    enum class State { Idle, Waiting, Loading, Installed };
    void readWaiting();
    void pump();

    serial::Port& m_port;
    State m_state = State::Idle;
    QByteArray m_replies;
    std::vector<ProgramRecord> m_records;
    qint64 m_length = 0;
    size_t m_next = 0;
};

} // namespace kx::common
