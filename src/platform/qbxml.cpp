#include "platform/qbxml.h"

#include "platform/error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUuid>

namespace kx::qbxml
{

FolderRequestProcessor::FolderRequestProcessor(QString folder, int timeoutMs, int pollMs)
    : m_folder(std::move(folder)), m_timeoutMs(timeoutMs), m_pollMs(pollMs)
{
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/'))) m_folder += QLatin1Char('/');
}

QString FolderRequestProcessor::requestFileName(const QString& ticket)
{
    return ticket + QStringLiteral(".req.xml");
}

QString FolderRequestProcessor::responseFileName(const QString& ticket)
{
    return ticket + QStringLiteral(".rsp.xml");
}

QString FolderRequestProcessor::errorFileName(const QString& ticket)
{
    return ticket + QStringLiteral(".err.txt");
}

void FolderRequestProcessor::OpenConnection(const QString&, const QString&)
{
    if (m_folder.isEmpty() || !QDir(m_folder).exists())
        throw Error(err::BridgeFolderMissing,
                    QStringLiteral("The QuickBooks exchange folder %1 is not there.").arg(m_folder));
    m_open = true;
}

QString FolderRequestProcessor::BeginSession(const QString&, int)
{
    if (!m_open) throw Error(err::NoConnection, QStringLiteral("No connection to QuickBooks is open."));
    m_ticket = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return m_ticket;
}

QString FolderRequestProcessor::ProcessRequest(const QString& ticket, const QString& request)
{
    if (!m_open || ticket.isEmpty() || ticket != m_ticket)
        throw Error(err::NoConnection, QStringLiteral("No QuickBooks session is open for this request."));
    const QString path = m_folder + requestFileName(ticket);
    const QString part = path + QStringLiteral(".part");
    {
        QFile f(part);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(request.toUtf8()) < 0 ||
            !f.flush())
            throw Error(kx::err::PathFileAccess,
                        QStringLiteral("Cannot write %1: %2").arg(part, f.errorString()));
    }
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        throw Error(kx::err::PathFileAccess, QStringLiteral("Cannot hand %1 to QuickBooks.").arg(path));
    }
    QFile response(m_folder + responseFileName(ticket));
    QFile failure(m_folder + errorFileName(ticket));
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // The bridge writes its answer under another name and renames it, as this side does.
        if (response.exists()) {
            if (!response.open(QIODevice::ReadOnly))
                throw Error(err::BadAnswer, QStringLiteral("Cannot read %1.").arg(response.fileName()));
            const QString text = QString::fromUtf8(response.readAll());
            response.close();
            removeTicketFiles(ticket);
            return text;
        }
        if (failure.exists()) {
            if (!failure.open(QIODevice::ReadOnly))
                throw Error(err::BadAnswer, QStringLiteral("Cannot read %1.").arg(failure.fileName()));
            const QStringList lines = QString::fromUtf8(failure.readAll()).split(QLatin1Char('\n'));
            failure.close();
            removeTicketFiles(ticket);
            bool isNumber = false;
            const int number = lines.value(0).trimmed().toInt(&isNumber);
            const QString description = lines.mid(1).join(QLatin1Char('\n')).trimmed();
            if (!isNumber)
                throw Error(err::BadAnswer, QStringLiteral("QuickBooks answered: ") + lines.join(' '));
            throw Error(number, description);
        }
        if (waited.elapsed() >= m_timeoutMs) {
            removeTicketFiles(ticket);
            throw Error(err::NoAnswer, QStringLiteral("QuickBooks did not answer within %1 seconds.")
                                           .arg(QString::number(m_timeoutMs / 1000.0, 'g', 4)));
        }
        QThread::msleep(static_cast<unsigned long>(m_pollMs));
    }
}

void FolderRequestProcessor::EndSession(const QString& ticket)
{
    if (ticket != m_ticket || ticket.isEmpty())
        throw Error(err::NoConnection, QStringLiteral("No QuickBooks session is open for this ticket."));
    m_ticket.clear();
}

void FolderRequestProcessor::CloseConnection()
{
    m_open = false;
}

void FolderRequestProcessor::removeTicketFiles(const QString& ticket) const
{
    for (const QString& name : {requestFileName(ticket), responseFileName(ticket), errorFileName(ticket)})
        QFile::remove(m_folder + name);
}

} // namespace kx::qbxml
