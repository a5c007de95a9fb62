#pragma once

#include "platform/ftp.h"

#include <QStringList>
#include <QTimer>
#include <deque>

namespace kx::test
{

// An FTP client that answers each command from a script, on the next turn of the event loop, as the
// real one answers from its thread. A command with nothing scripted stays pending until cancel().
class ScriptedFtpClient : public ftp::FtpClient
{
public:
    // The next command ends in failed(code, text); without a code it completes.
    void reply(int code, const QString& text) { m_replies.push_back({code, text}); }
    void reply() { reply(0, QString()); }
    void replyOk(int times)
    {
        for (int i = 0; i < times; ++i)
            reply();
    }

    const QStringList& commands() const { return m_commands; }
    QString password() const { return m_password; }

    void setUrl(const QString& url) override { m_url = url; }
    void setUserName(const QString& user) override { m_user = user; }
    void setPassword(const QString& password) override { m_password = password; }
    QString url() const override { return m_url; }
    QString userName() const override { return m_user; }
    bool changeFolder(const QString& folder) override { return run(QStringLiteral("CD ") + folder); }
    bool upload(const QString& localPath, const QString& remoteName) override
    {
        return run(QStringLiteral("PUT \"") + localPath + QStringLiteral("\" ") + remoteName);
    }
    bool close() override { return run(QStringLiteral("CLOSE")); }
    void cancel() override
    {
        if (!m_busy) return;
        m_replies.push_front({ftp::kCancelled, QStringLiteral("Callback aborted")});
        answer();
    }
    bool busy() const override { return m_busy; }
    QString refusal() const override { return m_refusal; }
    // Makes the next command be refused as a URL that is not valid is.
    void refuseNext(const QString& why) { m_refuse = why; }

private:
    struct Reply {
        int code; // 0: completed
        QString text;
    };

    bool run(const QString& command)
    {
        if (!m_refuse.isEmpty()) {
            m_refusal = m_refuse;
            m_refuse.clear();
            return false;
        }
        if (m_busy) {
            m_refusal = QStringLiteral("Still executing last request");
            return false;
        }
        m_commands << command;
        m_busy = true;
        m_closing = command == QStringLiteral("CLOSE");
        if (!m_replies.empty()) answer();
        return true;
    }
    void answer()
    {
        const Reply r = m_replies.front();
        m_replies.pop_front();
        QTimer::singleShot(0, this, [this, r] {
            m_busy = false;
            if (r.code == 0 && m_closing && m_open) {
                m_open = false;
                emit disconnected();
            } else if (r.code == 0 && !m_closing && !m_open) {
                m_open = true;
                emit connected();
            }
            if (r.code == 0)
                emit completed();
            else
                emit failed(r.code, r.text);
        });
    }

    std::deque<Reply> m_replies;
    QStringList m_commands;
    QString m_url, m_user, m_password, m_refusal, m_refuse;
    bool m_busy = false;
    bool m_closing = false;
    bool m_open = false;
};

} // namespace kx::test
