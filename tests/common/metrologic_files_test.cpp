/*
 * Exercises the link settings file, the splitting of uploaded lines and the rewriting of an upload
 * into an exchange file. The rewrite tests share one path: writeUpload puts raw lines into the
 * program folder of a TestWorld, processData or rewriteInvFile picks them up there, and fileLines
 * splits the result for comparison. processData gives either the path of a written file or a
 * message with the text for the number box. Tests that need files build their own world, so
 * nothing carries over between them.
 */
#include "common/handheld/metrologic_files.h"
#include "common_test.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// The name is appended without a separator, so the program folder has to end in one.
QString programFile(const test::TestWorld& w, const QString& name)
{
    return w.programFolder() + name;
}

void writeUpload(const test::TestWorld& w, const QStringList& lines)
{
    files::writeLinesAsNamed(programFile(w, QStringLiteral("ML_INPUT.txt")), lines);
}

// Blank lines are dropped, so comparisons built on this cannot see an empty value or a doubled
// line end.
QStringList fileLines(const QString& path)
{
    return files::readTextAsNamed(path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(LinkSettings, SavedSettingsReadBackAndBadFilesGiveTheDefaults)
{
    test::TestWorld w;
    saveSettings(w.programFolder(), {QStringLiteral(" 3"), 2, 1});
    const LinkSettings read = retrieveSettings(w.session->interaction(), w.programFolder());
    EXPECT_EQ(read.portText, QStringLiteral(" 3"));
    EXPECT_EQ(read.speed, 2);
    EXPECT_EQ(read.upcTrim, 1);
    EXPECT_TRUE(w.ui.messages().empty());

    struct Case {
        const char* file; // nullptr: no file
    };
    // No file, a speed of 7 and a missing third line are treated alike: the full set of defaults
    // comes back, not a mix with the lines that could be read. In the last case the file's speed 3
    // gives way to the default 4.
    for (const Case c : {Case{nullptr}, Case{"1\r\n7\r\n0\r\n"}, Case{"1\r\n3\r\n"}}) {
        QFile::remove(programFile(w, QStringLiteral("settings.txt")));
        if (c.file) files::replaceFileAsNamed(programFile(w, QStringLiteral("settings.txt")), c.file);
        const size_t before = w.ui.messages().size();
        const LinkSettings d = retrieveSettings(w.session->interaction(), w.programFolder());
        EXPECT_EQ(d.portText, QStringLiteral("1"));
        EXPECT_EQ(d.speed, 4);
        EXPECT_EQ(d.upcTrim, 0);
        ASSERT_EQ(w.ui.messages().size(), before + 1) << (c.file ? c.file : "none");
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Retrieve Settings"));
    }
}

TEST(LinkSettings, PortAndSpeedRefusals)
{
    EXPECT_EQ(linkSettingsRefusal({QStringLiteral("17"), 3, 0}),
              QStringLiteral("COM port must be between 1 and 16"));
    EXPECT_EQ(linkSettingsRefusal({QStringLiteral("0"), 3, 0}),
              QStringLiteral("COM port must be between 1 and 16"));
    EXPECT_EQ(linkSettingsRefusal({QStringLiteral("x"), 3, 0}),
              QStringLiteral("COM port must be between 1 and 16"));
    EXPECT_EQ(linkSettingsRefusal({QStringLiteral("16"), -1, 0}),
              QStringLiteral("Invalid baud rate setting."));
    // An empty string means no refusal. The port text is rounded to a whole number, so 2.4 passes
    // and 2.6 becomes port 3.
    EXPECT_EQ(linkSettingsRefusal({QStringLiteral("2.4"), 0, 0}), QString());
    EXPECT_EQ(comPortNumber(QStringLiteral("2.6")), 3);
    EXPECT_EQ(linkLineSettings(3), QStringLiteral("57600,n,8,1"));
    EXPECT_EQ(cradleSpeedCode(3), '5');
}

TEST(UploadLines, SplittingDetAndTrim)
{
    struct Case {
        const char* line;
        bool det;
        bool valid;
        const char* code;
        const char* value;
    };
    // Only the first comma separates code from value; later ones are taken out, so "0123,4,5"
    // gives 0123 and 45. The code loses its outer blanks while the value keeps them. With det on,
    // the prefix is required and removed; with it off, DET stays part of the code.
    const Case cases[] = {
        {"0123,4,5", false, true, "0123", "45"},    {" 0123 , 7 ", false, true, "0123", " 7 "},
        {"DET0123,4", true, true, "0123", "4"},     {"XYZ0123,4", true, false, "", ""},
        {"DET0123,4", false, true, "DET0123", "4"}, {"12345", false, true, "12345", ""},
    };
    for (const Case& c : cases) {
        const UploadLine l = processLineItem(QString::fromLatin1(c.line), c.det);
        EXPECT_EQ(l.valid, c.valid) << c.line;
        EXPECT_EQ(l.code, QString::fromLatin1(c.code)) << c.line;
        EXPECT_EQ(l.value, QString::fromLatin1(c.value)) << c.line;
    }
    EXPECT_TRUE(usesDetValidation(QStringLiteral("MetrologicX")));
    EXPECT_FALSE(usesDetValidation(QStringLiteral("METROLOGIC")));
    // Twelve digits lose the first and the last, eleven lose only the last, and ten stay as they
    // are.
    EXPECT_EQ(trimUpc10(QStringLiteral("012345678905")), QStringLiteral("1234567890"));
    EXPECT_EQ(trimUpc10(QStringLiteral("01234567890")), QStringLiteral("0123456789"));
    EXPECT_EQ(trimUpc10(QStringLiteral("0123456789")), QStringLiteral("0123456789"));
    EXPECT_EQ(applyUpcTrim(QStringLiteral("012345678905"), kUpcTrimNone), QStringLiteral("012345678905"));
    // Codes are compared with the marker as numbers, so leading zeros do not matter, but an empty
    // code must not pass for marker 0.
    EXPECT_TRUE(isMarkerCode(QStringLiteral("00999"), 999));
    EXPECT_FALSE(isMarkerCode(QStringLiteral("ABC"), 999));
    EXPECT_FALSE(isMarkerCode(QString(), 0));
}

RewriteSettings rewriteSettings(const test::TestWorld& w)
{
    RewriteSettings s;
    s.programFolder = w.programFolder();
    s.marker = 999;
    s.userNumber = 5;
    return s;
}

TEST(Rewrites, OrderFileLeavesTheMarkerOutAndTrimsCodes)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1234, QStringLiteral("Corner Store"));
    // The marker line may stand between items: its value 1234 becomes the third header line and
    // the pair itself is not copied. The blanks around the 3 go too, though processLineItem keeps
    // them.
    writeUpload(w, {QStringLiteral("012345678905, 3 "), QStringLiteral("999,1234"), QStringLiteral("55,2")});
    RewriteSettings s = rewriteSettings(w);
    s.upcTrim = kUpcTrim10;
    const ProcessDataResult r = processData(w.main(), QStringLiteral("ORDERS"), QString(), s);
    ASSERT_TRUE(std::holds_alternative<ExchangeFileWritten>(r));
    EXPECT_EQ(
        fileLines(std::get<ExchangeFileWritten>(r).path),
        (QStringList{"Begin Data", "Top of order", "1234", "1234567890", "3", "55", "2", "End of Data"}));
}

TEST(Rewrites, ProcessDataAsksForTheNumberWhenItCannotTakeIt)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1234, QStringLiteral("Corner Store"));
    test::addVendor(w.main(), 77, QStringLiteral("Supplier"));
    const RewriteSettings s = rewriteSettings(w);
    struct Case {
        const char* mode;
        QStringList upload;
        const char* box;
        const char* message; // nullptr: the file is written
        const char* boxAfter;
    };
    // Two marker lines count as more than one even when both carry 1234. That number is offered in
    // the box, and a call with the box filled writes the file. The unknown number 4321 is not
    // offered.
    const Case cases[] = {
        {"ORDERS",
         {"999,1234", "55,2", "999,1234"},
         "",
         "More than one customer number received in data.\r\nPlease enter correct customer number.",
         "1234"},
        {"ORDERS", {"999,1234", "55,2", "999,1234"}, "1234", nullptr, ""},
        {"ORDERS",
         {"55,2"},
         "",
         "Customer Item Number (999) was not found in data received.\r\nPlease enter customer number.",
         ""},
        {"ORDERS",
         {"999,4321"},
         "",
         "Customer Number: 4321 was not found.\r\nPlease enter a valid customer number.",
         ""},
        {"PO", {"999,77", "55,2"}, "", nullptr, ""},
        {"PO",
         {"55,2"},
         "",
         "Vendor Item Number (999) was not found in data received.\r\nPlease enter vendor number.",
         ""},
        {"POVERIFY", {"999,77", "55,2"}, "", nullptr, ""},
    };
    for (const Case& c : cases) {
        writeUpload(w, c.upload);
        const ProcessDataResult r =
            processData(w.main(), QString::fromLatin1(c.mode), QString::fromLatin1(c.box), s);
        if (!c.message) {
            EXPECT_TRUE(std::holds_alternative<ExchangeFileWritten>(r)) << c.mode;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<NumberNeeded>(r)) << c.message;
        const auto& n = std::get<NumberNeeded>(r);
        EXPECT_EQ(n.message, QString::fromLatin1(c.message));
        EXPECT_EQ(n.numberBox, QString::fromLatin1(c.boxAfter));
    }
    EXPECT_EQ(fileLines(programFile(w, QStringLiteral("MWINPUTPO.TXT"))).value(2), QStringLiteral("0"));
}

TEST(Rewrites, CountFileHeaderAndEveryValidLine)
{
    test::TestWorld w;
    // The line without the DET prefix is dropped, while 999 is kept as an ordinary item although
    // it equals the marker in the settings.
    writeUpload(w, {QStringLiteral("DET0123,4"), QStringLiteral("bad line"), QStringLiteral("DET999,5")});
    RewriteSettings s = rewriteSettings(w);
    s.detValidation = true;
    const QString path = rewriteInvFile(s, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(fileLines(path), (QStringList{"Data", "New Location", "USER 5 03/04/2026 05:06:07", "0123", "4",
                                            "999", "5", "End of Data"}));
}

// A write that fails (here the process's file-size limit) keeps the earlier exchange file whole and
// hands nothing over.
TEST(Rewrites, AFailedWriteKeepsTheEarlierFile)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1234, QStringLiteral("Corner Store"));
    const QString earlier = programFile(w, QStringLiteral("MWINPUT.TXT"));
    files::writeLinesAsNamed(earlier, {QStringLiteral("earlier")});
    // An item takes 11 bytes in the exchange file (six digits, a 2 and two line ends), so 600 of
    // them need 6600 bytes and pass the 4096 limit set below.
    QStringList upload{QStringLiteral("999,1234")};
    for (int i = 0; i < 600; ++i)
        upload << QStringLiteral("%1,2").arg(100000 + i);
    writeUpload(w, upload);
    // The default action of SIGXFSZ ends the process; when it is ignored, the oversized write
    // returns an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. The upload is larger
    // than 4096 bytes itself and has to be written before this point.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int number =
        errorOf([&] { processData(w.main(), QStringLiteral("ORDERS"), QString(), rewriteSettings(w)); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(number, err::DiskFull);
    EXPECT_EQ(files::readTextAsNamed(earlier), QStringLiteral("earlier\r\n"));
}

} // namespace
} // namespace kx::common
