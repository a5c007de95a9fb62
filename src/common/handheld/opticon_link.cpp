/*
 * Runs an Opticon download through a terminal control and turns its events into status signals.
 * OpticonLink checks port and speed, passes the line properties and calls Download(); from then on
 * the control's signals drive it, and the run counts as over only when a message with final 1
 * arrives. ScriptedOpticonTerminal replays a list of events from the event loop in place of a real
 * protocol, while systemOpticonTerminal() returns a control that refuses each start.
 */
#include "common/handheld/opticon_link.h"

#include "common/handheld/metrologic_files.h"
#include "common/handheld/opticon_files.h"
#include "platform/files.h"

#include <QTimer>

namespace kx::common
{

namespace
{

// Its -5 becomes "Protocol thread cannot start." in downloadRefusal(); it emits no signal, and
// OpticonLink never enters the running state with it.
class UnavailableOpticonTerminal : public OpticonTerminal
{
public:
    void setProperties(const OpticonProperties&) override {}
    std::int16_t Download(const QString&, const QString&, int) override { return -5; }
    void StopRunning() override {}
};

} // namespace

std::unique_ptr<OpticonTerminal> systemOpticonTerminal()
{
    return std::make_unique<UnavailableOpticonTerminal>();
}

// ---- ScriptedOpticonTerminal

void ScriptedOpticonTerminal::setProperties(const OpticonProperties& properties)
{
    propertiesSet.push_back(properties);
}

std::int16_t ScriptedOpticonTerminal::Download(const QString& terminalId, const QString& folder, int mode)
{
    downloads.push_back({terminalId, folder, mode});
    // A refused call is still recorded above, but no run starts and no event follows.
    if (downloadStatus < 0) return downloadStatus;
    m_folder = folder;
    m_running = true;
    // Events start only after Download() has returned, so OpticonLink has set m_running before a
    // final message can clear it.
    QTimer::singleShot(0, this, [this] { play(0); });
    return downloadStatus;
}

void ScriptedOpticonTerminal::StopRunning()
{
    ++stops;
    if (!m_running) return;
    // Cleared at once so that a pending play() stops at its guard; the final message follows from
    // the event loop. A second stop is counted but sends no message.
    m_running = false;
    QTimer::singleShot(0, this, [this] { emit ProtocolMessage(0, QStringLiteral("Stopped"), 1, 0); });
}

void ScriptedOpticonTerminal::play(size_t index)
{
    if (!m_running || index >= script.size()) return;
    const Event& e = script[index];
    if (e.progress) {
        emit Progress(e.code, e.count, 0);
    } else {
        // The file is in place before the message, as a handler may read it straight away; a null
        // upload writes none.
        if (e.code == kOpticonUploadComplete && !upload.isNull())
            files::replaceFile(opticonUploadPath(m_folder), upload, files::Access::Default, m_folder);
        if (e.final == 1) m_running = false;
        emit ProtocolMessage(e.code, e.text, e.final, 0);
    }
    QTimer::singleShot(0, this, [this, index] { play(index + 1); });
}

// ---- OpticonLink

OpticonLink::OpticonLink(OpticonTerminal& terminal) : m_terminal(terminal)
{
    connect(&m_terminal, &OpticonTerminal::Progress, this, [this](int current, int count, int) {
        if (current != 0 && count != 0) emit statusAppended(QStringLiteral("."));
    });
    connect(&m_terminal, &OpticonTerminal::ProtocolMessage, this,
            [this](int code, const QString& text, int final, int) { message(code, text, final); });
}

QString OpticonLink::downloadRefusal(int status)
{
    switch (status) {
    case -1:
        return QStringLiteral("The protocol is already running.");
    case -2:
        return QStringLiteral("The Terminal ID is not set or not correct.");
    case -3:
        return QStringLiteral("Path not set");
    case -4:
        return QStringLiteral("Incorrect mode");
    case -5:
        return QStringLiteral("Protocol thread cannot start.");
    default:
        return {};
    }
}

OpticonLink::StartResult OpticonLink::initializeOpticon(const QString& defaultComPort, int speedPosition,
                                                        const QString& outputFolder)
{
    const int port = comPortNumber(defaultComPort);
    if (port < 1 || port > 16) {
        emit statusReplaced(QStringLiteral("COM port must be between 1 and 16\r\n"));
        return {};
    }
    if (speedPosition < 0 || speedPosition >= kLinkSpeedCount) {
        emit statusReplaced(QStringLiteral("Invalid baud rate setting.\r\n"));
        return {};
    }
    // A second call during a run works as a stop: m_running stays true until the final message
    // arrives, and no new download is started.
    if (m_running) {
        // The caption goes back with the run's final message, not here.
        m_terminal.StopRunning();
        return {Start::Stopping, {}};
    }
    emit statusReplaced(QStringLiteral("Waiting for files "));
    OpticonProperties p;
    p.BaudRate = kLinkSpeeds[speedPosition];
    p.ByteSize = 8;
    p.COMport = static_cast<std::int16_t>(port);
    p.IrDADevice = 1;
    p.Parity = 0;
    p.PollSpeed = 250;
    p.PollTimeout = -1;
    p.RxTxDelay = 1;
    p.StopBits = 0;
    m_terminal.setProperties(p);
    const std::int16_t status = m_terminal.Download(QStringLiteral("&&&&&&"), outputFolder, 1);
    if (status < 0) return {Start::NotStarted, downloadRefusal(status)};
    m_running = true;
    emit runningChanged(true);
    return {Start::Started, {}};
}

void OpticonLink::stop()
{
    m_terminal.StopRunning();
}

void OpticonLink::message(int msgCode, const QString& text, int final)
{
    emit statusAppended(QStringLiteral("\r\n") + text + QStringLiteral("\r\n"));
    // Raised before the run is marked as over, so running() is still true in a directly connected
    // handler even when this message is also the final one.
    if (msgCode == kOpticonUploadComplete) emit uploadComplete();
    // The m_running test keeps runningChanged(false) to once per run.
    if (final == 1 && m_running) {
        m_running = false;
        emit runningChanged(false);
    }
}

} // namespace kx::common
