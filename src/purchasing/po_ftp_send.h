#pragma once

#include "platform/ftp.h"

#include <QObject>
#include <QString>

// The upload of one PO file, as a machine driven by the client's signals: close a connection left open,
// change to the vendor's folder, put the file, close. Each step waits for its own command's end and a
// silent server ends in the client's time-out, so the window never waits in a loop. finished(true) comes
// only after the server has confirmed the upload: that, and nothing else, lets the order be marked sent.
namespace kx::purchasing
{

class PoFtpSend : public QObject
{
    Q_OBJECT
public:
    explicit PoFtpSend(ftp::FtpClient& client, QObject* parent = nullptr);

    void setVerbose(bool on) { m_verbose = on; }

    // Starts the conversation; false when the change of folder could not even be issued (refusal() says
    // why), which ends the send.
    bool start(const QString& remoteFolder, const QString& localPath, const QString& remoteName);
    // Ends a running command (the window closes); the send then ends unsent.
    void cancel();
    bool running() const { return m_state != State::Idle && m_state != State::Closing; }
    const QString& log() const { return m_log; }

signals:
    void logChanged(const QString& log);
    void finished(bool uploaded);

private:
    enum class State { Idle, ClosingFirst, ChangingFolder, Uploading, Closing };

    void changeFolder();
    void onCompleted();
    void onFailed(int code, const QString& text);
    void dot();
    void appendLine(const QString& text);
    void verboseLine(const QString& text);

    ftp::FtpClient& m_client;
    State m_state = State::Idle;
    bool m_verbose = false;
    bool m_connected = false;
    QString m_remoteFolder;
    QString m_localPath;
    QString m_remoteName;
    QString m_log;
};

} // namespace kx::purchasing
