#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kx::common
{

// The line and protocol settings the Opticon terminal control takes before a download.
struct OpticonProperties {
    std::int32_t BaudRate = 0;
    std::int32_t ByteSize = 0;
    std::int16_t COMport = 0;
    std::int32_t IrDADevice = 0;
    std::int32_t Parity = 0;
    std::int32_t PollSpeed = 0;
    std::int32_t PollTimeout = 0;
    std::int32_t RxTxDelay = 0;
    std::int32_t StopBits = 0;
};

// The terminal control: runs the terminal's protocol on a thread of its own, writes the files it
// receives into a folder and raises its events on the thread of the window that started it. Message
// code 1000 says the upload is complete and its file written; `final` 1 ends a run.
class OpticonTerminal : public QObject
{
    Q_OBJECT
public:
    ~OpticonTerminal() override = default;
    virtual void setProperties(const OpticonProperties& properties) = 0;
    // 0 or more: started. -1 already running, -2 terminal id, -3 path not set, -4 mode, -5 no thread.
    virtual std::int16_t Download(const QString& terminalId, const QString& folder, int mode) = 0;
    virtual void StopRunning() = 0;

signals:
    void Progress(int current, int count, int intComPort);
    void ProtocolMessage(int msgCode, const QString& strMessage, int final, int intComPort);
};

inline constexpr int kOpticonUploadComplete = 1000;

// The workstation's terminal control. Its protocol is not described to us, so it cannot start a run
// (status -5); "Process Input File (no wand connection)" takes the file the terminal's own software
// left instead.
std::unique_ptr<OpticonTerminal> systemOpticonTerminal();

// A terminal that plays a script: Download answers `downloadStatus` and, when it starts, raises the
// script's events one by one from the event loop, writing `upload` as DATA.txt into the folder just
// before message 1000. StopRunning ends the run with a final message.
class ScriptedOpticonTerminal : public OpticonTerminal
{
    Q_OBJECT
public:
    struct Event {
        bool progress = false;
        int code = 0; // the message code, or the progress's current count
        QString text; // the message, or empty
        int final = 0;
        int count = 0; // the progress's second count
    };
    void setProperties(const OpticonProperties& properties) override;
    std::int16_t Download(const QString& terminalId, const QString& folder, int mode) override;
    void StopRunning() override;

    std::int16_t downloadStatus = 0;
    std::vector<Event> script;
    QByteArray upload;

    std::vector<OpticonProperties> propertiesSet;
    struct Call {
        QString terminalId, folder;
        int mode = 0;
    };
    std::vector<Call> downloads;
    int stops = 0;

private:
    void play(size_t index);
    QString m_folder;
    bool m_running = false;
};

// The receive side of the Opticon screen: checks its settings, starts or stops the control and
// turns the control's events into status text. The status text itself is the screen's.
class OpticonLink : public QObject
{
    Q_OBJECT
public:
    explicit OpticonLink(OpticonTerminal& terminal);

    enum class Start { Started, Stopping, NotStarted };
    struct StartResult {
        Start outcome = Start::NotStarted;
        QString refusal; // the control's refusal for the "Error" box; empty when the status box says why
    };
    // The port is `defaultComPort` (the one loaded when the screen opened), the speed a list position.
    StartResult initializeOpticon(const QString& defaultComPort, int speedPosition,
                                  const QString& outputFolder);
    bool running() const { return m_running; }
    void stop();

    // The text of a refused start; empty for a status the control does not name.
    static QString downloadRefusal(int status);

signals:
    void statusReplaced(const QString& text);
    void statusAppended(const QString& text);
    void uploadComplete();
    void runningChanged(bool running);

private:
    void message(int msgCode, const QString& text, int final);

    OpticonTerminal& m_terminal;
    bool m_running = false;
};

} // namespace kx::common
