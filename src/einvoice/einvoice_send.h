#pragma once

#include "platform/ftp.h"
#include "platform/interaction.h"

#include <QObject>
#include <QStringList>

// The FTP send of a partner folder's files, as a machine driven by the client's signals: close a
// connection left open, change to the partner's folder, upload file by file, close. Each step waits
// for its own command's end; nothing here waits in a loop, so the window stays live and a silent server
// ends in the client's time-out, reported as any other FTP error. A file moves into "SENT" only once
// the server has confirmed its upload: whatever a failure leaves unsent stays where a rerun finds it.
namespace kx::einvoice
{

class EInvoiceSend : public QObject
{
    Q_OBJECT
public:
    struct Job {
        QString folder;       // the partner folder shown
        QStringList names;    // the selected files, in list order
        QString remoteFolder; // the partner's FTP_Directory
        QString root;         // the e-invoice folder it lies in, walked from (einvoice_files)
    };

    EInvoiceSend(ftp::FtpClient& client, Interaction& ui, QObject* parent = nullptr);

    void setVerbose(bool on) { m_verbose = on; }
    bool verbose() const { return m_verbose; }

    // Starts the conversation. False when the change of folder could not even be issued (told in a box
    // that shows the password only as its mask); the send is then over.
    bool start(const Job& job);
    bool running() const { return m_state != State::Idle && m_state != State::Closing; }
    bool connected() const { return m_connected; }
    int filesDone() const { return m_filesDone; }
    const QString& log() const { return m_log; }

signals:
    void logChanged(const QString& log);
    // A file is in "SENT" now (or failed to get there): the list changes.
    void fileMoved();
    // The send is over: ok false after an FTP error.
    void finished(bool ok);

private:
    enum class State { Idle, ClosingFirst, ChangingFolder, Uploading, Closing };

    void changeFolder();
    void uploadNext();
    void finishSend();
    void onConnected();
    void onDisconnected();
    void onCompleted();
    void onFailed(int code, const QString& text);
    void dot();
    void appendLine(const QString& text);
    void verboseLine(const QString& text);

    ftp::FtpClient& m_client;
    Interaction& m_ui;
    Job m_job;
    State m_state = State::Idle;
    bool m_verbose = false;
    bool m_connected = false;
    int m_next = 0;
    int m_filesDone = 0;
    QString m_log;
};

} // namespace kx::einvoice
