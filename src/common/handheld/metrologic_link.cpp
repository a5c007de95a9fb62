/*
 * Drives one upload from a handheld over a serial port: it finds the cradle, sets its speed, then
 * exchanges short messages with the terminal and writes the records to a file. CradleSearch runs
 * as a chain of timer steps and closes the port before reporting; MetrologicReceive then reopens
 * it at the chosen speed. Both listen to the same port's readyRead, so each ignores bytes that
 * arrive outside its own phase. The receive's state is back to Idle before ended() is emitted.
 */
#include "common/handheld/metrologic_link.h"

#include "common/handheld/handheld_files.h"
#include "platform/error.h"
#include "platform/files.h"

namespace kx::common
{

namespace
{
constexpr char kSi = '\x0f';
constexpr char kBel = '\x07';
const QByteArray kRead = QByteArrayLiteral("READ\r");
const QByteArray kAck = QByteArrayLiteral("ACK\r");
const QByteArray kNak = QByteArrayLiteral("NAK\r");
const QByteArray kDone = QByteArrayLiteral("DONE\r");
const QString kCrLf = QStringLiteral("\r\n");

// A failed close is swallowed so that the clean-up around it, such as closing the file and
// returning to Idle, still runs.
void closeQuietly(serial::Port& port)
{
    try {
        if (port.isOpen()) port.close();
    } catch (const Error&) {
    }
}
} // namespace

void OpenCOM(serial::Port& port, const LinkSettings& settings)
{
    closeQuietly(port);
    port.open(comPortNumber(settings.portText), linkLineSettings(settings.speed));
    port.setRequestToSend(true);
}

// ---- CradleSearch

CradleSearch::CradleSearch(serial::Port& port, CradleTimings timings) : m_port(port), m_timings(timings)
{
    m_wait.setSingleShot(true);
    m_wait.setTimerType(Qt::PreciseTimer);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        // The step is moved out before it runs because it may call after(), which assigns m_step
        // and would otherwise destroy the closure being executed.
        auto step = std::move(m_step);
        m_step = {};
        if (step) step();
    });
    connect(&m_port, &serial::Port::readyRead, this, &CradleSearch::readWaiting);
}

void CradleSearch::after(int ms, std::function<void()> step)
{
    m_step = std::move(step);
    m_wait.start(ms);
}

bool CradleSearch::start(const LinkSettings& settings)
{
    if (m_busy) return false;
    // Opened before m_busy is set, so a port that fails to open throws and leaves the search free
    // to start again.
    OpenCOM(m_port, settings);
    m_settings = settings;
    m_busy = true;
    m_port.setRequestToSend(true);
    m_port.setDataTerminalReady(true);
    after(m_timings.settle, [this] {
        emit statusCleared();
        attempt(0);
    });
    return true;
}

void CradleSearch::sendByte(char c)
{
    m_port.write(QByteArray(1, c));
}

void CradleSearch::attempt(int index)
{
    if (index >= kLinkSpeedCount) {
        m_port.setDataTerminalReady(false);
        emit statusAppended(QStringLiteral("Cradle not found.") + kCrLf);
        finish(false);
        return;
    }
    // Wraps round the speed list: with five speeds and position 3 chosen, the tries run 3, 4, 0,
    // 1, 2.
    const int position = (m_settings.speed + index) % kLinkSpeedCount;
    m_port.clearInput();
    emit statusAppended(QStringLiteral("Attempting to connect at %1 baud...").arg(kLinkSpeeds[position]) +
                        kCrLf);
    m_port.setRequestToSend(false);
    after(m_timings.settle, [this, index, position] {
        m_port.setLineSettings(linkLineSettings(position));
        m_responded = false;
        m_listening = true;
        sendByte(kSi);
        after(m_timings.answer, [this, index] {
            m_listening = false;
            if (m_responded) {
                answered();
                return;
            }
            m_port.setRequestToSend(true);
            after(m_timings.settle, [this, index] { attempt(index + 1); });
        });
    });
}

void CradleSearch::readWaiting()
{
    if (!m_busy) return;
    const QByteArray waiting = m_port.readAll();
    // Bytes are read off the port either way, but an SI counts only inside the answer window; it
    // then cancels the pending step that would try the next speed.
    if (!m_listening || !waiting.contains(kSi)) return;
    m_responded = true;
    m_listening = false;
    m_wait.stop();
    m_step = {};
    answered();
}

void CradleSearch::answered()
{
    emit statusAppended(QStringLiteral("Cradle responds.") + kCrLf);
    m_port.setRequestToSend(true);
    after(m_timings.rtsPulse, [this] {
        m_port.setRequestToSend(false);
        after(m_timings.settle, [this] {
            // The commands go out at the speed the cradle answered at; the port itself takes the
            // chosen speed only when it is reopened for the upload.
            sendByte(kBel);
            after(m_timings.settle, [this] {
                sendByte(cradleSpeedCode(m_settings.speed));
                after(m_timings.settle, [this] {
                    sendByte('Q');
                    after(m_timings.settle, [this] {
                        m_port.setRequestToSend(true);
                        m_port.setDataTerminalReady(false);
                        emit statusAppended(
                            QStringLiteral("Cradle baud rate set: %1").arg(kLinkSpeeds[m_settings.speed]) +
                            kCrLf);
                        finish(true);
                    });
                });
            });
        });
    });
}

void CradleSearch::finish(bool found)
{
    m_wait.stop();
    m_step = {};
    m_listening = false;
    closeQuietly(m_port);
    // Cleared before the signal, since the receiver reopens this port in its handler and
    // readWaiting() must then leave the bytes to it.
    m_busy = false;
    emit finished(found);
}

// ---- The record check

int recordCheckSum(const QByteArray& record)
{
    int sum = 0;
    // Leaves out the last two bytes, the check character and the one after it: for A, B, check,
    // end the sum is 65 + 66 = 131. A sum of 300 would give 44.
    for (qsizetype i = 0; i + 2 < record.size(); ++i)
        sum += static_cast<unsigned char>(record[i]);
    return sum % 256;
}

// Needs at least two bytes, as it reads record[n - 2]; record() tests this first. The hex is not
// zero-padded: an A shows as A/41, but a byte of 9 has the single digit 9.
QByteArray recordTraceLine(const QByteArray& record)
{
    const qsizetype n = record.size();
    QByteArray line =
        "s:" + record + " ocs:" + QByteArray::number(static_cast<unsigned char>(record[n - 2])) + "Hex:";
    for (qsizetype i = 0; i + 2 < n; ++i) {
        const auto c = static_cast<unsigned char>(record[i]);
        line += ' ';
        line += record[i];
        line += '/' + QByteArray::number(c, 16).toUpper();
    }
    return line + " ccs:" + QByteArray::number(recordCheckSum(record));
}

bool verifyRecord(const QByteArray& record, bool compare)
{
    if (record.size() < 2) return false;
    return !compare || static_cast<unsigned char>(record[record.size() - 2]) == recordCheckSum(record);
}

// ---- MetrologicReceive

MetrologicReceive::MetrologicReceive(serial::Port& port, CradleTimings timings)
    : m_port(port), m_timings(timings), m_search(port, timings)
{
    m_response.setTimerType(Qt::PreciseTimer);
    m_response.setInterval(m_timings.response);
    connect(&m_response, &QTimer::timeout, this, &MetrologicReceive::timeout);
    connect(&m_port, &serial::Port::readyRead, this, &MetrologicReceive::readWaiting);
    connect(&m_search, &CradleSearch::statusCleared, this, [this] { setStatus({}); });
    connect(&m_search, &CradleSearch::statusAppended, this, &MetrologicReceive::append);
    connect(&m_search, &CradleSearch::finished, this, &MetrologicReceive::searchDone);
}

MetrologicReceive::~MetrologicReceive()
{
    m_search.disconnect(this);
    stop();
}

void MetrologicReceive::setStatus(const QString& text)
{
    m_status = text;
    emit statusChanged(m_status);
}

void MetrologicReceive::append(const QString& text)
{
    setStatus(m_status + text);
}

MetrologicReceive::Start MetrologicReceive::start(const Setup& setup)
{
    // stop() does not end a cradle search, so the search's own flag is tested as well as the
    // state.
    if (busy() || m_search.busy()) return Start::Busy;
    m_records = 0;
    m_lastRecord.clear();
    m_nakCount = 0;
    m_buffer.clear();
    m_response.stop();
    closeQuietly(m_port);
    closeFile();
    m_setup = setup;
    if (const QString refusal = linkSettingsRefusal(setup.link); !refusal.isEmpty()) {
        setStatus(refusal + kCrLf);
        return Start::Refused;
    }
    // Received into a hidden new file of the folder, made following no link, which takes the upload's
    // name when the receive ends: a link or a pipe planted at the name is replaced, never written
    // through.
    m_file =
        files::FileWriter::asNamed(handheldFilePath(setup.programFolder, QString::fromUtf16(kUploadFile)));
    m_retryAllowed = true;
    m_state = State::Searching;
    try {
        m_search.start(setup.link);
    } catch (const Error&) {
        m_state = State::Idle;
        closeFile();
        throw;
    }
    return Start::Started;
}

void MetrologicReceive::closeFile()
{
    // What was received stays, as an upload cut short always left it.
    if (!m_file) return;
    // A failure to finish goes to the status text, not to the caller, as stop() and the destructor
    // also come through here.
    try {
        m_file->finish();
    } catch (const Error& e) {
        append(e.description() + kCrLf);
    }
    m_file.reset();
}

void MetrologicReceive::stop()
{
    m_response.stop();
    closeFile();
    closeQuietly(m_port);
    m_state = State::Idle;
}

void MetrologicReceive::end()
{
    // Idle first, so that a handler of ended() can call start() again.
    m_state = State::Idle;
    emit ended();
}

void MetrologicReceive::searchDone(bool found)
{
    // A search that outlives stop() still reports; its result is dropped here.
    if (m_state != State::Searching) return;
    if (!found) {
        closeFile();
        end();
        return;
    }
    try {
        OpenCOM(m_port, m_setup.link);
        m_buffer.clear();
        m_port.clearInput();
        m_state = State::Requested;
        m_response.start();
        m_lastSent = kRead;
        send(m_lastSent);
    } catch (const Error& e) {
        stop();
        append(e.description() + kCrLf);
        end();
    }
}

void MetrologicReceive::send(const QByteArray& message)
{
    if (!message.isEmpty()) m_port.write(message);
}

void MetrologicReceive::readWaiting()
{
    if (m_state != State::Requested && m_state != State::Receiving) return;
    m_buffer += m_port.readAll();
    // The terminal waits for each answer, so a CR ends the buffer; should several messages come in
    // one piece, each gets its answer in turn.
    try {
        while (m_state != State::Idle) {
            const qsizetype cr = m_buffer.indexOf('\r');
            if (cr < 0) break;
            m_response.stop();
            const QByteArray message = m_buffer.left(cr);
            m_buffer.remove(0, cr + 1);
            handle(message);
        }
    } catch (const Error& e) {
        stop();
        append(e.description() + kCrLf);
        end();
    }
    if (m_state == State::Idle) m_buffer.clear();
}

void MetrologicReceive::handle(const QByteArray& message)
{
    if (message == "ACK") {
        // READ has been accepted and must not be sent again, so the next silence ends the receive
        // at the first timeout and a bad record gets NAK instead of READ.
        m_retryAllowed = false;
        m_lastSent.clear();
        m_response.start();
    } else if (message == "NAK") {
        send(m_lastSent);
        m_response.start();
        // The count restarts with each record, so the eleventh NAK without a record in between
        // ends the receive; clearing m_retryAllowed keeps timeout() from sending once more.
        if (++m_nakCount > 10) {
            m_retryAllowed = false;
            timeout();
        }
    } else if (message == "OVER") {
        m_lastSent = kDone;
        send(m_lastSent); // written through: the output buffer is empty when it returns
        m_response.stop();
        closeQuietly(m_port);
        closeFile();
        if (m_records == 0) {
            append(QStringLiteral("No data received!"));
            end();
            return;
        }
        setStatus(QStringLiteral("Upload complete. Records received: %1").arg(m_records) + kCrLf + kCrLf);
        m_state = State::Idle;
        try {
            saveSettings(m_setup.programFolder, m_setup.link);
        } catch (const Error& e) {
            append(e.description() + kCrLf);
        }
        emit completed(m_records);
        emit ended();
    } else {
        record(message);
    }
}

void MetrologicReceive::record(const QByteArray& message)
{
    m_state = State::Receiving;
    m_nakCount = 0;
    // The trace is written before the check, so it also shows a record that fails; each message
    // replaces the one before.
    if (message.size() >= 2)
        files::replaceFile(files::withSlash(m_setup.dataFolder) + QString::fromUtf16(kTraceFile),
                           recordTraceLine(message), files::Access::Default, m_setup.dataFolder);
    if (verifyRecord(message, m_setup.compareCheckCharacter)) {
        // A message equal to the last accepted one is taken as a repeat: it is acknowledged again
        // but neither written nor counted.
        if (message != m_lastRecord) {
            m_lastRecord = message;
            // Drops the first byte and the last two. A two-byte message gives a length of -1,
            // which mid() would read as the whole rest, hence the floor of 0.
            if (m_file) m_file->write(message.mid(1, qMax<qsizetype>(0, message.size() - 3)) + "\r\n");
            ++m_records;
            QString status = m_status;
            // From the second record on, the old count is cut off first, so "Records received: 1"
            // becomes "Records received: 2" instead of gaining a second line.
            if (m_records > 1) {
                const qsizetype at = status.indexOf(QLatin1String("Records received: "));
                if (at >= 0) status.truncate(at);
            }
            setStatus(status + QStringLiteral("Records received: %1").arg(m_records) + kCrLf);
        }
        m_lastSent = kAck;
    } else if (m_lastSent != kRead) {
        // While READ is still the last message sent, this branch is skipped and a bad record is
        // answered with READ again.
        m_lastSent = kNak;
    }
    send(m_lastSent);
    m_response.start();
}

void MetrologicReceive::timeout()
{
    if (m_state != State::Requested && m_state != State::Receiving) return;
    // The timer repeats, so no restart is needed: with the default 5000 ms, a terminal silent
    // after READ gets it again at 5 s and the receive ends at 10 s. m_retryAllowed is set only in
    // start(), which makes this one retry per receive, not per message.
    if (m_retryAllowed) {
        append(QStringLiteral("No response from terminal.  Trying again.") + kCrLf);
        m_retryAllowed = false;
        send(m_lastSent);
        return;
    }
    m_response.stop();
    closeFile();
    append(QStringLiteral("Timeout!"));
    closeQuietly(m_port);
    end();
}

} // namespace kx::common
