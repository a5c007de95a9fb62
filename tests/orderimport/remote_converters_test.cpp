/*
 * Covers the way from files sent by remote customers to the .rmt order files that the program
 * reads. The converter tests call one rewrite function each and compare the written bytes, the
 * warnings and the counts. The intake tests go through acceptRemoteIntake, which converts the
 * listed files, archives copies, asks about unknown customers and removes inputs only once the
 * batch is accepted. All of them work in the folders of a ConvertWorld and with a fixed time,
 * because both appear in the results.
 */
#include "orderimport/remote_converters.h"
#include "orderimport/remote_intake.h"
#include "platform/files.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kx::orderimport
{

namespace
{

// Shows up in the names as 20261219.083015 for outputs and 20261219083015 for archive copies, so
// the expected names can be written out in full.
const QDateTime kStamp(QDate(2026, 12, 19), QTime(8, 30, 15));

// A file that can't be opened reads as empty. The expected contents are not empty, so a missing
// output still fails the comparison.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds three separate folders and points the session settings at them: orders arrive in
// external, converted files go to remote, and copies to archive. The two customers are one found
// by a number in token files and one found by telephone in phone-keyed files.
struct ConvertWorld {
    test::TestWorld w;
    QString external, remote, archive;
    ConvertWorld()
    {
        // The paths end in a slash because the tests join file names to them directly.
        external = w.root() + QStringLiteral("external/");
        remote = w.root() + QStringLiteral("remote/");
        archive = w.root() + QStringLiteral("archive/");
        for (const QString& f : {external, remote, archive})
            QDir().mkpath(f);
        Settings& s = w.session->settings;
        s.remoteFolder = remote;
        s.remoteOrderPath = external;
        s.remoteArchivePath = archive;
        test::addCustomer(w.main(), 900123, QStringLiteral("TOKEN CUSTOMER"));
        test::addCustomer(w.main(), 77, QStringLiteral("PHONE CUSTOMER"),
                          {{QStringLiteral("C_Phone"), QStringLiteral("555-0100")}});
    }
    // Creates or replaces an input and returns its full path. Opening for writing empties an
    // existing file first, which lets a test swap the content under the same name while an intake
    // is running.
    QString put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(external + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return external + name;
    }
    // Sorted by name, which for outputs of one batch means sorted by the number of the input file,
    // so an index picks a known file.
    QStringList outputs() const
    {
        return QDir(remote).entryList({QStringLiteral("*.rmt")}, QDir::Files, QDir::Name);
    }
};

} // namespace

TEST(RemoteConverters, AWebPairBecomesOneOrderOfItsCustomer)
{
    ConvertWorld cw;
    // Only the header's path is passed on. Its partner is found by name: the eighth character is 2
    // instead of 1 and the ending is ALL instead of ONE.
    const QString header = cw.put(QStringLiteral("ABCDEFG1123ONE.TXT"), "x|*|4567|*|123|*|y|*|\r\n");
    // The third and fourth fields are item and quantity. 2.50 is written as 2.5, 000042 loses its
    // zeros, the empty line is skipped, and text after the last separator is ignored.
    cw.put(QStringLiteral("ABCDEFG2123ALL.TXT"), "a|*|b|*|5|*|2.50|*|\r\n\r\na|*|b|*|000042|*|1|*|more\r\n");
    const RemoteConversion c = specialRewrite(cw.w.ui, cw.remote, header, cw.w.dataFolder(), kStamp);
    ASSERT_TRUE(c.done());
    ASSERT_TRUE(c.output);
    // The customer number 123 is padded to six digits at the front, and the stamp supplies date
    // and time at the end.
    EXPECT_EQ(*c.output, cw.remote + QStringLiteral("000123.0.20261219.083015.rmt"));
    EXPECT_EQ(bytesOf(*c.output), QByteArray("H123~WEB4567~\r\nD5~2.5~ ~0~\r\nD42~1~ ~0~\r\nEOF\r\n"));
    // The inputs wait for the batch to be accepted.
    EXPECT_TRUE(QFile::exists(header));
    // Both files of the pair are reported as inputs, though just one path was given, so that the
    // caller can later remove the two together.
    EXPECT_EQ(c.inputs.size(), 2);
}

TEST(RemoteConverters, AWebItemOfMoreThanSixDigitsRefusesThePair)
{
    ConvertWorld cw;
    const QString header = cw.put(QStringLiteral("ABCDEFG1123ONE.TXT"), "x|*|4567|*|123|*|y|*|\r\n");
    // The first line is valid and the second has an item of seven digits. The pair is refused as a
    // whole: no output may remain with only the first line in it.
    cw.put(QStringLiteral("ABCDEFG2123ALL.TXT"), "a|*|b|*|5|*|1|*|\r\na|*|b|*|1234567|*|2.50|*|\r\n");
    const RemoteConversion c = specialRewrite(cw.w.ui, cw.remote, header, cw.w.dataFolder(), kStamp);
    EXPECT_FALSE(c.done());
    EXPECT_TRUE(cw.outputs().isEmpty());
    const auto shown = cw.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    // The message has to name the item, since that is what the user needs to find the line in the
    // file.
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("1234567")));
    EXPECT_TRUE(QFile::exists(cw.external + QStringLiteral("ABCDEFG2123ALL.TXT")));
}

TEST(RemoteConverters, TokensAcrossLinesGiveHeaderAndUnitLines)
{
    ConvertWorld cw;
    // Tokens end at a plus sign and line breaks inside them are dropped, so 9001 and 23 join to
    // customer 900123. In 1234562 the first six digits are the item and the rest is quantity 2; a
    // dot between them, as in 123456.3, gives quantity 3 with the code U. The short tokens 12345
    // and 77 produce neither a line nor a warning.
    const QString input = cw.put(QStringLiteral("tokens.txt"), "12345+9001\r\n23+1234562+123456.3+\r\n999999+77+");
    const RemoteConversion c =
        specialRewrite2(cw.w.main(), cw.w.ui, cw.remote, input, cw.w.dataFolder(), kStamp, 7);
    ASSERT_TRUE(c.done());
    // The last argument, 7, takes the place of the seconds: 08:30:15 becomes 083007. This keeps
    // files converted at the same moment apart.
    EXPECT_EQ(*c.output, cw.remote + QStringLiteral("000030.1.20261219.083007.rmt"));
    EXPECT_EQ(bytesOf(*c.output), QByteArray("H900123~TXN~\r\nD123456~2~ ~0~\r\nD123456~3~U~0~\r\nEOF\r\n"));
    // An unknown customer doesn't fail the conversion. It is counted and listed, and the caller
    // decides whether to go on.
    EXPECT_EQ(c.customersNotFound, 1);
    EXPECT_EQ(c.warnings, QStringList{QStringLiteral("Customer Number: 999999 was not found. \r\n")});
}

TEST(RemoteConverters, PhoneLinesWithoutItemOrQuantityAreLeftOutAndListed)
{
    ConvertWorld cw;
    // An empty first field carries on with the customer above. Item 12 has quantity 0, X is no
    // item number, and the line of item 13 lacks the closing comma, so these three are skipped.
    const QString input = cw.put(QStringLiteral("extfile.dat"),
                                 "555-0100,11,2,\r\n,12,0,\r\n,X,1,\r\n,13,3\r\n555-9999,14,1,\r\n555-0100,15,1,\r\n");
    const RemoteConversion c =
        specialRewrite1(cw.w.main(), cw.w.ui, cw.remote, input, cw.w.dataFolder(), kStamp);
    ASSERT_TRUE(c.done());
    // The header is repeated when a telephone number appears again, even for the same customer, so
    // item 15 starts a second order for 77.
    EXPECT_EQ(bytesOf(*c.output), QByteArray("H77~TXN~555-0100\r\nD11~2~ ~0~\r\nH77~TXN~555-0100\r\nD15~1~ ~0~\r\n"
                                             "EOF\r\n"));
    EXPECT_EQ(c.customersNotFound, 1);
    // Counts the three unusable lines only. The line of the unknown customer 555-9999 is counted
    // under customersNotFound instead, and the four warnings cover both kinds in file order.
    EXPECT_EQ(c.linesSkipped, 3);
    EXPECT_EQ(c.warnings.size(), 4);
    EXPECT_EQ(c.warnings[0], QStringLiteral("Customer: 555-0100 Item: 12 Quantity: 0 was skipped (item or "
                                            "quantity 0). \r\n"));
    EXPECT_EQ(c.warnings[3], QStringLiteral("Customer: 555-9999 was not found. \r\n"));
}

// A quantity no line can carry refuses a web pair (told with the file, line and field; nothing is
// written) and leaves a phone-keyed line out with the same words in the warnings.
TEST(RemoteConverters, AQuantityNoLineCanCarryIsRefused)
{
    // The same wording is expected from both converters, though one refuses the whole file and the
    // other a single line.
    const QString tooLarge = QStringLiteral("The quantity is too large: a line takes at most 99,999,999.");
    {
        ConvertWorld cw;
        const QString header = cw.put(QStringLiteral("ABCDEFG1123ONE.TXT"), "x|*|4567|*|123|*|y|*|\r\n");
        const QString detail =
            cw.put(QStringLiteral("ABCDEFG2123ALL.TXT"), "a|*|b|*|5|*|1|*|\r\na|*|b|*|6|*|-99999999999|*|\r\n");
        const RemoteConversion c = specialRewrite(cw.w.ui, cw.remote, header, cw.w.dataFolder(), kStamp);
        EXPECT_FALSE(c.done());
        EXPECT_TRUE(cw.outputs().isEmpty());
        ASSERT_EQ(cw.w.ui.messages().size(), 1u);
        EXPECT_TRUE(cw.w.ui.messages()[0].text.startsWith(
            QStringLiteral("File %1, line 2, Quantity \"-99999999999\": ").arg(detail) + tooLarge));
    }
    ConvertWorld cw;
    // 1e12 is understood as a number and then found too large, so the warning gives the limit and
    // not the message for quantity 0. The first line is still written as an order.
    const QString input = cw.put(QStringLiteral("extfile.dat"), "555-0100,11,2,\r\n,12,1e12,\r\n");
    const RemoteConversion c =
        specialRewrite1(cw.w.main(), cw.w.ui, cw.remote, input, cw.w.dataFolder(), kStamp);
    ASSERT_TRUE(c.done());
    EXPECT_EQ(bytesOf(*c.output), QByteArray("H77~TXN~555-0100\r\nD11~2~ ~0~\r\nEOF\r\n"));
    EXPECT_EQ(c.linesSkipped, 1);
    EXPECT_EQ(c.warnings, QStringList{QStringLiteral("File %1, line 2, Quantity \"1e12\": ").arg(input) +
                                      tooLarge + QStringLiteral(" The line was skipped. \r\n")});
}

// The customers are read for all lines (all token files) at once: each header still finds its own,
// the lowest number of a telephone shared, none for an unknown one, whichever file it is in.
TEST(RemoteConverters, CustomersReadTogetherAreFoundAsEachHeadersOwnLookUp)
{
    ConvertWorld cw;
    // 79 is added before 78 under the same telephone, so finding 78 shows that the lowest number
    // decides and not the first one stored.
    test::addCustomer(cw.w.main(), 79, QStringLiteral("SHARED PHONE B"),
                      {{QStringLiteral("C_Phone"), QStringLiteral("555-0200")}});
    test::addCustomer(cw.w.main(), 78, QStringLiteral("SHARED PHONE A"),
                      {{QStringLiteral("C_Phone"), QStringLiteral("555-0200")}});
    test::addCustomer(cw.w.main(), 900456, QStringLiteral("SECOND TOKEN CUSTOMER"));
    // The shared number occurs on the first and last lines with another customer and an unknown
    // one between them, so a result assigned to the wrong line would show in the output.
    const QString phones = cw.put(QStringLiteral("extfile.dat"),
                                  "555-0200,11,2,\r\n555-0100,12,1,\r\n555-0300,13,1,\r\n555-0200,14,1,\r\n");
    const RemoteConversion p =
        specialRewrite1(cw.w.main(), cw.w.ui, cw.remote, phones, cw.w.dataFolder(), kStamp);
    ASSERT_TRUE(p.done());
    EXPECT_EQ(bytesOf(*p.output),
              QByteArray("H78~TXN~555-0200\r\nD11~2~ ~0~\r\nH77~TXN~555-0100\r\nD12~1~ ~0~\r\n"
                         "H78~TXN~555-0200\r\nD14~1~ ~0~\r\nEOF\r\n"));
    EXPECT_EQ(p.warnings, QStringList{QStringLiteral("Customer: 555-0300 was not found. \r\n")});

    // Clears the first part's file away, since the listing of outputs below must hold only those
    // of the token batch.
    QFile::remove(*p.output);
    cw.w.session->settings.remoteFileType = 2;
    // Item 123456 with quantity 3 follows the unknown customer 900999. It must be dropped and not
    // added to 900456, the last customer that was found.
    cw.put(QStringLiteral("a.txt"), "900456+1234562+900999+1234563+");
    cw.put(QStringLiteral("b.txt"), "900123+1234564+900456+1234565+");
    cw.w.ui.answer(Answer::Ok); // One or more customers (1) were not found ... OK to proceed ?
    // The clock returns the same time for both files, so their output names differ only by the
    // file's number in the batch.
    const RemoteIntakeOk ok =
        acceptRemoteIntake(cw.w.main(), cw.w.ui, cw.w.session->settings, RemoteMode::Token,
                           {QStringLiteral("a.txt"), QStringLiteral("b.txt")}, {}, [] { return kStamp; });
    ASSERT_TRUE(ok.result);
    EXPECT_EQ(ok.converted, 2);
    EXPECT_EQ(ok.warnings, QStringLiteral("Customer Number: 900999 was not found. \r\n"));
    const QStringList out = cw.outputs();
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(bytesOf(cw.remote + out[0]), QByteArray("H900456~TXN~\r\nD123456~2~ ~0~\r\nEOF\r\n"));
    EXPECT_EQ(bytesOf(cw.remote + out[1]),
              QByteArray("H900123~TXN~\r\nD123456~4~ ~0~\r\nH900456~TXN~\r\nD123456~5~ ~0~\r\nEOF\r\n"));
}

TEST(RemoteIntake, ModesByOpenerSettingsAndPrompt)
{
    // Rows are arranged by precedence. Purchase orders win even with Telxon switched on, then
    // Telxon, then an empty path gives Plain whatever the type, then the FTP choice in the prompt,
    // and only after that does the type pick phone-keyed (1), token (2) or web (0).
    const struct {
        bool po, telxon;
        const char* path;
        int type;
        RemoteOrdersType prompt;
        RemoteMode mode;
        const char* pattern;
    } cases[] = {
        {true, true, "x", 1, RemoteOrdersType::FtpRemoteOrders, RemoteMode::PurchaseOrders, "*.po"},
        {false, true, "x", 1, RemoteOrdersType::TelxonExport, RemoteMode::Telxon, "*.csv"},
        {false, false, "x", 1, RemoteOrdersType::TelxonExport, RemoteMode::PhoneKeyed, "extfile.dat"},
        {false, false, "x", 1, RemoteOrdersType::FtpRemoteOrders, RemoteMode::FtpRemote, "*.rmt"},
        {false, false, "x", 2, RemoteOrdersType::TelxonExport, RemoteMode::Token, "*.*"},
        {false, false, "x", 0, RemoteOrdersType::TelxonExport, RemoteMode::Web, "*ONE.TXT"},
        {false, false, "", 2, RemoteOrdersType::TelxonExport, RemoteMode::Plain, "*.rmt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        Settings s;
        s.remoteFileTelxon = c.telxon;
        s.remoteOrderPath = QString::fromLatin1(c.path);
        s.remoteFileType = c.type;
        const RemoteMode mode = remoteMode(s, c.po, c.prompt);
        EXPECT_EQ(mode, c.mode);
        // The pattern is checked with the mode because the two must agree: a mode listing another
        // mode's files would hand them to the wrong converter.
        EXPECT_EQ(remoteListing(s, mode).pattern, QString::fromLatin1(c.pattern));
    }
}

TEST(RemoteIntake, ATokenBatchTakesTheFirstHundredFiles)
{
    ConvertWorld cw;
    cw.w.session->settings.remoteFileType = 2;
    QStringList listed;
    // Numbers padded to three digits keep the names in numeric order, so the first hundred are
    // t000 to t099.
    for (int i = 0; i < 150; ++i) {
        const QString name = QStringLiteral("t%1.txt").arg(i, 3, 10, QLatin1Char('0'));
        cw.put(name, "900123+1234562+");
        listed << name;
    }
    const RemoteIntakeOk ok =
        acceptRemoteIntake(cw.w.main(), cw.w.ui, cw.w.session->settings, RemoteMode::Token, listed, {},
                           [] { return kStamp; });
    ASSERT_TRUE(ok.result);
    // The file number fills the two places of the seconds, 00 to 99, which gives a hundred
    // different names for one time. A further file would need a third digit.
    EXPECT_EQ(ok.converted, 100);
    const auto shown = cw.w.ui.messages();
    // The cut to a hundred files is told in one message, not one for each file left over.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Process Remote Orders"));
    const QStringList out = cw.outputs();
    ASSERT_EQ(out.size(), 100);
    EXPECT_EQ(out.front(), QStringLiteral("000030.1.20261219.083000.rmt"));
    EXPECT_EQ(out.back(), QStringLiteral("000030.1.20261219.083099.rmt"));
    // The fifty files not taken stay in the folder for another intake, while the hundred converted
    // ones are gone from it and t000.txt is found in the archive.
    EXPECT_EQ(QDir(cw.external).entryList(QDir::Files).size(), 50);
    EXPECT_TRUE(QFile::exists(cw.archive + QStringLiteral("t000.txt_COPY_20261219083015")));
}

// A converted input goes only while its name still holds what was converted: a file put at the name
// meanwhile (another order sent under the same name while the warnings were read) stays for the next
// intake.
TEST(RemoteIntake, AnInputGoesOnlyWhileItsNameHoldsWhatWasConverted)
{
    ConvertWorld cw;
    cw.w.session->settings.remoteFileType = 1;
    cw.put(QStringLiteral("extfile.dat"), "555-0100,11,2,\r\n555-9999,14,1,\r\n");
    const QByteArray sentSince = "555-0100,12,5,\r\n";
    // The message is the moment between conversion and removal, so writing the file here imitates
    // a new order arriving just then. The watcher must be set before the intake starts.
    cw.w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& shown) {
        if (shown.title == QStringLiteral("Remote Order Warnings"))
            cw.put(QStringLiteral("extfile.dat"), sentSince);
    });
    cw.w.ui.answer(Answer::Ok); // One or more customers (1) were not found ... OK to proceed ?
    const RemoteIntakeOk ok =
        acceptRemoteIntake(cw.w.main(), cw.w.ui, cw.w.session->settings, RemoteMode::PhoneKeyed,
                           {QStringLiteral("extfile.dat")}, {true, {}}, [] { return kStamp; });
    EXPECT_EQ(ok.converted, 1);
    EXPECT_EQ(cw.outputs().size(), 1);
    // Had the intake deleted by name alone, this would read as empty and the second order would be
    // lost.
    EXPECT_EQ(bytesOf(cw.external + QStringLiteral("extfile.dat")), sentSince);
}

TEST(RemoteIntake, CustomersNotFoundAreAskedAboutAndCancelKeepsTheInputs)
{
    // Runs the same input through both answers. Each pass builds its own world, because accepting
    // removes the file that the other pass needs.
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        ConvertWorld cw;
        cw.w.session->settings.remoteFileType = 1;
        cw.put(QStringLiteral("extfile.dat"), "555-0100,11,2,\r\n555-9999,14,1,\r\n");
        cw.w.ui.answer(answer);
        const RemoteIntakeOk ok =
            acceptRemoteIntake(cw.w.main(), cw.w.ui, cw.w.session->settings, RemoteMode::PhoneKeyed,
                               {QStringLiteral("extfile.dat")}, {true, {}}, [] { return kStamp; });
        const auto shown = cw.w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("One or more customers (1) were not found. Orders will not be "
                                                "created for these accounts. OK to proceed ?"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Remote Order Warnings"));
        EXPECT_EQ(ok.warnings, QStringLiteral("Customer: 555-9999 was not found. \r\n"));
        // The copy is in the archive whichever answer is given, so it doesn't depend on the batch
        // being accepted.
        EXPECT_TRUE(QFile::exists(cw.archive + QStringLiteral("extfile20261219083015.DAT")));
        const bool accepted = answer == Answer::Ok;
        EXPECT_EQ(ok.result.has_value(), accepted);
        // The options passed in begin with true and the result says false. The Telxon test passes
        // false and gets true, so the flag comes back inverted.
        if (accepted) { EXPECT_FALSE(ok.result->remoteEOFverify); }
        EXPECT_EQ(QFile::exists(cw.external + QStringLiteral("extfile.dat")), !accepted);
        // After Cancel no output may stay behind: the input is still in place, and converting it
        // again would otherwise create the order twice.
        EXPECT_EQ(cw.outputs().size(), accepted ? 1 : 0);
    }
}

// A converted input goes only while its name still leads to the file read: its folder exchanged for a
// link out, or another file put at its name, while the warnings were asked about, is left as it is.
TEST(RemoteIntake, AConvertedInputGoesOnlyWhileItsNameLeadsToTheFileRead)
{
    // Each moment interferes with the input in a different way, and each gets a new world because
    // the folders are altered in the process.
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        if (moment == test::BeforeRemoval::Stop) continue; // no outbox: a stop leaves the file, converted again
        SCOPED_TRACE(test::beforeRemovalName(moment));
        ConvertWorld cw;
        cw.w.session->settings.remoteFileType = 1;
        const QString input = cw.put(QStringLiteral("extfile.dat"), "555-0100,11,2,\r\n555-9999,14,1,\r\n");
        // Prepared with the input's path before the intake but set off only by now(), once the
        // question about customers is shown. By then the file has been read and converted, but not
        // yet removed.
        test::RemovalMoment at(moment, input, cw.w.root() + QStringLiteral("outside/"));
        cw.w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& shown) {
            if (shown.text.startsWith(QLatin1String("One or more customers"))) at.now();
        });
        cw.w.ui.answer(Answer::Ok);
        const RemoteIntakeOk ok =
            acceptRemoteIntake(cw.w.main(), cw.w.ui, cw.w.session->settings, RemoteMode::PhoneKeyed,
                               {QStringLiteral("extfile.dat")}, {true, {}}, [] { return kStamp; });
        // The conversion itself must still succeed, since the exchange affects only what may be
        // deleted afterwards.
        EXPECT_EQ(ok.converted, 1);
        at.expectOnlyTheFileReadGone({});
    }
}

TEST(RemoteIntake, TelxonModeNeedsARoute)
{
    ConvertWorld cw;
    cw.w.main().insert(QStringLiteral("routes"), {{QStringLiteral("Route_Number"), QStringLiteral("R7")},
                                                  {QStringLiteral("Route_Description"), QStringLiteral("North")}});
    // The first entry is a prompt and not a route, so the list has one entry more than the table.
    const QStringList entries = remoteRouteEntries(cw.w.main());
    ASSERT_EQ(entries, (QStringList{QStringLiteral("Please Select a Route"), QStringLiteral("R7: North")}));
    Settings& s = cw.w.session->settings;
    // Choosing the prompt entry gives no result and a message, so Telxon mode can't go on without
    // a real route.
    EXPECT_FALSE(acceptRemoteIntake(cw.w.main(), cw.w.ui, s, RemoteMode::Telxon, {}, {false, entries[0]}).result);
    EXPECT_EQ(cw.w.ui.messages().back().text, QStringLiteral("Please select a route assignment"));
    const auto ok = acceptRemoteIntake(cw.w.main(), cw.w.ui, s, RemoteMode::Telxon, {}, {false, entries[1]});
    ASSERT_TRUE(ok.result);
    // Only the part before the colon is kept: "R7: North" becomes R7. The empty file list is no
    // obstacle in this mode.
    EXPECT_EQ(ok.result->Telxon_Route, QStringLiteral("R7"));
    EXPECT_TRUE(ok.result->remoteEOFverify);
}

} // namespace kx::orderimport
