#include "platform/qbxml.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <QXmlStreamReader>
#include <algorithm>

namespace kx::qbxml
{

FolderRequestProcessor::FolderRequestProcessor(QString folder, QString root, int timeoutMs, int pollMs)
    : m_folder(std::move(folder)), m_root(std::move(root)), m_timeoutMs(timeoutMs), m_pollMs(pollMs)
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

namespace
{
// The most attributes one element of the text gives, counted up to `bound` + 1. The reader checks each
// attribute of an element against every one before it, so an element of many costs it the square of
// their number before any pass over its tokens can stop: they are counted in the text itself. All of an
// element's attributes lie between its '<' and the next '<' (no value holds one), each with one '='
// outside quotes; a '<' within a comment, a character section or an instruction can make the count too
// high, never too low.
int mostAttributesOfOne(QStringView text, int bound)
{
    int most = 0;
    int count = 0;
    bool inTag = false;
    QChar quote;
    for (qsizetype i = 0; i < text.size() && most <= bound; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            inTag = next != QLatin1Char('/') && next != QLatin1Char('!') && next != QLatin1Char('?');
            quote = QChar();
            count = 0;
        } else if (!inTag) {
            continue;
        } else if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            inTag = false;
        } else if (c == QLatin1Char('=')) {
            most = std::max(most, ++count);
        }
    }
    return most;
}
} // namespace

AnswerLook lookAtAnswer(const QString& answer, const AnswerBounds& bounds)
{
    qint64 parts = 0;
    qint64 attributes = 0;
    const auto refused = [&](const QString& why) {
        return AnswerLook{
            QStringLiteral("The answer of QuickBooks %1: it is damaged, and it is not read.").arg(why),
            QString(), parts};
    };
    if (mostAttributesOfOne(answer, bounds.mostAttributesOfOne) > bounds.mostAttributesOfOne)
        return refused(QStringLiteral("gives an element more than %1 attributes, more than any answer does")
                           .arg(bounds.mostAttributesOfOne));
    QXmlStreamReader xml(answer);
    // The parse of an answer reads it without namespaces: with them this pass would stop at a prefix
    // never declared (<x:a>), where the parse goes on.
    xml.setNamespaceProcessing(false);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Declarations of its own would let a few bytes expand into any size of text or elements,
            // which the reader builds whole before this pass could count them.
            if (xml.text().contains(QLatin1Char('[')))
                return refused(QStringLiteral("declares a document type of its own, as no answer does"));
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > bounds.deepest)
                return refused(
                    QStringLiteral("nests its elements more than %1 deep, deeper than any answer does")
                        .arg(bounds.deepest));
            ++parts;
            attributes += xml.attributes().size();
            if (attributes > bounds.mostAttributes)
                return refused(QStringLiteral("holds more than %1 attributes, more than any answer does")
                                   .arg(bounds.mostAttributes));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Blanks between elements make no part of the parsed answer.
            if (!xml.isWhitespace()) ++parts;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            ++parts;
            break;
        default:
            break;
        }
        if (parts > bounds.mostParts)
            return refused(
                QStringLiteral("holds more than %1 elements, texts and comments, more than any answer does")
                    .arg(bounds.mostParts));
    }
    return {QString(), xml.hasError() ? xml.errorString() : QString(), parts};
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
    files::replaceFile(m_folder + name, bytes, files::Access::Default, m_root);
}

std::optional<TicketStatus> FolderRequestProcessor::answerOf(const QString& ticket,
                                                             OpenedAnswers& opened) const
{
    // The bridge writes its answer under another name and renames it, as this side does. Read only
    // within its bound, and of a regular file (a named pipe would hold the open, a device never end).
    // Opened through the folder held open, following no link out of it and never waiting: a named pipe
    // or anything but a regular file put at the name is refused, not read.
    const files::OpenFolder folder = files::OpenFolder::reach(m_folder, m_root);
    const auto read = [&](const files::ReadFile& file) {
        const auto tooLarge = [&](qint64 size) {
            return Error(err::BadAnswer,
                         QStringLiteral("The answer %1 holds %2 bytes or more, more than the %3 any answer "
                                        "of QuickBooks may hold: it is not read.")
                             .arg(file.path())
                             .arg(size)
                             .arg(kLargestAnswer));
        };
        if (file.size() > kLargestAnswer) throw tooLarge(file.size());
        QByteArray bytes = file.readAll();
        if (bytes.size() > kLargestAnswer) throw tooLarge(bytes.size());
        QString text = QString::fromUtf8(bytes);
        // A text that is no XML is passed on: its parse tells why in the parser's words.
        const AnswerLook look = lookAtAnswer(text);
        if (!look.refusal.isEmpty()) throw Error(err::BadAnswer, look.refusal);
        return text;
    };
    const auto open = [&](const QString& name) {
        try {
            auto file = files::ReadFile::openIfThere(folder, name);
            if (file) opened.emplace_back(name, file->identity());
            return file;
        } catch (const Error& e) {
            throw Error(err::BadAnswer, QStringLiteral("The answer %1 is no file: it is not read. (%2)")
                                            .arg(m_folder + name, e.description()));
        }
    };
    if (const auto response = open(responseFileName(ticket)))
        return TicketStatus{TicketState::Answered, read(*response), 0, QString()};
    if (const auto failure = open(errorFileName(ticket))) {
        const QStringList lines = read(*failure).split(QLatin1Char('\n'));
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
        OpenedAnswers read;
        try {
            answer = answerOf(ticket, read);
        } catch (const Error&) {
            removeTicketFiles(ticket, read);
            throw;
        }
        if (answer || waited.elapsed() >= m_timeoutMs) {
            removeTicketFiles(ticket, read);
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
        OpenedAnswers read;
        if (std::optional<TicketStatus> late = answerOf(ticket, read)) {
            removeTicketFiles(ticket, read);
            return *late;
        }
        // A request still lying there was never taken; withdrawn, it cannot be taken while the bridge
        // is asked about it.
        files::removeRegularFile(m_folder + requestFileName(ticket), m_root);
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

void FolderRequestProcessor::removeTicketFiles(const QString& ticket, const OpenedAnswers& read) const
{
    for (const QString& name : {requestFileName(ticket), responseFileName(ticket), errorFileName(ticket),
                                statusFileName(ticket), noneFileName(ticket)}) {
        // An answer read goes only while its name still leads to the file read: another file the bridge
        // or anyone put there since stays (and so does the name when the read could not tell its file).
        const auto wasRead =
            std::find_if(read.begin(), read.end(), [&](const auto& r) { return r.first == name; });
        if (wasRead != read.end()) {
            files::removeFileRead(wasRead->second);
            continue;
        }
        // Through the bridge folder held open: a sub-folder linked out of the data folder leads no removal
        // out, and a link at a name is left.
        files::removeRegularFile(m_folder + name, m_root);
    }
}

} // namespace kx::qbxml
