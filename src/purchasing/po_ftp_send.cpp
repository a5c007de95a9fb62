/*
 * Drives one PO upload through the FTP client, moving to the next command only when the client
 * signals that the last one has ended. The state says which command is pending, and completion and
 * failure are both read against it. Progress gathers in a log that is emitted whole at each
 * change, with command names added only in verbose mode.
 */
#include "purchasing/po_ftp_send.h"

namespace kx::purchasing
{

PoFtpSend::PoFtpSend(ftp::FtpClient& client, QObject* parent) : QObject(parent), m_client(client)
{
    // The "Connected" line came with the client's step as the connection opened.
    connect(&m_client, &ftp::FtpClient::connected, this, [this] { m_connected = true; });
    connect(&m_client, &ftp::FtpClient::disconnected, this, [this] {
        dot();
        verboseLine(QStringLiteral("Disconnecting"));
        m_connected = false;
    });
    connect(&m_client, &ftp::FtpClient::stepped, this, [this](ftp::Step step) {
        if (m_state == State::Idle || m_state == State::Closing) return;
        dot();
        verboseLine(ftp::stepText(step));
    });
    connect(&m_client, &ftp::FtpClient::completed, this, &PoFtpSend::onCompleted);
    connect(&m_client, &ftp::FtpClient::failed, this, &PoFtpSend::onFailed);
}

bool PoFtpSend::start(const QString& remoteFolder, const QString& localPath, const QString& remoteName)
{
    m_remoteFolder = remoteFolder;
    m_localPath = localPath;
    m_remoteName = remoteName;
    m_log.clear();
    emit logChanged(m_log);
    if (m_connected) {
        verboseLine(QStringLiteral("CLOSE"));
        // If the client refuses the close, the send carries on with the folder change on the
        // connection it has.
        if (m_client.close()) {
            m_state = State::ClosingFirst;
            return true;
        }
    }
    verboseLine(QStringLiteral("CD ") + m_remoteFolder);
    m_state = State::ChangingFolder;
    if (m_client.changeFolder(m_remoteFolder)) return true;
    // A refusal here is reported by the return value alone, with no finished signal. After a first
    // close the same refusal goes through onFailed and does emit finished(false).
    m_state = State::Idle;
    return false;
}

void PoFtpSend::cancel()
{
    // No state changes here; the machine moves on only when the client signals the end of the
    // command.
    if (m_client.busy()) m_client.cancel();
}

void PoFtpSend::changeFolder()
{
    verboseLine(QStringLiteral("CD ") + m_remoteFolder);
    m_state = State::ChangingFolder;
    if (!m_client.changeFolder(m_remoteFolder)) onFailed(0, m_client.refusal());
}

// The closing after the upload adds nothing, so the log ends with the upload's outcome.
void PoFtpSend::dot()
{
    if (m_state == State::Idle || m_state == State::Closing) return;
    m_log += QLatin1Char('.');
    emit logChanged(m_log);
}

void PoFtpSend::appendLine(const QString& text)
{
    // The break comes before the text, so a text that itself starts with "\r\n" is set off by an
    // empty line.
    m_log += QStringLiteral("\r\n") + text;
    emit logChanged(m_log);
}

void PoFtpSend::verboseLine(const QString& text)
{
    if (m_verbose) appendLine(text);
}

void PoFtpSend::onCompleted()
{
    dot();
    switch (m_state) {
    case State::ClosingFirst:
        changeFolder();
        return;
    case State::ChangingFolder:
        appendLine(QStringLiteral("\r\nUploading PO File ... please wait"));
        verboseLine(QStringLiteral("PUT ") + m_localPath + QLatin1Char(' ') + m_remoteName);
        m_state = State::Uploading;
        if (!m_client.upload(m_localPath, m_remoteName)) onFailed(0, m_client.refusal());
        return;
    case State::Uploading:
        appendLine(QStringLiteral("\r\nUpload complete."));
        m_state = State::Idle;
        if (m_connected) {
            verboseLine(QStringLiteral("Close"));
            // The upload already counts as done: a refused close just leaves the state Idle, and a
            // close that fails later is ignored by onFailed. With Closing set, running() is
            // already false when finished(true) goes out.
            if (m_client.close()) m_state = State::Closing;
        }
        emit finished(true);
        return;
    case State::Closing:
    case State::Idle:
        m_state = State::Idle;
        return;
    }
}

void PoFtpSend::onFailed(int code, const QString& text)
{
    // Must come before the state is reset, because dot() adds nothing in Idle.
    dot();
    verboseLine(QStringLiteral("icError"));
    const State was = m_state;
    m_state = State::Idle;
    if (was == State::Closing || was == State::Idle) return; // the send was already over
    appendLine(QStringLiteral("FTP Error ") + QString::number(code) + QLatin1Char(':') + text);
    appendLine(QStringLiteral("\r\nPlease check your Internet connection."));
    // A failed first close counts too, since the folder was never changed. A refusal by the client
    // arrives with code 0 and reads "FTP Error 0:" and its text.
    if (was == State::ChangingFolder || was == State::ClosingFirst)
        appendLine(QStringLiteral("Directory Change Failed!"));
    emit finished(false);
}

} // namespace kx::purchasing
