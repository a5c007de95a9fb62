/*
 * Moves files over a serial port between the workstation and handheld terminals, driven by port
 * and receiver signals rather than by waiting loops. EtxUpload gathers raw bytes until an
 * end-of-text byte and then writes the file. DolphinTransfer sits on a HandheldFileReceiver, here
 * a ZMODEM one, and turns its numeric states into texts, paced progress and one final result.
 * WandLoader goes the other way: it waits for the terminal's announcement, then sends a program
 * record by record.
 */
#include "common/handheld/wand_link.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QTimer>

namespace kx::common
{

EtxUpload::EtxUpload(serial::Port& port, QString path, QString root, bool clearLeftover)
    : m_port(port), m_path(std::move(path)), m_root(std::move(root)), m_clearLeftover(clearLeftover)
{
    // The port is held by reference and must outlive this object, whose destructor still closes
    // it.
    connect(&m_port, &serial::Port::readyRead, this, &EtxUpload::readWaiting);
}

EtxUpload::~EtxUpload()
{
    stop();
}

void EtxUpload::listen(int portNumber)
{
    m_buffer.clear();
    m_port.open(portNumber, QString::fromLatin1(kWandLineSettings));
}

void EtxUpload::stop()
{
    // The destructor comes through here too, and an exception leaving it would end the program.
    try {
        m_port.close();
    } catch (const Error&) {
    }
}

void EtxUpload::readWaiting()
{
    // Runs before the read, so even an event that brings no bytes removes the old file; the flag
    // makes it happen once.
    if (m_clearLeftover) {
        files::removeRegularFile(m_path, m_root);
        m_clearLeftover = false;
    }
    const QByteArray waiting = m_port.readAll();
    if (waiting.isEmpty()) return;
    m_buffer += waiting;
    // Only the end of what has come so far counts: "AB" and ETX completes the upload, while an ETX
    // followed by "C" in the same read does not. The ETX itself goes into the file.
    if (!m_buffer.endsWith(kEtx)) return;
    files::replaceFile(m_path, m_buffer, files::Access::Default, m_root);
    stop();
    emit complete();
}

namespace
{

class ZmodemFileReceiver : public HandheldFileReceiver
{
public:
    ZmodemFileReceiver(std::unique_ptr<serial::Port> port, zmodem::Timeouts timeouts)
        : m_port(std::move(port)), m_receiver(*m_port, timeouts)
    {
        connect(&m_receiver, &zmodem::Receiver::stateChanged, this, [this](int state) {
            // Closed before the state is passed on, so a listener that starts the next receive at
            // state 0 finds the port closed and has it opened again.
            if (state == zmodem::Idle) closePort();
            emit stateChanged(state);
        });
        connect(&m_receiver, &zmodem::Receiver::progress, this, &HandheldFileReceiver::progress);
    }
    ~ZmodemFileReceiver() override { close(); }
    void open(int portNumber) override
    {
        // Kept before the open, so receive() can open the same port later even if this attempt
        // throws.
        m_number = portNumber;
        m_port->open(portNumber, QString::fromLatin1(kWandLineSettings));
    }
    void close() override
    {
        m_receiver.cancel();
        closePort();
    }
    void receive(const QString& path) override
    {
        if (m_receiver.running()) return;
        if (!m_port->isOpen()) m_port->open(m_number, QString::fromLatin1(kWandLineSettings));
        m_receiver.receive(path);
    }
    void cancel() override { close(); }

private:
    void closePort()
    {
        try {
            m_port->close();
        } catch (const Error&) {
        }
    }

    // Declared before the receiver, which is built on it and has to be destroyed first.
    std::unique_ptr<serial::Port> m_port;
    zmodem::Receiver m_receiver;
    int m_number = 0;
};

bool isFailure(int state)
{
    return state == 6 || state == 8 || state == 9 || state == -1;
}

} // namespace

std::unique_ptr<HandheldFileReceiver> systemFileReceiver(serial::PortNames names, zmodem::Timeouts timeouts)
{
    return std::make_unique<ZmodemFileReceiver>(serial::systemPort(std::move(names)), timeouts);
}

QString transferStateText(int state)
{
    static const char* const texts[] = {"",      "Waiting.", "File Ready", "File Start",   "Transfering",
                                        "Skip",  "Abort",    "Finished",   "Lost Carrier", "Timeout",
                                        "Resume"};
    if (state == -1) return QStringLiteral("Transfer Aborted");
    // Keeps the index inside the table; follow() emits no status for the empty text.
    if (state < 1 || state > 10) return {};
    return QString::fromLatin1(texts[state]);
}

DolphinTransfer::DolphinTransfer(HandheldFileReceiver& receiver) : m_receiver(receiver)
{
    connect(&m_receiver, &HandheldFileReceiver::stateChanged, this, &DolphinTransfer::follow);
    connect(&m_receiver, &HandheldFileReceiver::progress, this, &DolphinTransfer::arrived);
    // Data come in pieces of well under a millisecond each; the display follows a few times a second,
    // and the newest figure is shown at the end of each interval.
    m_pace.setSingleShot(true);
    m_pace.setInterval(kProgressIntervalMs);
    connect(&m_pace, &QTimer::timeout, this, [this] {
        // With nothing pending the timer stays stopped, so the next figure is shown at once.
        if (!m_pending || !m_running) return;
        m_pending = false;
        emit progress(m_received, m_length);
        m_pace.start();
    });
}

void DolphinTransfer::arrived(qint64 received, qint64 length)
{
    if (!m_running) return;
    m_received = received;
    m_length = length;
    // With figures at 0, 100 and 200 ms, the first is shown immediately, the second is
    // overwritten, and the third appears at 250 ms.
    if (m_pace.isActive()) {
        m_pending = true;
        return;
    }
    emit progress(received, length);
    // A new file's announcement is shown at once and does not hold back its first data.
    if (received > 0) m_pace.start();
}

void DolphinTransfer::start(const QString& path)
{
    if (m_running) return; // one receive at a time
    m_started = false;
    m_pace.stop();
    m_pending = false;
    m_failed = false;
    emit status(QString());
    // Set ahead of receive(), since follow() and arrived() drop whatever reaches them while this
    // is false.
    m_running = true;
    try {
        m_receiver.receive(path);
    } catch (...) {
        // The port would not open: no receive runs, and the next start tries again.
        m_running = false;
        throw;
    }
}

void DolphinTransfer::cancel()
{
    if (!m_running) return;
    // Cleared before the receiver is told, so the states its cancelling brings are ignored and
    // finished() is not emitted.
    m_running = false;
    m_pace.stop();
    m_pending = false;
    m_receiver.cancel();
}

void DolphinTransfer::follow(int state)
{
    if (!m_running) return;
    if (state != 0) {
        m_started = true;
        // Judged anew at each state, so the last one before 0 decides: 4, 9, 0 ends as failed, 9,
        // 10, 4, 7, 0 as received.
        m_failed = isFailure(state);
        if (const QString text = transferStateText(state); !text.isEmpty()) emit status(text);
        return;
    }
    // A 0 that comes before the receiver has shown activity is not the end of this transfer.
    if (!m_started) return;
    m_running = false;
    m_pace.stop();
    m_pending = false;
    if (!m_failed) emit status(QStringLiteral("Transfer Successful!"));
    emit finished(!m_failed);
}

std::vector<ProgramRecord> programRecords(const QByteArray& file)
{
    std::vector<ProgramRecord> records;
    QByteArray current;
    for (qint64 i = 0; i < file.size(); ++i) {
        const char c = file[i];
        // A colon discards whatever was gathered since the last record, such as a line feed.
        // "x:AB\r\n:C\r" gives ":AB\r" with readSoFar 5 and ":C\r" with 9.
        if (c == ':')
            current = QByteArray(1, ':');
        else if (c == '\r') {
            current += c;
            records.push_back({current, i + 1});
            current.clear();
        } else
            current += c;
    }
    return records;
}

QString wandProgramPath(db::Database& db, const QString& dataFolder, int position)
{
    // Without a Settings row the base name is empty and the path ends in just ".pc1"; a position
    // other than 0 takes the inventory entry.
    const auto row = db.first(QStringLiteral("SELECT WandOrderEntry, WandInventory FROM Settings"));
    const QString base =
        row ? row->value(position == 0 ? QStringLiteral("WandOrderEntry") : QStringLiteral("WandInventory"))
                  .toString()
            : QString();
    return files::withSlash(dataFolder) + base + QStringLiteral(".pc1");
}

WandLoader::WandLoader(serial::Port& port) : m_port(port)
{
    connect(&m_port, &serial::Port::readyRead, this, &WandLoader::readWaiting);
    connect(&m_port, &serial::Port::bytesWritten, this, &WandLoader::pump);
}

void WandLoader::start(int portNumber, const QByteArray& program)
{
    m_records = programRecords(program);
    m_length = program.size();
    m_next = 0;
    m_replies.clear();
    m_port.open(portNumber, QString::fromLatin1(kWandLineSettings));
    // Reached only if the port opened; a failed open leaves the state as it was.
    m_state = State::Waiting;
}

void WandLoader::stop()
{
    m_state = State::Idle;
    try {
        m_port.close();
    } catch (const Error&) {
    }
}

void WandLoader::readWaiting()
{
    const QByteArray waiting = m_port.readAll();
    if (waiting.isEmpty()) return;
    m_replies += waiting;
    emit replied(m_replies);
    // Tested on all replies together, so an announcement split over several reads is still
    // recognised. Leaving Waiting keeps a repeated one from sending the command twice.
    if (m_state != State::Waiting || !m_replies.endsWith(kWandAnnouncement)) return;
    m_state = State::Loading;
    emit loading();
    m_port.send(QByteArrayLiteral("LOADPROG 0 1\r"));
}

void WandLoader::pump()
{
    // The command's own bytesWritten starts the first record, and each record's brings the next; a
    // partly written one waits here for the rest.
    if (m_state != State::Loading || m_port.bytesToWrite() > 0) return;
    if (m_next < m_records.size()) {
        const ProgramRecord& r = m_records[m_next++];
        emit progress(r.readSoFar, m_length);
        m_port.send(r.bytes);
        return;
    }
    stop();
    // Comes after stop(), which sets Idle.
    m_state = State::Installed;
    emit installed();
}

} // namespace kx::common
