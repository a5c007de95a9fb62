#pragma once

#include "platform/qbxml.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace kx::test
{

// The bridge beside QuickBooks as the installation guide asks it to behave, watching an exchange
// folder from a thread of its own: a request of a ticket it never took goes to "QuickBooks" (answered
// by `answer` after `delayMs`) and its response is kept; a ticket taken before is answered again from
// what was kept; a status question is answered with the kept response, or with <ticket>.none.txt for a
// ticket never taken, unless `silent` (a bridge that cannot tell).
class FolderBridge
{
public:
    using Answer = std::function<QString(const QString& request)>;
    FolderBridge(QString folder, Answer answer, int delayMs = 0)
        : m_folder(std::move(folder)), m_answer(std::move(answer)), m_delayMs(delayMs),
          m_thread([this] { watch(); })
    {
    }
    ~FolderBridge()
    {
        m_stop = true;
        m_thread.join();
    }
    // How many requests went to QuickBooks.
    int passed() const { return m_passed; }
    void setSilent(bool silent) { m_silent = silent; }
    void setDelayMs(int delayMs) { m_delayMs = delayMs; }
    QStringList taken() const
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_kept.keys();
    }

private:
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile out(m_folder + name + QStringLiteral(".part"));
        if (!out.open(QIODevice::WriteOnly)) return;
        out.write(bytes);
        out.close();
        QFile::rename(out.fileName(), m_folder + name);
    }
    QString read(const QString& name) const
    {
        QFile f(m_folder + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    std::optional<QString> kept(const QString& ticket) const
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        const auto found = m_kept.constFind(ticket);
        return found == m_kept.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    void watch()
    {
        using Processor = qbxml::FolderRequestProcessor;
        while (!m_stop) {
            const QDir dir(m_folder);
            for (const QString& name : dir.entryList({QStringLiteral("*.req.xml")}, QDir::Files)) {
                const QString ticket = name.chopped(8);
                const QString request = read(name);
                QFile::remove(m_folder + name); // taken
                std::optional<QString> response = kept(ticket);
                if (!response) {
                    ++m_passed;
                    response = m_answer(request);
                    {
                        std::lock_guard<std::mutex> hold(m_mutex);
                        m_kept.insert(ticket, *response);
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs.load()));
                }
                write(Processor::responseFileName(ticket), response->toUtf8());
            }
            for (const QString& name : dir.entryList({QStringLiteral("*.status.xml")}, QDir::Files)) {
                if (m_silent) continue;
                const QString ticket = name.chopped(11);
                QFile::remove(m_folder + name);
                if (const std::optional<QString> response = kept(ticket))
                    write(Processor::responseFileName(ticket), response->toUtf8());
                else
                    write(Processor::noneFileName(ticket), QByteArray());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QString m_folder;
    Answer m_answer;
    std::atomic<int> m_delayMs;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    std::atomic<int> m_passed{0};
    mutable std::mutex m_mutex;
    QMap<QString, QString> m_kept;
    std::thread m_thread; // last: it starts once the rest is in place
};

} // namespace kx::test
