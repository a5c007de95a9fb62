/*
 * Exercises the way from a DATA.txt upload to an exchange file, and the link that runs the
 * download. The text is split into records of code and quantity, marker records among them supply
 * the customer or vendor number, and opticonProcessData then writes the file, asks for a number or
 * reports that nothing was processed. Failures surface as error numbers and must leave an earlier
 * exchange file alone. The link tests run OpticonLink against a scripted terminal and wait until
 * running() turns false before they judge a finished run.
 */
#include "common/handheld/opticon_files.h"
#include "common/handheld/opticon_link.h"
#include "common_test.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/pty_peer.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// Empty parts are dropped, so an empty quantity would move the later lines up by one.
QStringList opticonFileLines(const QString& path)
{
    return files::readTextAsNamed(path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void writeData(const test::TestWorld& w, const QByteArray& bytes)
{
    files::replaceFileAsNamed(w.programFolder() + QStringLiteral("DATA.txt"), bytes);
}

OpticonProcessSettings settings(const test::TestWorld& w)
{
    OpticonProcessSettings s;
    s.programFolder = w.programFolder();
    // A PO run compares the item codes with this number and leaves matching records out.
    s.handheldCustomerCheck = 999;
    return s;
}

TEST(OpticonUpload, RecordWidthFollowsTheCommasOfTheFirstLine)
{
    struct Case {
        const char* text;
        int width;
    };
    // Four values on the first line give records of four; three or six give records of six. The
    // last row has five commas, one of them in quotes, and still counts as six values.
    const Case cases[] = {
        {"a,1,x,y\r\nb,2,x,y\r\n", 4},
        {"a,1,x\r\ny,z,z\r\n", 6},
        {"a,1,x,y,z,w\r\n", 6},
        {"a,1,x,y,\"z,w\"\r\nb,2,c\r\n", 6}, // the comma in quotes counts on the first line
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const int fieldCount = opticonFieldCount(text.section(QStringLiteral("\r\n"), 0, 0));
        EXPECT_EQ(opticonRecordWidth(fieldCount), c.width) << c.text;
    }
    // Unlike the width count, the parser deals with the quotes: they are taken off, and the code
    // keeps its leading zero.
    const auto four = opticonRecords(QStringLiteral("\"0123\", 5 ,x,y\r\n456,\"2\",x,y\r\n"), 4);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[0].code, QStringLiteral("0123"));
    EXPECT_EQ(four[1].quantity, QStringLiteral("2"));
    // Line ends do not split records: two lines of three values make one record of six.
    const auto six = opticonRecords(QStringLiteral("a,1,x\r\ny,z,z\r\n"), 3);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0].code, QStringLiteral("a"));
    // The text ends after two of the second record's four values, which raises an error and does
    // not yield a short record.
    EXPECT_EQ(errorOf([] { opticonRecords(QStringLiteral("a,1,x,y\r\nb,2\r\n"), 4); }), 62);
}

TEST(OpticonUpload, MarkersAndTheCopiedRecords)
{
    // A marker is six zeros followed by a number, so 123 and 456 count and the first supplies the
    // number. A bare "000000" is an ordinary item. "000000AB" is not counted as a marker, yet it
    // is not copied either.
    const std::vector<OpticonRecord> records{
        {"000000123", "1"}, {"000000", "2"}, {"000000AB", "3"}, {"000000456", "4"}, {"012345678905", " 1 2"}};
    const OpticonMarkers m = opticonMarkers(records);
    EXPECT_EQ(m.number, 123);
    EXPECT_EQ(m.count, 2);
    // The twelve-digit code loses its first and last digit, and blanks inside a quantity are
    // removed as well: " 1 2" becomes "12".
    EXPECT_EQ(
        opticonExchangeLines(records, 77, kUpcTrim10, nullptr),
        (QStringList{"Begin Data", "Top of order", "77", "000000", "2", "1234567890", "12", "End of Data"}));
    // In the PO file the customer item number of the handheld goes too, compared as a number.
    const std::int32_t marker = 999;
    // With a marker passed, a code of equal numeric value is skipped, so 0999 matches 999. A null
    // pointer turns the comparison off and 0999 is copied. When the comparison is on, a code such
    // as AB raises an error.
    EXPECT_EQ(opticonExchangeLines({{"0999", "1"}, {"55", "2"}}, 0, kUpcTrimNone, &marker),
              (QStringList{"Begin Data", "Top of order", "0", "55", "2", "End of Data"}));
    EXPECT_EQ(opticonExchangeLines({{"0999", "1"}}, 0, kUpcTrimNone, nullptr).value(3),
              QStringLiteral("0999"));
    EXPECT_EQ(errorOf([&] { opticonExchangeLines({{"AB", "1"}}, 0, kUpcTrimNone, &marker); }), 13);
}

TEST(OpticonProcessData, TheModesAndTheirChecks)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 123, QStringLiteral("Corner Store"));
    test::addVendor(w.main(), 77, QStringLiteral("Supplier"));
    struct Case {
        const char* mode;
        const char* upload;
        const char* box;
        const char* message; // nullptr: the file is written
        const char* boxAfter;
        const char* file;
        const char* third;
    };
    // A number typed in the box settles an upload with two customers, and an unknown one stays
    // there to be corrected. With neither marker nor typed number the lookup runs with 0 and
    // fails. ORDERSCONFIRM writes METROLOGIC_CUSTOMER, 5005, and not the marker's 456, and
    // POCONFIRM writes 0 without asking for a vendor.
    const Case cases[] = {
        {"ORDERS", "000000123,1,x,y\r\n55,2,x,y\r\n", "", nullptr, "", "MWINPUT.TXT", "123"},
        {"ORDERS", "000000123,1,x,y\r\n000000456,1,x,y\r\n", "",
         "More than one customer number received in data.\r\nPlease enter correct customer number.", "123",
         nullptr, nullptr},
        {"ORDERS", "000000123,1,x,y\r\n000000456,1,x,y\r\n55,2,x,y\r\n", "123", nullptr, "", "MWINPUT.TXT",
         "123"},
        {"ORDERS", "55,2,x,y\r\n", "",
         "Customer Number: 0 was not found.\r\nPlease enter a valid customer number.", "", nullptr, nullptr},
        {"ORDERS", "55,2,x,y\r\n", "456",
         "Customer Number: 456 was not found.\r\nPlease enter a valid customer "
         "number.",
         "456", nullptr, nullptr},
        {"ORDERSCONFIRM", "000000456,1,x,y\r\n55,2,x,y\r\n", "", nullptr, "", "MWINPUT.TXT", "5005"},
        {"PO", "00000077,1,x,y\r\n55,2,x,y\r\n", "", nullptr, "", "MWINPUTPO.TXT", "77"},
        {"PO", "55,2,x,y\r\n", "", "Vendor Number: 0 was not found.\r\nPlease enter a valid vendor number.",
         "", nullptr, nullptr},
        {"POCONFIRM", "55,2,x,y\r\n", "", nullptr, "", "MWINPUTPO.TXT", "0"},
    };
    OpticonProcessSettings s = settings(w);
    s.METROLOGIC_CUSTOMER = 5005;
    for (const Case& c : cases) {
        writeData(w, c.upload);
        const OpticonProcessResult r =
            opticonProcessData(w.main(), QString::fromLatin1(c.mode), QString::fromLatin1(c.box), s);
        if (!c.message) {
            ASSERT_TRUE(std::holds_alternative<ExchangeFileWritten>(r)) << c.mode << c.upload;
            const QString path = std::get<ExchangeFileWritten>(r).path;
            EXPECT_TRUE(path.endsWith(QString::fromLatin1(c.file), Qt::CaseInsensitive));
            const QStringList lines = opticonFileLines(path);
            EXPECT_EQ(lines.value(2), QString::fromLatin1(c.third)) << c.mode;
            // The rows that write a file all end in the same item, which shows that the marker
            // records were left out.
            EXPECT_EQ(lines.mid(3), (QStringList{"55", "2", "End of Data"})) << c.mode;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<NumberNeeded>(r)) << c.mode << c.upload;
        const auto& n = std::get<NumberNeeded>(r);
        EXPECT_EQ(n.message, QString::fromLatin1(c.message));
        EXPECT_EQ(n.numberBox, QString::fromLatin1(c.boxAfter));
    }
    // A mode that is neither an order nor a purchase one here raises no error; the caller has to
    // handle this third kind of result.
    EXPECT_TRUE(std::holds_alternative<NothingProcessed>(
        opticonProcessData(w.main(), QStringLiteral("INVADJ"), QString(), s)));
}

// An upload that cannot be read, or a rewrite that fails, leaves the earlier exchange file as it was
// and hands nothing over.
TEST(OpticonProcessData, AFailureNeverHandsAnEarlierFileOver)
{
    test::TestWorld w;
    // The vendor exists, so the lookup of 77 passes and the first two failures come from the
    // records themselves.
    test::addVendor(w.main(), 77, QStringLiteral("Supplier"));
    const QString earlier = w.programFolder() + QStringLiteral("MWINPUTPO.TXT");
    files::writeLinesAsNamed(earlier, {QStringLiteral("earlier")});
    writeData(w, "00000077,1,x,y\r\nAB,2,x,y\r\n"); // AB cannot be compared with the item number
    EXPECT_EQ(errorOf([&] { opticonProcessData(w.main(), QStringLiteral("PO"), QString(), settings(w)); }),
              13);
    writeData(w, "00000077,1,x,y\r\n55,2\r\n");
    EXPECT_EQ(errorOf([&] { opticonProcessData(w.main(), QStringLiteral("PO"), QString(), settings(w)); }),
              62);
    QFile::remove(w.programFolder() + QStringLiteral("DATA.txt"));
    EXPECT_EQ(errorOf([&] { opticonProcessData(w.main(), QStringLiteral("PO"), QString(), settings(w)); }),
              53);
    // One look after all three failures is enough, since a write by any of them would have
    // replaced this line.
    EXPECT_EQ(opticonFileLines(earlier), QStringList{"earlier"});
}

TEST(OpticonSettings, ThePortOfTheFileIsTakenWhenNumeric)
{
    test::TestWorld w;
    const QString path = w.programFolder() + QStringLiteral("settings.txt");
    struct Case {
        const char* file;
        const char* portBox;
        const char* port;
        int speed;
        bool message;
    };
    // The text for the port box and the port to use are kept apart: COM3 stays in the box while
    // the default port becomes 1, with no message. A speed of 7 is replaced by 4 with a message,
    // but the port 3 read before it is kept.
    const Case cases[] = {
        {"3\r\n2\r\n1\r\n", "3", "3", 2, false},
        {"COM3\r\n2\r\n1\r\n", "COM3", "1", 2, false},
        {"3\r\n7\r\n1\r\n", "3", "3", 4, true},
        {nullptr, "1", "1", 4, true},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        if (c.file) files::replaceFileAsNamed(path, c.file);
        // Messages of the case before are cleared, so the count below belongs to this case alone.
        w.ui.clear();
        const OpticonSettings s = retrieveOpticonSettings(w.session->interaction(), w.programFolder());
        EXPECT_EQ(s.link.portText, QString::fromLatin1(c.portBox)) << c.portBox;
        EXPECT_EQ(s.defaultComPort, QString::fromLatin1(c.port));
        EXPECT_EQ(s.link.speed, c.speed);
        ASSERT_EQ(w.ui.messages().size(), c.message ? 1u : 0u);
        if (c.message) { EXPECT_EQ(w.ui.messages().front().title, QStringLiteral("Retrieve Settings")); }
    }
}

// The link is built on the terminal, which therefore has to be declared first. The connections
// capture this, so an instance must stay where it was constructed.
struct LinkRun {
    ScriptedOpticonTerminal terminal;
    OpticonLink link{terminal};
    QString status;
    int completed = 0;
    LinkRun()
    {
        QObject::connect(&link, &OpticonLink::statusReplaced, [this](const QString& t) { status = t; });
        QObject::connect(&link, &OpticonLink::statusAppended, [this](const QString& t) { status += t; });
        QObject::connect(&link, &OpticonLink::uploadComplete, [this] { ++completed; });
    }
};

TEST(OpticonLink, StartSetsTheControlAndShowsItsEvents)
{
    LinkRun r;
    // The first two events add a single dot between them, the two texts follow, and the last event
    // ends the run and raises uploadComplete once.
    r.terminal.script = {{true, 0, {}, 0, 5},
                         {true, 3, {}, 0, 5},
                         {false, 7, "Receiving", 0, 0},
                         {false, 1000, "Upload complete", 1, 0}};
    const auto started = r.link.initializeOpticon(QStringLiteral("3"), 3, QStringLiteral("/prog/"));
    EXPECT_EQ(started.outcome, OpticonLink::Start::Started);
    EXPECT_TRUE(r.link.running());
    ASSERT_EQ(r.terminal.propertiesSet.size(), 1u);
    const OpticonProperties& p = r.terminal.propertiesSet.front();
    // The port text "3" arrives as the number 3 and speed 3 as 57600 baud; the tuples compare all
    // nine properties in one go.
    EXPECT_EQ(std::tuple(p.BaudRate, p.ByteSize, p.COMport, p.IrDADevice, p.Parity, p.PollSpeed,
                         p.PollTimeout, p.RxTxDelay, p.StopBits),
              std::tuple(57600, 8, std::int16_t(3), 1, 0, 250, -1, 1, 0));
    ASSERT_EQ(r.terminal.downloads.size(), 1u);
    EXPECT_EQ(r.terminal.downloads[0].terminalId, QStringLiteral("&&&&&&"));
    EXPECT_EQ(r.terminal.downloads[0].folder, QStringLiteral("/prog/"));
    EXPECT_EQ(r.terminal.downloads[0].mode, 1);
    ASSERT_TRUE(test::waitUntil([&] { return !r.link.running(); }));
    EXPECT_EQ(r.status, QStringLiteral("Waiting for files .\r\nReceiving\r\n\r\nUpload complete\r\n"));
    EXPECT_EQ(r.completed, 1);
}

TEST(OpticonLink, RefusalsAndStop)
{
    struct Case {
        const char* port;
        int speed;
        std::int16_t status;
        const char* statusText;
        const char* refusal;
        bool downloads;
    };
    // A bad port or speed is refused before any download is requested. The negative results come
    // from the download call itself, after "Waiting for files " has been shown. Since -9 yields an
    // empty refusal text, a caller must judge by the outcome and not by that text.
    const Case cases[] = {
        {"0", 0, 0, "COM port must be between 1 and 16\r\n", "", false},
        {"17", 0, 0, "COM port must be between 1 and 16\r\n", "", false},
        {"1", 5, 0, "Invalid baud rate setting.\r\n", "", false},
        {"1", 0, -3, "Waiting for files ", "Path not set", true},
        {"1", 0, -5, "Waiting for files ", "Protocol thread cannot start.", true},
        {"1", 0, -9, "Waiting for files ", "", true},
    };
    for (const Case& c : cases) {
        LinkRun r;
        r.terminal.downloadStatus = c.status;
        const auto result =
            r.link.initializeOpticon(QString::fromLatin1(c.port), c.speed, QStringLiteral("/p/"));
        EXPECT_EQ(result.outcome, OpticonLink::Start::NotStarted);
        EXPECT_EQ(result.refusal, QString::fromLatin1(c.refusal)) << c.status;
        EXPECT_EQ(r.status, QString::fromLatin1(c.statusText));
        EXPECT_EQ(r.terminal.downloads.empty(), !c.downloads);
        EXPECT_FALSE(r.link.running());
    }
    // A second click stops the run; it ends only with the final message.
    LinkRun r;
    r.terminal.script = {{false, 7, "Waiting", 0, 0}};
    ASSERT_EQ(r.link.initializeOpticon(QStringLiteral("1"), 0, QStringLiteral("/p/")).outcome,
              OpticonLink::Start::Started);
    // While a run is active the same call acts as a stop request: it starts no second download,
    // and running() stays true until the terminal has finished.
    EXPECT_EQ(r.link.initializeOpticon(QStringLiteral("1"), 0, QStringLiteral("/p/")).outcome,
              OpticonLink::Start::Stopping);
    EXPECT_TRUE(r.link.running());
    EXPECT_EQ(r.terminal.stops, 1);
    ASSERT_TRUE(test::waitUntil([&] { return !r.link.running(); }));
    EXPECT_EQ(r.terminal.downloads.size(), 1u);
}

} // namespace
} // namespace kx::common
