#pragma once

#include "platform/file_read.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The QuickBooks qbXML Request Processor as this system reaches it: the processor's five calls in
// their order (open connection, begin session, process request, end session, close connection). A
// failing call throws kx::Error with a number and a description.
namespace kx
{
class Error;
}

namespace kx::qbxml
{

// The open mode that demands neither single-user nor multi-user access.
constexpr int omDontCare = 2;

// Failures of the folder exchange itself (an answer file of the bridge carries its own number).
namespace err
{
constexpr int BridgeFolderMissing = 76; // the exchange folder is not there
constexpr int NoConnection = 80401;     // a call made out of its order
constexpr int NoAnswer = 80402;         // nothing came back within the time-out
constexpr int BadAnswer = 80403;        // an answer file that cannot be read
} // namespace err

// A failure after which the request may or may not be in QuickBooks: it was handed over and no
// readable answer came back.
bool answerUnknown(const Error& e);

// The largest answer file of the bridge that is read: many times the longest list (of accounts or
// vendors) a company's QuickBooks answers with, and far from what the reading and parsing of it would
// take of a workstation's memory (some fifteen times its size, within kMostAnswerParts).
constexpr qint64 kLargestAnswer = 32LL * 1024 * 1024;
// The deepest nesting of elements an answer is read with. No answer of QuickBooks nests its elements
// more than a dozen deep; parsing costs the square of the depth.
constexpr int kDeepestAnswer = 64;
// The most parts (elements, texts that are not only blanks, comments, instructions) an answer is read
// with: each takes its parse some 300 bytes, however short it is in the text. A vendor list as large as
// is read holds no more than two million (about 1.1 million elements and their texts), and takes its
// parse some 500 to 650 MB; an answer of that size made of empty elements holds 8.4 million and would
// take 2.4 GB, at this bound 0.8 GB.
constexpr qint64 kMostAnswerParts = 3'000'000;
// The most attributes an answer is read with, in all and on one element. An answer of QuickBooks gives
// its response elements four or five each and its records none; each takes its parse some 650 bytes,
// and the reader's check of an element's attributes costs the square of their number.
constexpr qint64 kMostAnswerAttributes = 100'000;
constexpr int kMostAttributesOfOne = 256;

// The bounds an answer's text is read within; tests pass smaller ones. An answer that declares a
// document type of its own (entities, whose few bytes may stand for any size) is not read either.
struct AnswerBounds {
    int deepest = kDeepestAnswer;
    qint64 mostParts = kMostAnswerParts;
    qint64 mostAttributes = kMostAnswerAttributes;
    int mostAttributesOfOne = kMostAttributesOfOne;
};
// What one pass over an answer's text finds before anything is built of it. The pass reads the text as
// its parse reads it (namespaces not processed), so the parse meets no part the pass did not count, and
// the pass stops at the first error the parse would stop at.
struct AnswerLook {
    QString refusal;    // why the answer is not read (which bound it passes); empty if within them all
    QString parseError; // the reader's reason where the text is no well-formed XML; empty if it is
    qint64 parts = 0;   // the parts counted before the pass ended
};
AnswerLook lookAtAnswer(const QString& answer, const AnswerBounds& bounds = {});

// What the bridge says of a ticket handed over in an earlier session.
enum class TicketState {
    Answered, // it went to QuickBooks: response holds QuickBooks' answer, as first given
    Failed,   // it went to QuickBooks, which failed it: number and description of that failure
    NotTaken, // it never went to QuickBooks: it may go again under the same ticket
    Untold,   // no word (the bridge is not there, or does not answer): description says why
};
struct TicketStatus {
    TicketState state = TicketState::Untold;
    QString response;
    int number = 0;
    QString description;
};

class RequestProcessor
{
public:
    virtual ~RequestProcessor() = default;
    virtual void OpenConnection(const QString& appID, const QString& appName) = 0;
    virtual QString BeginSession(const QString& companyFile, int openMode) = 0;
    virtual QString ProcessRequest(const QString& ticket, const QString& request) = 0;
    virtual void EndSession(const QString& ticket) = 0;
    virtual void CloseConnection() = 0;
    // A request that adds something in QuickBooks goes under a ticket of the program's own (in place of
    // the session's), recorded before it is handed over, so that a later run can ask what became of it;
    // the bridge passes a ticket to QuickBooks at most once.
    virtual QString ProcessTicketed(const QString& session, const QString& ticket,
                                    const QString& request) = 0;
    virtual TicketStatus AskTicket(const QString& session, const QString& ticket) = 0;
};

// Each request gets a processor of its own, made when it is sent.
using ProcessorFactory = std::function<std::unique_ptr<RequestProcessor>()>;

// QuickBooks runs beside a bridge program outside this system, which watches a folder. A request is
// handed over as <ticket>.req.xml holding the request text byte for byte (UTF-8); the bridge answers
// with <ticket>.rsp.xml (the response) or <ticket>.err.txt (an error number on the first line, its
// description on the second). No answer within the time-out is a failing call. The request file
// appears whole (it is written under another name and renamed), and this side removes the files of
// a ticket once it has read the answer or given up waiting, so a late answer is never taken for the
// answer of another request.
// A request that adds something goes under the program's ticket, which it never reuses for another
// request. A later run asks about such a ticket with <ticket>.status.xml: a late <ticket>.rsp.xml or
// <ticket>.err.txt already there answers at once; otherwise the bridge answers the status file with
// the response it kept (.rsp.xml), the failure it kept (.err.txt), or <ticket>.none.txt when it never
// passed the ticket to QuickBooks. No answer within the time-out leaves the ticket untold.
class FolderRequestProcessor : public RequestProcessor
{
public:
    // `root`: the shared folder `folder` lies in (the data folder), from which it is reached following
    // no link out.
    FolderRequestProcessor(QString folder, QString root, int timeoutMs, int pollMs = 100);
    void OpenConnection(const QString& appID, const QString& appName) override;
    QString BeginSession(const QString& companyFile, int openMode) override;
    QString ProcessRequest(const QString& ticket, const QString& request) override;
    void EndSession(const QString& ticket) override;
    void CloseConnection() override;
    QString ProcessTicketed(const QString& session, const QString& ticket, const QString& request) override;
    TicketStatus AskTicket(const QString& session, const QString& ticket) override;

    static QString requestFileName(const QString& ticket);  // <ticket>.req.xml
    static QString responseFileName(const QString& ticket); // <ticket>.rsp.xml
    static QString errorFileName(const QString& ticket);    // <ticket>.err.txt
    static QString statusFileName(const QString& ticket);   // <ticket>.status.xml
    static QString noneFileName(const QString& ticket);     // <ticket>.none.txt

private:
    void checkSession(const QString& session) const;
    // The answer files opened, each by the name it was opened by.
    using OpenedAnswers = std::vector<std::pair<QString, files::FileRead>>;
    // Writes the file whole (under another name, then renamed).
    void handOver(const QString& name, const QByteArray& bytes) const;
    // The bridge's answer to the ticket when one is there; an unreadable one fails with BadAnswer.
    // `opened` gets each answer file opened, for its removal.
    std::optional<TicketStatus> answerOf(const QString& ticket, OpenedAnswers& opened) const;
    // Waits for an answer until the time-out; nullopt when none came (the ticket's files are removed).
    std::optional<TicketStatus> awaitAnswer(const QString& ticket) const;
    QString exchange(const QString& ticket, const QString& request);
    // The files of the ticket: those read go only while their names still lead to them.
    void removeTicketFiles(const QString& ticket, const OpenedAnswers& read) const;

    QString m_folder;
    QString m_root;
    int m_timeoutMs;
    int m_pollMs;
    bool m_open = false;
    QString m_ticket;
};

} // namespace kx::qbxml
