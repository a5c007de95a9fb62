/*
 * Checks the exchange with QuickBooks from the request text to the verdict on the answer.
 * QbChannel builds the request, passes it to a processor, has the answer looked over before it is
 * parsed, and shows a message where one is due. The processor here is either a script that records
 * its calls or a folder where request and answer files are swapped with a bridge. In the folder
 * tests the ticket's name ties the files of one request together. Where the bridge is a thread of
 * the test, it has to be joined before its findings are read.
 */
#include "accounting/qb_lists.h"
#include "accounting/qb_request.h"
#include "support/qb_bridge.h"
#include "support/scripted_processor.h"
#include "support/test_world.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

namespace kx::accounting
{
namespace
{

// The smallest request that will do: the name of the response element expected, and a body that
// opens and closes one element. Tests that need to know whether an answer was taken set onAccepted
// on their copy.
QbRequest vendorQuery()
{
    return {QStringLiteral("VendorQueryRs"),
            [](common::XMLBuilder& xml) {
                // openRequestQB leaves the element open, so the body has to close it under the
                // same name. The requestID in the expected envelope below is not given here but
                // comes from this call.
                openRequestQB(xml, QStringLiteral("VendorQueryRq"));
                xml.AddEndAggregate(QStringLiteral("VendorQueryRq"));
            },
            {}};
}

TEST(QbRequestTest, EnvelopeAroundOneBody)
{
    const QString expected = QStringLiteral("<?xml version=\"1.0\" ?>\r\n"
                                            "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' '") +
                             qbxmlSystemIdentifier() +
                             QStringLiteral("' >\r\n"
                                            "<QBXML>\r\n"
                                            "    <QBXMLMsgsRq onError=\"stopOnError\" >\r\n"
                                            "        <VendorQueryRq requestID=\"1\" >\r\n"
                                            "        </VendorQueryRq>\r\n"
                                            "    </QBXMLMsgsRq>\r\n"
                                            "</QBXML>\r\n");
    // Compared as std::string, which the test library prints as readable text when the two differ.
    EXPECT_EQ(QbChannel::buildRequest(vendorQuery()).toStdString(), expected.toStdString());
}

TEST(QbRequestTest, ResponseStatusDecidesAcceptance)
{
    const QString el = QStringLiteral("VendorQueryRs");
    // Code 0 is accepted without a word, and 530 with severity Warning is accepted but told. Code
    // 1 is refused even though its severity is Info, so a harmless severity does not excuse a code
    // other than 0. The last three rows are answers whose status cannot be read: another response
    // element, no severity, and no XML at all.
    struct Case {
        QString response;
        QbOutcome outcome;
        QString title; // of the one message shown, empty for none
        QString textStart;
    } cases[] = {
        {test::qbResponse(el, QStringLiteral("0"), QStringLiteral("Info")), QbOutcome::Accepted, {}, {}},
        {test::qbResponse(el, QStringLiteral("530"), QStringLiteral("Warning"),
                          QStringLiteral("Name changed")),
         QbOutcome::Accepted, QStringLiteral("Warning from QuickBooks"), QStringLiteral("Name changed")},
        {test::qbResponse(el, QStringLiteral("3100"), QStringLiteral("Error"), QStringLiteral("In use")),
         QbOutcome::Refused, QStringLiteral("Error from QuickBooks"), QStringLiteral("In use")},
        {test::qbResponse(el, QStringLiteral("1"), QStringLiteral("Info"), QStringLiteral("Odd")),
         QbOutcome::Refused, QStringLiteral("Error from QuickBooks"), QStringLiteral("Odd")},
        {test::qbResponse(QStringLiteral("BillAddRs"), QStringLiteral("0"), QStringLiteral("Info")),
         QbOutcome::Refused, QStringLiteral("Error"), QStringLiteral("The answer of QuickBooks holds no")},
        {QStringLiteral("<QBXML><VendorQueryRs statusCode=\"0\"/></QBXML>"), QbOutcome::Refused,
         QStringLiteral("Error"), QStringLiteral("VendorQueryRs of the answer has no statusSeverity")},
        {QString(), QbOutcome::Refused, QStringLiteral("Error"), QStringLiteral("loadXML failed, reason: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response.toStdString());
        test::ScriptedInteraction ui;
        auto script = std::make_shared<test::ProcessorScript>();
        script->answers.push_back(c.response);
        QbChannel channel(ui, test::scriptedProcessors(script), glSummaryVariant());
        EXPECT_EQ(channel.run(vendorQuery()), c.outcome);
        const auto shown = ui.messages();
        // Asserted before the message is indexed; a row without a title expects silence.
        ASSERT_EQ(shown.size(), c.title.isEmpty() ? 0u : 1u);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(shown[0].title, c.title);
            EXPECT_TRUE(shown[0].text.startsWith(c.textStart)) << shown[0].text.toStdString();
            EXPECT_EQ(shown[0].icon, Icon::Exclamation);
        }
        // The calls are the same for the seven answers: a refused or unreadable answer still ends
        // its session and closes its connection.
        EXPECT_EQ(script->calls,
                  (QStringList{QStringLiteral("OpenConnection 123 KESTRIX"),
                               QStringLiteral("BeginSession '' 2"), QStringLiteral("ProcessRequest ticket-1"),
                               QStringLiteral("EndSession ticket-1"), QStringLiteral("CloseConnection")}));
        // The text the channel keeps as its request must be the one that was really sent.
        EXPECT_EQ(script->requests.value(0), channel.requestXML());
    }
}

// Elements named `name` nested `depth` deep inside a record of an accepted answer, whose response
// element is three deep itself.
QString nestedAnswer(int depth, const QString& name = QStringLiteral("X"))
{
    // Depth 2 gives <X><X></X></X>: the opening tags come first, then as many closing ones, so the
    // text is well formed at whatever depth is asked for.
    const QString records =
        QStringLiteral("<%1>").arg(name).repeated(depth) + QStringLiteral("</%1>").arg(name).repeated(depth);
    return test::qbResponseWith(QStringLiteral("VendorQueryRs"), records);
}

// An answer nested no deeper than the deepest answer read is checked as any; one deeper, however deep,
// is refused at once, before its parse, and takes nothing. A prefix no answer declares changes nothing:
// the parse reads it as a plain name, and so does the bound.
TEST(QbRequestTest, AnAnswerNestedPastAnyAnswerIsRefusedUnparsed)
{
    // The envelope takes three levels, so with a bound of 64 there is room for 61 more. A depth of
    // 61 reaches the bound exactly and is accepted; 62 goes past it and is refused.
    const int inside = qbxml::kDeepestAnswer - 3;
    const QString plain = QStringLiteral("X");
    const QString prefixed = QStringLiteral("x:a");
    const struct {
        int depth;
        QString name;
        QbOutcome outcome;
    } cases[] = {
        {inside, plain, QbOutcome::Accepted},       {inside + 1, plain, QbOutcome::Refused},
        {200000, plain, QbOutcome::Refused},        {inside, prefixed, QbOutcome::Accepted},
        {inside + 1, prefixed, QbOutcome::Refused}, {200000, prefixed, QbOutcome::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + ' ' + std::to_string(c.depth));
        test::ScriptedInteraction ui;
        auto script = std::make_shared<test::ProcessorScript>();
        script->answers.push_back(nestedAnswer(c.depth, c.name));
        QbChannel channel(ui, test::scriptedProcessors(script), glSummaryVariant());
        int taken = 0;
        QbRequest request = vendorQuery();
        // Counts the answers handed on. A refused answer must leave this at 0, because a caller
        // may store what it is given.
        request.onAccepted = [&](const QDomElement&) { ++taken; };
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(channel.run(request), c.outcome);
        // The limit is generous for a refusal made in one pass over the text, and it is there to
        // catch 200000 levels being worked through by a parse.
        EXPECT_LT(took.elapsed(), 5000);
        const auto shown = ui.messages();
        if (c.outcome == QbOutcome::Accepted) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(taken, 1);
            continue;
        }
        EXPECT_EQ(taken, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("The answer of QuickBooks nests its elements more than 64 deep, "
                                 "deeper than any answer does: it is damaged, and it is not read."));
        EXPECT_EQ(shown[0].title, QStringLiteral("Error"));
    }
}

// The one pass before the parse, at bounds made small: it reads as the parse reads (the same error,
// in the same words, where the text is no XML), and counts what the parse would build of the text:
// elements, texts, comments, instructions and attributes, blanks between elements not.
TEST(QbAnswerLookTest, OnePassBoundsWhatTheParseWouldBuild)
{
    // In order: 8 levels, 40 parts, 6 attributes in the whole answer and 4 in one element. Each
    // has its own refusal text below, so a row also shows which bound was hit.
    const qbxml::AnswerBounds bounds{8, 40, 6, 4};
    const QString deep =
        QStringLiteral("The answer of QuickBooks nests its elements more than 8 deep, deeper "
                       "than any answer does: it is damaged, and it is not read.");
    const QString many =
        QStringLiteral("The answer of QuickBooks holds more than 40 elements, texts and "
                       "comments, more than any answer does: it is damaged, and it is not read.");
    // The element r counts as a part itself, which is why 39 empty elements inside it fill the
    // bound of 40.
    const auto within = [](const QString& inside, int times) {
        return QStringLiteral("<r>") + inside.repeated(times) + QStringLiteral("</r>");
    };
    const auto nested = [](const QString& name, int depth) {
        return QStringLiteral("<%1>").arg(name).repeated(depth) +
               QStringLiteral("</%1>").arg(name).repeated(depth);
    };
    const QString ofOne = QStringLiteral("The answer of QuickBooks gives an element more than 4 attributes, "
                                         "more than any answer does: it is damaged, and it is not read.");
    const QString attributes =
        QStringLiteral("The answer of QuickBooks holds more than 6 attributes, more than "
                       "any answer does: it is damaged, and it is not read.");
    const QString ownType =
        QStringLiteral("The answer of QuickBooks declares a document type of its own, as no "
                       "answer does: it is damaged, and it is not read.");
    const QString vendor = test::qbVendorRecord(1); // 17 elements and 15 texts
    // An empty refusal means that the text is within the bounds, whether or not it is XML.
    // Nineteen <a>x</a> make 38 parts and r the 39th, while twenty make 41 and are refused. Three
    // elements with two attributes reach 6, and four make 8. One vendor has 32 parts and the
    // envelope 3, so 35 pass, and two vendors with 67 do not.
    const struct {
        QString text;
        QString refusal;
    } cases[] = {
        {nested(QStringLiteral("x:a"), 8), QString()},
        {nested(QStringLiteral("x:a"), 9), deep},
        {nested(QStringLiteral("a"), 9), deep},
        {QStringLiteral("<x:a>").repeated(9), deep},     // refused before the end it lacks
        {within(QStringLiteral("<a/>"), 39), QString()}, // 40 parts with <r>
        {within(QStringLiteral("<a/>"), 40), many},
        {within(QStringLiteral("\r\n  <a/>"), 39), QString()}, // blanks between elements are no part
        {within(QStringLiteral("<a>x</a>"), 19), QString()},
        {within(QStringLiteral("<a>x</a>"), 20), many},
        {within(QStringLiteral("<!-- -->"), 40), many},
        {within(QStringLiteral("<?p?>"), 40), many},
        {within(QStringLiteral("<![CDATA[ ]]>"), 40), many}, // a character section is a part, blank or not
        {within(QStringLiteral("<a b='1' c=\"2\"/>"), 3), QString()},
        {within(QStringLiteral("<a b='1' c=\"2\"/>"), 4), attributes},
        {QStringLiteral("<a b='1' c='2' d='3' e='4' f='5'/>"), ofOne},
        {QStringLiteral("<a b='=>=' c=\"'='\">x=y=z<!-- d=e=f --><?p q=r=s?></a>"), QString()},
        // A quote in a comment ends at the next '<'; a '<' in a value is no XML, and the reader stops there.
        {QStringLiteral("<!-- <b ' --><a b='1' c='2' d='3' e='4' f='5'/>"), ofOne},
        {QStringLiteral("<a b='1<' c='2' d='3' e='4' f='5'/>"), QString()},
        // A document type named only is read; one with declarations, whose entities a few bytes may
        // expand to any size, is not.
        {QStringLiteral("<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' 'x'><QBXML/>"), QString()},
        {QStringLiteral("<!DOCTYPE r [<!ENTITY e \"<b/>\">]><r>&e;</r>"), ownType},
        {QStringLiteral("<!DOCTYPE r [<!ENTITY t \"text\">]><r>&t;</r>"), ownType},
        {test::qbResponseWith(QStringLiteral("VendorQueryRs"), vendor), QString()},
        {test::qbResponseWith(QStringLiteral("VendorQueryRs"), vendor + vendor), many},
        // No XML: the parse's own reason, with nothing refused.
        {QString(), QString()},
        {QStringLiteral("<a><b></a>"), QString()},
        {QStringLiteral("<r>&f;</r>"), QString()},
        {QStringLiteral("<a:b:c/>"), QString()},
        {QStringLiteral("<a></b>") + nested(QStringLiteral("a"), 9), QString()},
    };
    for (const auto& c : cases) {
        // Shortened, since a vendor answer would otherwise fill the trace.
        SCOPED_TRACE(c.text.left(120).toStdString());
        const qbxml::AnswerLook look = qbxml::lookAtAnswer(c.text, bounds);
        EXPECT_EQ(look.refusal.toStdString(), c.refusal.toStdString());
        // A refused text is not parsed here either, so there is no reason to compare.
        if (!c.refusal.isEmpty()) continue;
        QDomDocument doc;
        QString reason;
        // The same text goes through the real parser, whose verdict and wording are the measure
        // for the look taken before it.
        const bool parsed = doc.setContent(c.text, &reason);
        EXPECT_EQ(look.parseError.toStdString(), reason.toStdString());
        // An empty reason must mean exactly that the parse succeeds; otherwise a caller that
        // relies on parseError would treat a bad answer as good, or the other way round.
        EXPECT_EQ(look.parseError.isEmpty(), parsed);
    }
}

// A vendor list as QuickBooks writes it, grown to the largest answer read, stays well within the bound
// on parts: a half again as many would still be read.
TEST(QbAnswerLookTest, TheLargestRealListIsWellWithinTheBound)
{
    QString records;
    for (int n = 0; n < 1000; ++n)
        records += test::qbVendorRecord(n);
    const QString answer = test::qbResponseWith(QStringLiteral("VendorQueryRs"), records);
    const qbxml::AnswerLook look = qbxml::lookAtAnswer(answer);
    ASSERT_TRUE(look.refusal.isEmpty() && look.parseError.isEmpty());
    // Three elements for the envelope and 32 parts for each of the 1000 vendors, 32003 together.
    // An exact count here keeps the estimate below honest.
    EXPECT_EQ(look.parts, 3 + 1000 * 32);
    // Parts per byte of this answer, scaled up to the largest size read. The size is taken in
    // UTF-8 because that bound is in bytes, not characters.
    const double partsAtLargest = double(look.parts) * double(qbxml::kLargestAnswer) / answer.toUtf8().size();
    // With a bound of 3000000 parts, the scaled count has to stay below 2000000.
    EXPECT_LT(partsAtLargest * 1.5, double(qbxml::kMostAnswerParts));
}

// An answer that would take its parse (or the reader before it) more than any answer does is refused
// before anything is built of it, however small it is: empty elements, 4 bytes each, far within the
// largest size read; one element of many attributes, which the reader checks against each other; an
// entity of 4,000 characters named 100,000 times (300 KB that the reader would make 800 MB of).
TEST(QbRequestTest, AnAnswerThatWouldTakeMoreThanAnyAnswerIsRefusedUnparsed)
{
    const QString notRead = QStringLiteral(": it is damaged, and it is not read.");
    QString manyAttributes = QStringLiteral("<a");
    // The names are numbered because XML forbids the same attribute twice in one element; a
    // repeated name would fail for that reason and not for the count.
    for (int n = 0; n < 40000; ++n)
        manyAttributes += QStringLiteral(" a%1=''").arg(n);
    // The first row has 2999998 elements in the envelope's three, 3000001 in all. The third has
    // 50001 elements with two attributes, 100002 without those of the envelope. In the last, the
    // XML declaration is cut off the front of the answer, since it may stand only at the very
    // start of a document and the document type comes first here.
    const struct {
        QString answer;
        QString said;
    } cases[] = {
        // The envelope's three elements and one more than the bound leaves.
        {test::qbResponseWith(QStringLiteral("VendorQueryRs"),
                              QStringLiteral("<a/>").repeated(qbxml::kMostAnswerParts - 2)),
         QStringLiteral("The answer of QuickBooks holds more than 3000000 elements, texts and comments, more "
                        "than any answer does") +
             notRead},
        {test::qbResponseWith(QStringLiteral("VendorQueryRs"), manyAttributes + QStringLiteral("/>")),
         QStringLiteral("The answer of QuickBooks gives an element more than 256 attributes, more than any "
                        "answer does") +
             notRead},
        {test::qbResponseWith(QStringLiteral("VendorQueryRs"),
                              QStringLiteral("<a b='1' c='2'/>").repeated(50001)),
         QStringLiteral(
             "The answer of QuickBooks holds more than 100000 attributes, more than any answer does") +
             notRead},
        {QStringLiteral("<!DOCTYPE QBXML [<!ENTITY t \"%1\">]>").arg(QString(4000, QLatin1Char('t'))) +
             test::qbResponseWith(QStringLiteral("VendorQueryRs"), QStringLiteral("&t;").repeated(100000))
                 .mid(QStringLiteral("<?xml version=\"1.0\" ?>").size()),
         QStringLiteral("The answer of QuickBooks declares a document type of its own, as no answer does") +
             notRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        test::ScriptedInteraction ui;
        auto script = std::make_shared<test::ProcessorScript>();
        script->answers.push_back(c.answer);
        QbChannel channel(ui, test::scriptedProcessors(script), glSummaryVariant());
        int taken = 0;
        QbRequest request = vendorQuery();
        request.onAccepted = [&](const QDomElement&) { ++taken; };
        EXPECT_EQ(channel.run(request), QbOutcome::Refused);
        // Refusal must come before onAccepted, so nothing of the answer reaches the caller.
        EXPECT_EQ(taken, 0);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, c.said);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Error"));
    }
}

TEST(QbRequestTest, FailedCallIsToldByVariant)
{
    // Reported shows the failure itself, without a title, and a second message titled Error.
    // Silent and Trapped leave out the first and show just the second.
    struct Case {
        SendFailure failure;
        QStringList titles;
    } cases[] = {
        {SendFailure::Reported, {QString(), QStringLiteral("Error")}},
        {SendFailure::Silent, {QStringLiteral("Error")}},
        {SendFailure::Trapped, {QStringLiteral("Error")}},
    };
    for (const Case& c : cases) {
        test::ScriptedInteraction ui;
        auto script = std::make_shared<test::ProcessorScript>();
        // An Error in the queue is thrown by the scripted processor in place of an answer, here
        // when the request is sent.
        script->answers.push_back(Error(80402, QStringLiteral("No answer")));
        QbChannel channel(ui, test::scriptedProcessors(script), {false, c.failure});
        EXPECT_EQ(channel.run(vendorQuery()), QbOutcome::Refused);
        QStringList titles;
        for (const auto& m : ui.messages())
            titles << m.title;
        EXPECT_EQ(titles, c.titles);
        if (c.failure == SendFailure::Reported) {
            // The message is the error's number, a blank and its description.
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("80402 No answer"));
        }
        // The three are opening the connection, beginning the session and sending the request.
        EXPECT_EQ(script->calls.size(), 3); // nothing after the failing call
    }
}

TEST(QbRequestTest, ViewShowsTheRequestAndCancelStopsOnlyWhereAsked)
{
    // The first value makes cancelling in the view stop the request; the second shows it to the
    // user but sends it whatever the view returns.
    for (const bool cancelStops : {true, false}) {
        test::ScriptedInteraction ui;
        auto script = std::make_shared<test::ProcessorScript>();
        // Queued for both turns, though the turn that is cancelled does not take it.
        script->answers.push_back(
            test::qbResponse(QStringLiteral("VendorQueryRs"), QStringLiteral("0"), QStringLiteral("Info")));
        QbChannel channel(ui, test::scriptedProcessors(script), {cancelStops, SendFailure::Silent});
        QString shown;
        // Returning false is the user's cancel. The text is kept to show that the view gets the
        // very request that would be sent.
        channel.setView([&](const QString& xml) {
            shown = xml;
            return false;
        });
        EXPECT_EQ(channel.run(vendorQuery()), cancelStops ? QbOutcome::Cancelled : QbOutcome::Accepted);
        EXPECT_EQ(shown, QbChannel::buildRequest(vendorQuery()));
        // A cancelled request must not reach the processor at all, since QuickBooks could act on
        // it.
        EXPECT_EQ(script->requests.size(), cancelStops ? 0 : 1);
    }
}

class FolderBridgeTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Ends in a slash because file names are appended to it directly.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    // Plays the bridge: waits for the request file, then leaves the answer file.
    std::thread bridge(const QString& suffix, const QByteArray& answer)
    {
        // The suffix and answer are captured by copy, since the thread goes on after this function
        // has returned. It also writes m_request through this, so the test has to join it before
        // reading that member and before the fixture goes away.
        return std::thread([this, suffix, answer] {
            // Looks up to 200 times at 10 milliseconds apart, about two seconds, then ends without
            // an answer so that a failed test does not hang in its join.
            for (int i = 0; i < 200; ++i) {
                const QStringList requests = QDir(folder()).entryList({QStringLiteral("*.req.xml")});
                if (!requests.isEmpty()) {
                    QFile f(folder() + requests[0]);
                    f.open(QIODevice::ReadOnly);
                    m_request = f.readAll();
                    // Cuts the 8 characters of .req.xml, so t-1.req.xml gives the ticket t-1,
                    // under which the answer has to be left.
                    const QString ticket = requests[0].chopped(8);
                    // Written under another name and renamed, as the bridge's contract asks.
                    const QString path = folder() + ticket + suffix;
                    QFile out(path + QStringLiteral(".part"));
                    out.open(QIODevice::WriteOnly);
                    out.write(answer);
                    // Closed before the rename, so that the contents are written out by the time
                    // the file appears under the name the processor waits for.
                    out.close();
                    QFile::rename(out.fileName(), path);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    // Makes the calls in the order a session needs them. If ProcessRequest throws, the two closing
    // calls are skipped and the error goes to the test.
    QString ask(qbxml::FolderRequestProcessor& p, const QString& request)
    {
        p.OpenConnection(QStringLiteral("123"), QStringLiteral("KESTRIX"));
        const QString ticket = p.BeginSession(QString(), qbxml::omDontCare);
        const QString answer = p.ProcessRequest(ticket, request);
        p.EndSession(ticket);
        p.CloseConnection();
        return answer;
    }
    QByteArray m_request;
};

TEST_F(FolderBridgeTest, AnswerFileIsTheResponse)
{
    // The waiting time is in milliseconds. Its 5000 is longer than the two seconds for which the
    // bridge thread looks, so the processor does not give up first.
    qbxml::FolderRequestProcessor p(folder(), folder(), 5000, 5);
    std::thread t = bridge(QStringLiteral(".rsp.xml"), "<QBXML/>");
    // The accented letter takes two bytes in UTF-8 and would differ in a local eight-bit encoding,
    // so it shows how the request file is encoded.
    const QString request = QStringLiteral("<?xml version=\"1.0\" ?>\r\n<QBXML>caf\u00e9</QBXML>\r\n");
    EXPECT_EQ(ask(p, request), QStringLiteral("<QBXML/>"));
    // The join has to come before the next line: until then the thread may still be writing
    // m_request.
    t.join();
    EXPECT_EQ(m_request, request.toUtf8());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty()); // the ticket's files are gone
}

TEST_F(FolderBridgeTest, ErrorFileAndSilenceFail)
{
    qbxml::FolderRequestProcessor p(folder(), folder(), 5000, 5);
    // The first line of an error file is the number and the next the description; the line ends
    // belong to neither.
    std::thread t = bridge(QStringLiteral(".err.txt"), "-2147220458\r\nQuickBooks is not running\r\n");
    try {
        ask(p, QStringLiteral("<QBXML/>"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), -2147220458);
        EXPECT_EQ(e.description(), QStringLiteral("QuickBooks is not running"));
    }
    t.join();

    // No bridge runs for this one, so 150 milliseconds of silence have to end in an error.
    qbxml::FolderRequestProcessor silent(folder(), folder(), 150, 5);
    try {
        ask(silent, QStringLiteral("<QBXML/>"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), qbxml::err::NoAnswer);
    }
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty()); // a late bridge finds no request

    // A folder that does not exist is noticed when the connection is opened, before a request is
    // written.
    qbxml::FolderRequestProcessor nowhere(folder() + QStringLiteral("missing/"), folder(), 150);
    EXPECT_THROW(nowhere.OpenConnection(QStringLiteral("123"), QStringLiteral("KESTRIX")), Error);
}

// An answer file larger than any answer, nested deeper or of more parts, is not taken for an answer: the
// request may be in QuickBooks, as after an answer that cannot be read, and the ticket's files go.
TEST_F(FolderBridgeTest, AnAnswerFileTooLargeOrTooDeepIsNoAnswer)
{
    // The first answer is one byte over the largest size. The second has 64 levels inside the
    // envelope's three, 67 in all, and the third 40000 with a prefixed name. The last holds one
    // part more than the bound.
    const struct {
        QByteArray answer;
        QString said;
    } cases[] = {
        {QByteArray(qbxml::kLargestAnswer + 1, ' '),
         QStringLiteral(" holds 33554433 bytes or more, more than the 33554432 any answer of QuickBooks may "
                        "hold: it is not read.")},
        {nestedAnswer(qbxml::kDeepestAnswer).toUtf8(),
         QStringLiteral("The answer of QuickBooks nests its elements more than 64 deep, deeper than any "
                        "answer does: it is damaged, and it is not read.")},
        {nestedAnswer(40000, QStringLiteral("x:a")).toUtf8(),
         QStringLiteral("The answer of QuickBooks nests its elements more than 64 deep, deeper than any "
                        "answer does: it is damaged, and it is not read.")},
        {test::qbResponseWith(QStringLiteral("VendorQueryRs"),
                              QStringLiteral("<a/>").repeated(qbxml::kMostAnswerParts - 2))
             .toUtf8(),
         QStringLiteral("The answer of QuickBooks holds more than 3000000 elements, texts and comments, more "
                        "than any answer does: it is damaged, and it is not read.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        qbxml::FolderRequestProcessor p(folder(), folder(), 5000, 5);
        std::thread t = bridge(QStringLiteral(".rsp.xml"), c.answer);
        try {
            ask(p, QStringLiteral("<QBXML/>"));
            // Notes the failure and goes on to the join below. Leaving the test here would destroy
            // a thread that has not been joined, which ends the program.
            ADD_FAILURE() << "an answer";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), qbxml::err::BadAnswer);
            // The answer was thrown away but the request may have been carried out, so the error
            // has to count as an unknown outcome and not as a plain failure that invites sending
            // it again.
            EXPECT_TRUE(qbxml::answerUnknown(e));
            // Only the end is compared, because the text on size has more in front of it.
            EXPECT_TRUE(e.description().endsWith(c.said)) << e.description().toStdString();
        }
        t.join();
        EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    }
}

// An answer the bridge's folder refuses (too large, nested too deep) is told in its own words whatever a
// screen does with a failing call, the list loads' silent one included, and no empty answer is then told as
// no XML; the list file is not written.
TEST_F(FolderBridgeTest, ARefusedAnswerIsToldInItsOwnWordsInEveryVariant)
{
    const struct {
        QString answer;
        QString said; // how the refusal ends
    } refusals[] = {
        {QString(qbxml::kLargestAnswer + 1, QLatin1Char(' ')),
         QStringLiteral(" holds 33554433 bytes or more, more than the 33554432 any answer of QuickBooks may "
                        "hold: it is not read.")},
        {nestedAnswer(qbxml::kDeepestAnswer),
         QStringLiteral("The answer of QuickBooks nests its elements more than 64 deep, deeper than any "
                        "answer does: it is damaged, and it is not read.")},
    };
    // The list files get a folder of their own, so that the last check can expect the bridge's
    // folder to be empty.
    QTemporaryDir data;
    for (const auto& r : refusals) {
        // The lambda holds r by reference, which is sound because the bridge lives no longer than
        // this turn of the loop.
        test::FolderBridge qb(folder(), [&r](const QString&) { return r.answer; });
        for (const SendFailure failure : {SendFailure::Reported, SendFailure::Silent, SendFailure::Trapped}) {
            SCOPED_TRACE(r.said.toStdString() + " variant " + std::to_string(int(failure)));
            test::ScriptedInteraction ui;
            // Here the waiting time is given in seconds, unlike the milliseconds of the processor
            // itself.
            QbChannel channel(ui, folderProcessors({folder(), 5}), {false, failure});
            EXPECT_FALSE(loadList(channel, data.path(), QbList::Vendors));
            EXPECT_FALSE(QFile::exists(listFilePath(data.path(), QbList::Vendors)));
            const auto shown = ui.messages();
            // Exactly one message: the refusal must not be followed by a second one about an empty
            // or unreadable answer.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].text.endsWith(r.said)) << shown[0].text.toStdString();
            // Reported puts the error number 80403 in front and leaves the title empty. The other
            // two show the bare text under the title Error, so even the silent variant speaks up
            // here.
            if (failure == SendFailure::Reported) {
                EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("80403 The answer ")));
                EXPECT_EQ(shown[0].title, QString());
            } else {
                EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("The answer ")));
                EXPECT_EQ(shown[0].title, QStringLiteral("Error"));
                EXPECT_EQ(shown[0].icon, Icon::Exclamation);
            }
        }
        // One request for each of the three variants, so a refused answer does not lead to sending
        // the request again.
        EXPECT_EQ(qb.passed(), 3);
    }
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
}

TEST_F(FolderBridgeTest, AQuestionAboutATicketGetsTheBridgesWord)
{
    test::FolderBridge qb(folder(), [](const QString&) { return QStringLiteral("<QBXML>kept</QBXML>"); });
    qbxml::FolderRequestProcessor p(folder(), folder(), 5000, 5);
    p.OpenConnection(QStringLiteral("123"), QStringLiteral("KESTRIX"));
    const QString session = p.BeginSession(QString(), qbxml::omDontCare);
    // Sends a request under a ticket chosen by the caller, so that the same name can be asked
    // about later in another session.
    EXPECT_EQ(p.ProcessTicketed(session, QStringLiteral("t-1"), QStringLiteral("<QBXML/>")),
              QStringLiteral("<QBXML>kept</QBXML>"));
    // A failure that came after the time-out is the word on its ticket.
    QFile late(folder() + qbxml::FolderRequestProcessor::errorFileName(QStringLiteral("t-4")));
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    late.write("3180\r\nThe account is inactive\r\n");
    late.close();
    // Ticket t-1 was answered above and its response is given again. Nothing was sent under t-2,
    // and the bridge says so. For t-3 the bridge is silent and no file exists, so the state stays
    // untold, which must not be mistaken for not taken.
    const struct {
        QString ticket;
        bool silent;
        qbxml::TicketState state;
        QString said; // the response, or the failure's description
    } cases[] = {
        {QStringLiteral("t-1"), false, qbxml::TicketState::Answered, QStringLiteral("<QBXML>kept</QBXML>")},
        {QStringLiteral("t-2"), false, qbxml::TicketState::NotTaken, QString()},
        {QStringLiteral("t-4"), true, qbxml::TicketState::Failed, QStringLiteral("The account is inactive")},
        {QStringLiteral("t-3"), true, qbxml::TicketState::Untold,
         QStringLiteral("The bridge gave no word of ticket t-3 within 0.15 seconds.")},
    };
    for (const auto& c : cases) {
        qb.setSilent(c.silent);
        // A silent bridge is given 150 milliseconds, the 0.15 seconds of the expected text; one
        // that answers gets 5000 so that a slow machine does not fail the test.
        qbxml::FolderRequestProcessor asking(folder(), folder(), c.silent ? 150 : 5000, 5);
        asking.OpenConnection(QStringLiteral("123"), QStringLiteral("KESTRIX"));
        const qbxml::TicketStatus word =
            asking.AskTicket(asking.BeginSession(QString(), qbxml::omDontCare), c.ticket);
        EXPECT_EQ(word.state, c.state) << c.ticket.toStdString();
        // An answered ticket carries its text in response, the other states in description, which
        // is empty for a ticket not taken.
        EXPECT_EQ(c.state == qbxml::TicketState::Answered ? word.response : word.description, c.said)
            << c.ticket.toStdString();
        // Asking clears up after itself: neither the question nor the word on it, the error file
        // of t-4 included, may stay in the folder.
        EXPECT_TRUE(QDir(folder()).entryList({c.ticket + QStringLiteral(".*")}, QDir::Files).isEmpty())
            << c.ticket.toStdString();
    }
    // The count stays at the one request sent under t-1, so the four questions did not pass a
    // request on.
    EXPECT_EQ(qb.passed(), 1);
}

TEST(QbBridgeSettingsTest, InstallationSettingsChooseFolderAndTimeout)
{
    test::TestWorld w;
    // Before the settings are added below, the folder lies under the data folder and the waiting
    // time is 120 seconds.
    QbBridgeSettings bridge = qbBridgeSettings(w.main(), w.dataFolder());
    EXPECT_EQ(bridge.folder, w.dataFolder() + QStringLiteral("QuickBooks/"));
    EXPECT_EQ(bridge.timeoutSeconds, 120);
    w.main().insert(QStringLiteral("Installation_Settings"),
                    {{QStringLiteral("Setting_Name"), QStringLiteral("qbBridgeFolder")},
                     {QStringLiteral("Setting_Value"), QStringLiteral("/srv/qb")}});
    w.main().insert(QStringLiteral("Installation_Settings"),
                    {{QStringLiteral("Setting_Name"), QStringLiteral("qbBridgeTimeout")},
                     {QStringLiteral("Setting_Value"), QStringLiteral("30")}});
    // Read again after both rows are in. The folder was stored as /srv/qb and comes back with a
    // slash at its end, ready for a file name to be appended, and the text 30 becomes a number.
    bridge = qbBridgeSettings(w.main(), w.dataFolder());
    EXPECT_EQ(bridge.folder, QStringLiteral("/srv/qb/"));
    EXPECT_EQ(bridge.timeoutSeconds, 30);
}

} // namespace
} // namespace kx::accounting
