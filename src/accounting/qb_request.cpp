/*
 * Sends a qbXML request to QuickBooks and judges what comes back. QbChannel::run builds the text,
 * offers it to the view, calls beforeSend, sends within a session of its own and then checks the
 * answer; ask puts the answer kept for an earlier ticket through the same check. Both work through
 * m_responseText, which has to be filled before checkResponseQB, and the channel's variant decides
 * how a failed send is told. Beside the channel stand the helpers that format amounts and dates
 * and read the settings of the folder bridge.
 */
#include "accounting/qb_request.h"

#include "common/money.h"
#include "platform/format.h"

#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomNodeList>

namespace kx::accounting
{

QString qbxmlSystemIdentifier()
{
    return QStringLiteral("http://developer.intuit.com");
}

// Leaves QBXML and QBXMLMsgsRq open: the request bodies go between this and addEndQB, which closes
// the two from the inside out. With stopOnError QuickBooks does not go on to further requests of
// the message after one fails.
void addHeaderQB(common::XMLBuilder& xml)
{
    xml.AddTagTopLevel(QStringLiteral("?xml version=\"1.0\" ?"));
    xml.AddTagTopLevel(QStringLiteral("!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' '") +
                       qbxmlSystemIdentifier() + QStringLiteral("' "));
    xml.AddAggregateTagOnly(QStringLiteral("QBXML"));
    xml.AddAggregate(QStringLiteral("QBXMLMsgsRq"), {QStringLiteral("onError")},
                     {QStringLiteral("stopOnError")}, 1);
}

void addEndQB(common::XMLBuilder& xml)
{
    xml.AddEndAggregate(QStringLiteral("QBXMLMsgsRq"));
    xml.AddEndAggregate(QStringLiteral("QBXML"));
}

// Only opens the element; the body closes it with AddEndAggregate under the same name, as
// listQueryRequest does.
void openRequestQB(common::XMLBuilder& xml, const QString& name)
{
    xml.AddAggregate(name, {QStringLiteral("requestID")}, {QStringLiteral("1")}, 1);
}

QbChannelVariant glSummaryVariant()
{
    return {true, SendFailure::Reported};
}

QbChannel::QbChannel(Interaction& ui, qbxml::ProcessorFactory processors, QbChannelVariant variant)
    : m_ui(ui), m_processors(std::move(processors)), m_variant(variant)
{
}

QString QbChannel::buildRequest(const QbRequest& request)
{
    common::XMLBuilder xml;
    xml.Init();
    addHeaderQB(xml);
    if (request.body) request.body(xml);
    addEndQB(xml);
    return xml.GetXML();
}

QbOutcome QbChannel::run(const QbRequest& request)
{
    // Cleared first, so a run that is cancelled or fails early leaves no texts of the run before
    // it.
    m_requestXML.clear();
    m_responseText.clear();
    try {
        m_requestXML = buildRequest(request);
    } catch (const Error& e) {
        // Only the Trapped variant turns a body that cannot be built into a message and a refusal.
        // With the others the error reaches the caller of run, and nothing has been sent.
        if (m_variant.sendFailure != SendFailure::Trapped) throw;
        m_ui.message(e.description(), QStringLiteral("Error"), Buttons::Ok, Icon::Exclamation);
        return QbOutcome::Refused;
    }
    // Without a view the request counts as shown and agreed. A Cancel ends the run only where the
    // variant has cancelStops; otherwise the request is still sent.
    const bool shownOk = !m_view || m_view(m_requestXML);
    if (!shownOk && m_variant.cancelStops) return QbOutcome::Cancelled;
    // Outside the send's own trap: a ticket that cannot be recorded stops the request unsent.
    if (request.beforeSend) request.beforeSend();
    bool unanswered = false;
    if (!sendRequestQB(request.ticket, unanswered)) return QbOutcome::Refused;
    // Must come before the check: sendRequestQB also returns true here, but there is no answer to
    // look at, and checking the empty text would turn an unknown outcome into a refusal.
    if (unanswered) return QbOutcome::Unanswered;
    return checkResponseQB(request) ? QbOutcome::Accepted : QbOutcome::Refused;
}

// Each call gets a new processor and goes through connection, session and call in this order.
// Errors of any step pass through to ask and sendRequestQB, which each trap them in their own way.
void QbChannel::inSession(const std::function<void(qbxml::RequestProcessor&, const QString&)>& call)
{
    std::unique_ptr<qbxml::RequestProcessor> processor = m_processors();
    // A factory that yields no processor becomes an ordinary Error, so it takes the same path as a
    // connection that fails.
    if (!processor) throw Error(qbxml::err::NoConnection, QStringLiteral("QuickBooks cannot be reached."));
    processor->OpenConnection(QStringLiteral("123"), QStringLiteral("KESTRIX"));
    const QString session = processor->BeginSession(QString(), qbxml::omDontCare);
    call(*processor, session);
    processor->EndSession(session);
    processor->CloseConnection();
}

// Finds out what became of a request sent earlier under its ticket, without sending it again. An
// answer found is checked like a fresh one, so onAccepted runs here as well and the caller needs
// no second way to take over the results.
TicketWord QbChannel::ask(const QbRequest& request)
{
    m_responseText.clear();
    m_untold.clear();
    qbxml::TicketStatus status;
    try {
        inSession([&](qbxml::RequestProcessor& processor, const QString& session) {
            status = processor.AskTicket(session, request.ticket);
        });
    } catch (const Error& e) {
        // A failure while asking says nothing about the request itself, so it counts as Untold and
        // not as Refused. The description is kept in m_untold and no message is shown here.
        status = {qbxml::TicketState::Untold, QString(), 0, e.description()};
    }
    switch (status.state) {
    case qbxml::TicketState::Answered:
        m_responseText = status.response;
        return checkResponseQB(request) ? TicketWord::Taken : TicketWord::Refused;
    case qbxml::TicketState::Failed:
        tellFailure(Error(status.number, status.description));
        return TicketWord::Refused;
    case qbxml::TicketState::NotTaken:
        return TicketWord::NeverTaken;
    case qbxml::TicketState::Untold:
        break;
    }
    m_untold = status.description;
    return TicketWord::Untold;
}

void QbChannel::tellFailure(const Error& e)
{
    switch (m_variant.sendFailure) {
    case SendFailure::Reported:
        m_ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(), QString());
        break;
    case SendFailure::Silent:
        // QuickBooks out of reach goes untold here; an answer that came and was refused is told in
        // its own words, as no later look at the empty answer could tell it.
        if (e.number() != qbxml::err::BadAnswer) break;
        [[fallthrough]];
    case SendFailure::Trapped:
        m_ui.message(e.description(), QStringLiteral("Error"), Buttons::Ok, Icon::Exclamation);
        break;
    }
}

// False ends the run as refused; true lets it go on. True alone does not mean an answer came:
// unanswered has to be looked at as well.
bool QbChannel::sendRequestQB(const QString& ticket, bool& unanswered)
{
    m_responseText.clear();
    try {
        inSession([&](qbxml::RequestProcessor& processor, const QString& session) {
            m_responseText = ticket.isEmpty() ? processor.ProcessRequest(session, m_requestXML)
                                              : processor.ProcessTicketed(session, ticket, m_requestXML);
        });
    } catch (const Error& e) {
        tellFailure(e);
        // The request may be in QuickBooks: there is no answer to check, and the ticket says so.
        if (!ticket.isEmpty() && qbxml::answerUnknown(e)) {
            // This test precedes the two below because they could report a refusal for a request
            // QuickBooks may have taken. Only a ticket allows asking later, so a request without
            // one never ends as unanswered.
            unanswered = true;
            return true;
        }
        // A refused answer has been told: the empty one left would be told again as no XML.
        if (e.number() == qbxml::err::BadAnswer) return false;
        // Outside the Trapped variant the run goes on to check the response text, which is still
        // empty after the failure and therefore cannot be accepted.
        return m_variant.sendFailure != SendFailure::Trapped;
    }
    return true;
}

// The text passes several gates in turn: the look at its shape, the parse, the presence of the
// expected element, and the status of each such element. Each gate that fails shows its own
// message and returns false.
bool QbChannel::checkResponseQB(const QbRequest& request)
{
    // An answer nested or grown past any answer of QuickBooks would take the parse the square of its
    // depth, or memory without end; a text that is no XML is told in the parser's words, unparsed.
    const auto loadFailed = [this](const QString& reason) {
        m_ui.message(QStringLiteral("loadXML failed, reason: ") + reason, QStringLiteral("Error"),
                     Buttons::Ok, Icon::Exclamation);
        return false;
    };
    const qbxml::AnswerLook look = qbxml::lookAtAnswer(m_responseText);
    if (!look.refusal.isEmpty()) {
        m_ui.message(look.refusal, QStringLiteral("Error"), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    if (!look.parseError.isEmpty()) return loadFailed(look.parseError);
    QDomDocument doc;
    QString reason;
    if (!doc.setContent(m_responseText, &reason)) return loadFailed(reason);
    const QDomNodeList elements = doc.elementsByTagName(request.responseElement);
    // Success needs QuickBooks to have said so: an answer without the element took nothing.
    if (elements.isEmpty()) {
        m_ui.message(QStringLiteral("The answer of QuickBooks holds no ") + request.responseElement +
                         QLatin1Char('.'),
                     QStringLiteral("Error"), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // Elements are judged and handed over one by one, so onAccepted may have run for the first
    // when the second is refused. A callback should therefore only collect, and its caller use the
    // result after run reports Accepted, as loadList does.
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        const QDomNamedNodeMap attributes = element.attributes();
        QStringList values;
        // The order of these names fixes the indexes used below: 0 code, 1 severity, 2 message.
        // All three must be present, even when the code is 0.
        for (const char* name : {"statusCode", "statusSeverity", "statusMessage"}) {
            const QDomNode attribute = attributes.namedItem(QString::fromLatin1(name));
            if (attribute.isNull()) {
                m_ui.message(QStringLiteral("%1 of the answer has no %2.")
                                 .arg(request.responseElement, QString::fromLatin1(name)),
                             QStringLiteral("Error"), Buttons::Ok, Icon::Exclamation);
                return false;
            }
            values << attribute.nodeValue();
        }
        const QString& code = values[0];
        const QString& severity = values[1];
        const QString& message = values[2];
        // Code 0 is accepted whatever the severity says. Any other code shows the message, and
        // only with severity "Warning" does the element still count as taken and reach onAccepted.
        if (code != QLatin1String("0")) {
            if (severity == QLatin1String("Warning")) {
                m_ui.message(message, QStringLiteral("Warning from QuickBooks"), Buttons::Ok,
                             Icon::Exclamation);
            } else {
                // "Error", and any severity QuickBooks did not promise, leave the request not taken.
                m_ui.message(message, QStringLiteral("Error from QuickBooks"), Buttons::Ok,
                             Icon::Exclamation);
                return false;
            }
        }
        if (request.onAccepted) request.onAccepted(element);
    }
    return true;
}

// Starts from the QuickBooks folder below the data folder and lets non-empty settings replace the
// defaults. The data folder is joined without adding a slash, so it has to end in one.
QbBridgeSettings qbBridgeSettings(db::Database& main, const QString& dataFolder)
{
    QbBridgeSettings bridge;
    bridge.folder = dataFolder + QStringLiteral("QuickBooks/");
    bridge.root = dataFolder;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Setting_Name, Setting_Value FROM Installation_Settings "
                                  "WHERE Setting_Name IN ('qbBridgeFolder', 'qbBridgeTimeout')"))) {
        const QString name = r.value(QStringLiteral("Setting_Name")).toString();
        const QString text = r.value(QStringLiteral("Setting_Value")).toString().trimmed();
        if (text.isEmpty()) continue;
        if (name == QLatin1String("qbBridgeFolder")) {
            bridge.folder = text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
        } else {
            // The query returns only two setting names, so this is the timeout. Text that is no
            // whole number, and 0 or less, leaves the default in place.
            bool isNumber = false;
            const int seconds = text.toInt(&isNumber);
            if (isNumber && seconds > 0) bridge.timeoutSeconds = seconds;
        }
    }
    return bridge;
}

qbxml::ProcessorFactory folderProcessors(const QbBridgeSettings& bridge)
{
    // The settings are captured by value, so the factory stays usable after the caller's copy is
    // gone and later changes to that copy do not reach it. The timeout is multiplied by 1000 for
    // the processor: 30 seconds are passed as 30000.
    return [bridge]() -> std::unique_ptr<qbxml::RequestProcessor> {
        return std::make_unique<qbxml::FolderRequestProcessor>(bridge.folder, bridge.root,
                                                               bridge.timeoutSeconds * 1000);
    };
}

QString qbAmount(double amount)
{
    return value::formatNumber(common::roundCents(amount), QStringLiteral(".00"));
}

// Year first with padded month and day, so March 5, 2024 gives "2024-03-05". An invalid date gives
// empty text.
QString qbDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace kx::accounting
