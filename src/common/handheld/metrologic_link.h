#pragma once

#include "common/handheld/metrologic_files.h"
#include "platform/files.h"
#include "platform/serial/serial.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace kx::common
{

// The waits of the cradle link, in milliseconds. They run on timers, which keep time on the monotonic
// clock, so a wait across midnight or a clock change lasts what it says.
struct CradleTimings {
    int settle = 200;    // after each line change and each command
    int answer = 100;    // for the cradle's SI at one speed
    int rtsPulse = 1000; // RTS held on before the speed command
    int response = 5000; // for the terminal's answer during the upload
};

// Opens the port for the link: closes it first, then the port number of the port text and the speed
// of the settings, and turns RTS on. Fails as the port does.
void OpenCOM(serial::Port& port, const LinkSettings& settings);

// ---- The cradle search (SetupCradle)

// Tries the five speeds from the chosen one up, wrapping, and tells the cradle that answers with SI
// the chosen speed (BEL, the speed code, "Q", at the speed it answered at). The port is closed when
// it finishes, found or not.
class CradleSearch : public QObject
{
    Q_OBJECT
public:
    explicit CradleSearch(serial::Port& port, CradleTimings timings = {});
    // Opens the port and starts; false (and nothing done) while a search runs. Fails as the port does.
    bool start(const LinkSettings& settings);
    bool busy() const { return m_busy; }

signals:
    void statusCleared();
    void statusAppended(const QString& text);
    void finished(bool found);

private:
    void after(int ms, std::function<void()> step);
    void attempt(int index);
    void answered();
    void finish(bool found);
    void readWaiting();
    void sendByte(char c);

    serial::Port& m_port;
    CradleTimings m_timings;
    QTimer m_wait;
    std::function<void()> m_step;
    LinkSettings m_settings;
    bool m_busy = false;
    bool m_listening = false;
    bool m_responded = false;
};

// ---- The upload exchange

// The record check: the sum of the character codes of positions 1 to N-2, modulo 256.
int recordCheckSum(const QByteArray& record);
// "s:<record> ocs:<check code>Hex: <c>/<hex>... ccs:<sum>"
QByteArray recordTraceLine(const QByteArray& record);
// A record of fewer than two characters fails; with `compare`, so does one whose check character
// (position N-1) differs from the sum.
bool verifyRecord(const QByteArray& record, bool compare);

// One receive from the handheld: READ, then every record answered ACK (written once, even when the
// terminal repeats it) or NAK, until OVER is answered DONE; a silent terminal gets the last message
// again once, then the receive times out. The status text is kept here and shown by the screen.
class MetrologicReceive : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QString programFolder;
        QString dataFolder;
        LinkSettings link;
        // Workstation option 6 "N" turns it off for terminals that form their check character
        // otherwise.
        bool compareCheckCharacter = true;
    };
    enum class Start { Started, Busy, Refused };

    explicit MetrologicReceive(serial::Port& port, CradleTimings timings = {});
    ~MetrologicReceive() override;

    // Refused: the port or speed is out of range (the status says why). Busy: a receive is running.
    // Fails when the upload file cannot be created or the port cannot be opened.
    Start start(const Setup& setup);
    // Closes the port and the upload file.
    void stop();
    bool busy() const { return m_state != State::Idle; }
    const QString& status() const { return m_status; }
    int recordsReceived() const { return m_records; }

signals:
    void statusChanged(const QString& text);
    // "OVER" after at least one record: the upload file is complete and the settings saved.
    void completed(int records);
    // Any end of a receive: complete, empty, cradle not found or timed out.
    void ended();

private:
    enum class State { Idle, Searching, Requested, Receiving };
    void setStatus(const QString& text);
    void append(const QString& text);
    void closeFile();
    void searchDone(bool found);
    void readWaiting();
    void handle(const QByteArray& message);
    void record(const QByteArray& message);
    void timeout();
    void send(const QByteArray& message);
    void end();

    serial::Port& m_port;
    CradleTimings m_timings;
    CradleSearch m_search;
    QTimer m_response;
    std::unique_ptr<files::FileWriter> m_file;
    Setup m_setup;
    State m_state = State::Idle;
    QString m_status;
    QByteArray m_lastSent;
    QByteArray m_buffer;
    QByteArray m_lastRecord;
    bool m_retryAllowed = false;
    int m_nakCount = 0;
    int m_records = 0;
};

} // namespace kx::common
