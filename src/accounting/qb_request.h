#pragma once

#include "common/xml_builder.h"
#include "db/db.h"
#include "platform/interaction.h"
#include "platform/qbxml.h"

#include <QString>
#include <functional>

class QDomElement;

// One qbXML request to QuickBooks and its answer, the same for every screen that talks to QuickBooks:
// the fixed envelope around one request body, the optional look at the request before it goes, one
// Request Processor session of its own, and the reading of the response status. The screens differ
// only in the body, the response element and the few points of QbChannelVariant.
namespace kx::accounting
{

// The system identifier of the document type line: the developer site of QuickBooks' maker.
QString qbxmlSystemIdentifier();

// Lines 1 to 4 and the last two lines of the envelope.
void addHeaderQB(common::XMLBuilder& xml);
void addEndQB(common::XMLBuilder& xml);
// The request aggregate every body opens: <name requestID="1" >.
void openRequestQB(common::XMLBuilder& xml, const QString& name);

// What a failing Request Processor call does on the screen. An answer that came and was refused (past
// one of its bounds, or no file: qbxml::err::BadAnswer) is told in every variant, Silent as Trapped,
// and the request fails at once: no look at the empty answer tells it as no XML.
enum class SendFailure {
    Reported, // "<number> <description>", no icon, no title; the answer stays empty and fails its check
    Silent,   // nothing shown; the answer stays empty and fails its check
    Trapped,  // the description with a warning icon, titled "Error"; the request fails at once
};

struct QbChannelVariant {
    // The request view's "Cancel" stops the request before it is sent.
    bool cancelStops = false;
    SendFailure sendFailure = SendFailure::Reported;
};
QbChannelVariant glSummaryVariant(); // cancel stops, send failures reported

struct QbRequest {
    QString responseElement;                       // "JournalEntryAddRs", "BillAddRs", ...
    std::function<void(common::XMLBuilder&)> body; // writes exactly one request aggregate
    // Each response element that succeeded, for the screens that read its records.
    std::function<void(const QDomElement&)> onAccepted;
    // A request that adds something goes under this ticket of the program's own (see qb_tickets.h);
    // beforeSend runs once the request is built and shown, just before it is handed over.
    QString ticket{};
    std::function<void()> beforeSend{};
};

// Unanswered: a ticketed request was handed over and no answer came back, so it may be in QuickBooks.
enum class QbOutcome { Accepted, Refused, Cancelled, Unanswered };

// What became of a ticketed request of an earlier run, by the bridge's word.
enum class TicketWord {
    Taken,      // QuickBooks took it: its kept answer passed the same checks as a fresh one
    Refused,    // QuickBooks refused or failed it: it is not there
    NeverTaken, // it never reached QuickBooks: it may go again under the same ticket
    Untold,     // the bridge cannot tell
};

// The request view: shows the text that will be sent; false when the user chose "Cancel".
using RequestView = std::function<bool(const QString& requestXML)>;

class QbChannel
{
public:
    QbChannel(Interaction& ui, qbxml::ProcessorFactory processors, QbChannelVariant variant);

    // Without a view (the default) the request goes without being shown.
    void setView(RequestView view) { m_view = std::move(view); }

    // Builds, shows, sends and checks one request. Only Accepted means QuickBooks took it.
    QbOutcome run(const QbRequest& request);
    // Asks the bridge about the request's ticket; a kept answer is checked (and told) as run() would.
    // Why the bridge cannot tell goes into untoldReason().
    TicketWord ask(const QbRequest& request);
    const QString& untoldReason() const { return m_untold; }

    const QString& requestXML() const { return m_requestXML; }
    const QString& responseText() const { return m_responseText; }

    static QString buildRequest(const QbRequest& request);

private:
    // false when a call failed in the Trapped variant or the answer was refused; unanswered when a
    // ticketed request got no answer.
    bool sendRequestQB(const QString& ticket, bool& unanswered);
    void tellFailure(const Error& e);
    // One Request Processor session of its own around the call.
    void inSession(const std::function<void(qbxml::RequestProcessor&, const QString&)>& call);
    bool checkResponseQB(const QbRequest& request);

    Interaction& m_ui;
    qbxml::ProcessorFactory m_processors;
    QbChannelVariant m_variant;
    RequestView m_view;
    QString m_requestXML;
    QString m_responseText;
    QString m_untold;
};

// Where the bridge beside QuickBooks exchanges its files, and how long a request waits for its answer:
// the installation settings "qbBridgeFolder" (default the data folder's "QuickBooks/") and
// "qbBridgeTimeout" (seconds, default 120).
struct QbBridgeSettings {
    QString folder;
    int timeoutSeconds = 120;
    QString root = QString(); // the data folder, when the folder is its own
};
QbBridgeSettings qbBridgeSettings(db::Database& main, const QString& dataFolder);
qbxml::ProcessorFactory folderProcessors(const QbBridgeSettings& bridge);

// The QuickBooks amount pattern ".00": two decimals rounded half away from zero, no thousands
// separator, nothing before the point below 1 ("1234.50", ".50", "-.50").
QString qbAmount(double amount);
// QuickBooks dates: "yyyy-mm-dd".
QString qbDate(const QDate& date);

} // namespace kx::accounting
