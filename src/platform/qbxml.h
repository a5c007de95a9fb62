#pragma once

#include <QString>
#include <functional>
#include <memory>

// The QuickBooks qbXML Request Processor as this system reaches it: the processor's five calls in
// their order (open connection, begin session, process request, end session, close connection). A
// failing call throws kx::Error with a number and a description.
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

class RequestProcessor
{
public:
    virtual ~RequestProcessor() = default;
    virtual void OpenConnection(const QString& appID, const QString& appName) = 0;
    virtual QString BeginSession(const QString& companyFile, int openMode) = 0;
    virtual QString ProcessRequest(const QString& ticket, const QString& request) = 0;
    virtual void EndSession(const QString& ticket) = 0;
    virtual void CloseConnection() = 0;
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
class FolderRequestProcessor : public RequestProcessor
{
public:
    FolderRequestProcessor(QString folder, int timeoutMs, int pollMs = 100);
    void OpenConnection(const QString& appID, const QString& appName) override;
    QString BeginSession(const QString& companyFile, int openMode) override;
    QString ProcessRequest(const QString& ticket, const QString& request) override;
    void EndSession(const QString& ticket) override;
    void CloseConnection() override;

    static QString requestFileName(const QString& ticket);  // <ticket>.req.xml
    static QString responseFileName(const QString& ticket); // <ticket>.rsp.xml
    static QString errorFileName(const QString& ticket);    // <ticket>.err.txt

private:
    void removeTicketFiles(const QString& ticket) const;

    QString m_folder;
    int m_timeoutMs;
    int m_pollMs;
    bool m_open = false;
    QString m_ticket;
};

} // namespace kx::qbxml
