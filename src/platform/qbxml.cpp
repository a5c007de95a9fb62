#include "platform/qbxml.h"

#include "platform/error.h"
#include "platform/files.h"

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

bool answerUnknown(const Error& e)
{
    return e.number() == err::NoAnswer || e.number() == err::BadAnswer;
}

QString FolderRequestProcessor::statusFileName(const QString& ticket)
{
    return ticket + QStringLiteral(".status.xml");
}

QString FolderRequestProcessor::noneFileName(const QString& ticket)
{
    return ticket + QStringLiteral(".none.txt");
}

void FolderRequestProcessor::checkSession(const QString& session) const
{
    if (!m_open || session.isEmpty() || session != m_ticket)
        throw Error(err::NoConnection, QStringLiteral("No QuickBooks session is open for this request."));
}

void FolderRequestProcessor::handOver(const QString& name, const QByteArray& bytes) const
{
    // Written whole under a hidden name and renamed, so the bridge never reads half a file; a file left
    // by an earlier try of the same ticket gives way to this one.
    files::replaceFile(m_folder + name, bytes);
}

std::optional<TicketStatus> FolderRequestProcessor::answerOf(const QString& ticket) const
{
    // The bridge writes its answer under another name and renames it, as this side does.
    const auto read = [](QFile& file) {
        if (!file.open(QIODevice::ReadOnly))
            throw Error(err::BadAnswer, QStringLiteral("Cannot read %1.").arg(file.fileName()));
        return QString::fromUtf8(file.readAll());
    };
    QFile response(m_folder + responseFileName(ticket));
    if (response.exists()) return TicketStatus{TicketState::Answered, read(response), 0, QString()};
    QFile failure(m_folder + errorFileName(ticket));
    if (failure.exists()) {
        const QStringList lines = read(failure).split(QLatin1Char('\n'));
        bool isNumber = false;
        const int number = lines.value(0).trimmed().toInt(&isNumber);
        if (!isNumber) throw Error(err::BadAnswer, QStringLiteral("QuickBooks answered: ") + lines.join(' '));
        return TicketStatus{TicketState::Failed, QString(), number,
                            lines.mid(1).join(QLatin1Char('\n')).trimmed()};
    }
    if (QFile::exists(m_folder + noneFileName(ticket)))
        return TicketStatus{TicketState::NotTaken, QString(), 0, QString()};
    return std::nullopt;
}

std::optional<TicketStatus> FolderRequestProcessor::awaitAnswer(const QString& ticket) const
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        std::optional<TicketStatus> answer;
        try {
            answer = answerOf(ticket);
        } catch (const Error&) {
            removeTicketFiles(ticket);
            throw;
        }
        if (answer || waited.elapsed() >= m_timeoutMs) {
            removeTicketFiles(ticket);
            return answer;
        }
        QThread::msleep(static_cast<unsigned long>(m_pollMs));
    }
}

QString FolderRequestProcessor::exchange(const QString& ticket, const QString& request)
{
    handOver(requestFileName(ticket), request.toUtf8());
    const std::optional<TicketStatus> answer = awaitAnswer(ticket);
    if (!answer)
        throw Error(err::NoAnswer, QStringLiteral("QuickBooks did not answer within %1 seconds.")
                                       .arg(QString::number(m_timeoutMs / 1000.0, 'g', 4)));
    if (answer->state == TicketState::Failed) throw Error(answer->number, answer->description);
    if (answer->state != TicketState::Answered)
        throw Error(err::BadAnswer, QStringLiteral("The bridge answered a request as a status question."));
    return answer->response;
}

QString FolderRequestProcessor::ProcessRequest(const QString& ticket, const QString& request)
{
    checkSession(ticket);
    return exchange(ticket, request);
}

QString FolderRequestProcessor::ProcessTicketed(const QString& session, const QString& ticket,
                                                const QString& request)
{
    checkSession(session);
    if (ticket.isEmpty()) throw Error(err::NoConnection, QStringLiteral("A request without its ticket."));
    return exchange(ticket, request);
}

TicketStatus FolderRequestProcessor::AskTicket(const QString& session, const QString& ticket)
{
    checkSession(session);
    const auto untold = [&](const QString& why) {
        return TicketStatus{TicketState::Untold, QString(), 0, why};
    };
    try {
        // An answer that came after this side gave up waiting is the bridge's word already.
        if (std::optional<TicketStatus> late = answerOf(ticket)) {
            removeTicketFiles(ticket);
            return *late;
        }
        // A request still lying there was never taken; withdrawn, it cannot be taken while the bridge
        // is asked about it.
        QFile::remove(m_folder + requestFileName(ticket));
        handOver(statusFileName(ticket),
                 QStringLiteral("<?xml version=\"1.0\" ?>\r\n<TicketStatusRq ticket=\"%1\" />\r\n")
                     .arg(ticket)
                     .toUtf8());
        if (std::optional<TicketStatus> answer = awaitAnswer(ticket)) return *answer;
    } catch (const Error& e) {
        return untold(e.description());
    }
    return untold(QStringLiteral("The bridge gave no word of ticket %1 within %2 seconds.")
                      .arg(ticket, QString::number(m_timeoutMs / 1000.0, 'g', 4)));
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
    for (const QString& name : {requestFileName(ticket), responseFileName(ticket), errorFileName(ticket),
                                statusFileName(ticket), noneFileName(ticket)})
        QFile::remove(m_folder + name);
}

} // namespace kx::qbxml
