/*
 * Runs count files through both entry points of the import, against a small test stock.
 * verifyCountFile takes the bytes and gives the list, the warnings and the refusals;
 * applyCountFile takes a path, adds the quantities to stock, logs a movement row for each item
 * line it can book and then removes the file. A warning lets the import go on, whereas a refusal
 * makes applyCountFile throw the text that verification lists and leaves stock, rows and file as
 * they were. The same item line can be read differently under the wand's and the Dolphin's rules.
 */
#include "common/handheld/handheld_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "stock/handheld_count.h"
#include "stock_fixture.h"
#include "support/removal_after_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

// The UPC of item 100 is that of item 200 without its first and last digit: 012345678905 becomes
// 1234567890. One scanned code thus leads to item 200 when looked up whole and to item 100 when
// shortened, which tells the two rules apart.
struct CountWorld : test::TestWorld {
    CountWorld()
    {
        test::addStockItem(*this, 100,
                           {{QStringLiteral("Inventory_Onhand"), 10},
                            {QStringLiteral("Upc_Number"), QStringLiteral("1234567890")},
                            {QStringLiteral("BaseCost"), 4},
                            {QStringLiteral("NetCost"), 3.5},
                            {QStringLiteral("AvgCost"), 3.75}});
        test::addStockItem(*this, 200, {{QStringLiteral("Upc_Number"), QStringLiteral("012345678905")}});
        test::addStockItem(*this, 300);
    }
    // Puts the bytes at the exchange file's own name, which the refusal texts quote, and returns
    // the path for applyCountFile.
    QString countFile(const QByteArray& bytes)
    {
        const QString path = programFolder() + QString::fromUtf16(common::kHandheldCountFile);
        files::replaceFileAsNamed(path, bytes);
        return path;
    }
};

const CountRules wand{CountTerminal::Wand, 0};
// The 10 shortens a 12-digit code under the wand's rules only. It is set here as well, and the
// cases below show that the Dolphin still takes the code whole.
const CountRules dolphin{CountTerminal::Dolphin, 10};

TEST(CountImport, VerificationListsWarningsAndSummariesPerLocation)
{
    CountWorld w;
    // The first location counts 2 items: 100, and 300 despite its bad quantity, while the unknown
    // 999 is left out. The quantity warning names the text "x", not the item. "New Location 2"
    // works as a marker too, the spaces before BACK are kept, and neither the stray line nor the
    // \x03 after the end mark shows in the list.
    const CountCheck check =
        verifyCountFile(w.main(),
                        "Data\r\nstray\r\nNew Location\r\nAISLE 1\r\n100\r\n5\r\n999\r\n1\r\n300\r\nx\r\n"
                        "New Location 2\r\n  BACK\r\n100\r\n1\r\n200\r\n2\r\n300\r\n3\r\nEnd of Data\r\n\x03",
                        wand);
    EXPECT_EQ(check.list, QStringLiteral("AISLE 1 : New Location\r\n"
                                         "999 * WARNING: Item Number Not Found *\r\n"
                                         "x * WARNING: Invalid Quantity will be set to zero *\r\n"
                                         "Warnings: 2 Total Items: 2\r\n"
                                         "  BACK : New Location\r\n"
                                         "No Warnings - Total Items: 3\r\n\r\n"));
    EXPECT_EQ(check.warnings, 2);
    EXPECT_EQ(countVerdict(check.warnings),
              QStringLiteral("Data Verified: No Serious Errors ... some warnings issued."));
    EXPECT_EQ(countVerdict(0), QStringLiteral("Data Verified: No errors or warnings."));

    // The end mark is missing here, yet the list is still made up to the last line, with its
    // summary. A missing mark is told through the refusals, not through the list.
    const CountCheck one =
        verifyCountFile(w.main(), "Data\r\nNew Location\r\nA\r\n100\r\n1\r\nABC\r\n1\r\n300\r\n1\r\n", wand);
    EXPECT_EQ(one.list, QStringLiteral("A : New Location\r\nABC * WARNING: Non-numeric Item Number *\r\n"
                                       "Warnings: 1 Total Items: 2\r\n"));
    // A first line that is a marker is the header: its block is stray.
    EXPECT_EQ(verifyCountFile(w.main(), "New Location\r\nA\r\n999\r\n1\r\n", wand).list, QString());
}

TEST(CountImport, ItemLineRulesByTerminal)
{
    CountWorld w;
    const QString mark129 = QString(QChar(129));
    // The wand drops a leading character 129 and keeps \x1d; the Dolphin does the reverse.
    // Literals such as "\x1d" "100" are written in two parts because a hex escape would otherwise
    // take the digits after it as its own. A 10-digit code is left alone even with the wand's
    // option 10.
    const struct {
        QString line;
        CountRules rules;
        const char* code;
    } cases[] = {
        {mark129 + QStringLiteral("100"), wand, "100"},
        {QStringLiteral("\x1d"
                        "100"),
         wand,
         "\x1d"
         "100"},
        {QStringLiteral("\x1d"
                        "100"),
         dolphin, "100"},
        {mark129 + QStringLiteral("100"), dolphin,
         "\xc2\x81"
         "100"},
        {QStringLiteral("012345678905"), {CountTerminal::Wand, 10}, "1234567890"},
        {QStringLiteral("0123456789"), {CountTerminal::Wand, 10}, "0123456789"},
        {QStringLiteral("012345678905"), dolphin, "012345678905"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countFileCode(c.line, c.rules), QString::fromUtf8(c.code)) << c.line.toStdString();

    // The 12-digit UPC of item 200 found whole by the Dolphin, as item 100's 10 digits by the wand's
    // option 10.
    EXPECT_EQ(
        verifyCountFile(w.main(), "\r\n\r\nData\r\n\r\nNew Location\r\nA\r\n012345678905\r\n1\r\n", dolphin)
            .list,
        QStringLiteral("A : New Location\r\nNo Warnings - Total Items: 1\r\n\r\n"));
    // Here the mark is the single byte 0x81 in the file. The wand drops it and finds item 100
    // without a warning, while for the Dolphin it stays part of the code and brings one.
    const QByteArray marked = "Data\r\nNew Location\r\nA\r\n\x81"
                              "100\r\n1\r\n";
    EXPECT_EQ(verifyCountFile(w.main(), marked, wand).warnings, 0);
    EXPECT_EQ(verifyCountFile(w.main(), marked, dolphin).warnings, 1);
}

TEST(CountImport, OnHandUpdateAddsTheCountsAndLogsOneRowPerLine)
{
    CountWorld w;
    // With option 10 the 13-digit code also leads to item 100, so that item gets 5 and then 2.005,
    // which is rounded up to 2.01: 10 + 7.01 = 17.01 on hand. The quantity x counts as zero but
    // still makes a processed line and a row; 999 makes neither. Three lines are processed, 7.01
    // units in all.
    const QString path =
        w.countFile("Data\r\nNew Location\r\nA\r\n100\r\n5\r\n999\r\n7\r\n"
                    "New Location\r\nB\r\n0012345678905\r\n2.005\r\n300\r\nx\r\nEnd of Data\r\n\x03");
    const CountTotals totals =
        applyCountFile(w.main(), path, w.dataFolder(), {CountTerminal::Wand, 10}, {false, QStringLiteral(" SHELF "), true});
    EXPECT_EQ(totals.processed, 3);
    EXPECT_DOUBLE_EQ(totals.units, 5 + 2.01);
    EXPECT_EQ(countTotalsText(totals), QStringLiteral("Total Items Processed: 3\rTotal Units: 7.01"));
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 17.01);
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 7.01);
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 300), 0);
    const auto rows = test::movements(w);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& r : rows) {
        EXPECT_EQ(r.value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("W"));
        EXPECT_EQ(r.value(QStringLiteral("Reference")).toString(), QStringLiteral(" SHELF "));
        // Flags are compared with 0 and not with 1, so any nonzero value stands for true.
        EXPECT_NE(r.value(QStringLiteral("Entered_As_Units")).toInt(), 0);
        EXPECT_EQ(r.value(QStringLiteral("CountedFlag")).toInt(), 0);
        // r refers into rows, so its address tells the third row, which must be item 300, from the
        // first two, which must be item 100.
        EXPECT_EQ(r.value(QStringLiteral("Item_Number")).toInt(), 100 + (&r == &rows[2] ? 200 : 0));
    }
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("NetCost")).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("Units_Received")).toDouble(), 5);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CountImport, CountedUpdateOfTheDolphinCarriesNoCostsAndLeavesTheHistory)
{
    CountWorld w;
    // Blank lines between item and quantity lines are passed over, and the \x1d is dropped. The
    // quantities 5 and -1 add up to 4 in Inventory_Counted, each with a row of its own, while
    // Inventory_Onhand stays at 10.
    const QString path = w.countFile("Data\r\n\r\nNew Location\r\nA\r\n\x1d"
                                     "100\r\n5\r\n\r\n100\r\n-1\r\nEnd of Data\r\n");
    const CountTotals totals = applyCountFile(w.main(), path, w.dataFolder(), dolphin, {true, QString(), false});
    EXPECT_EQ(totals.processed, 2);
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Counted"), 4);
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 10);
    EXPECT_DOUBLE_EQ(test::monthReceipts(w, 100), 0);
    const auto rows = test::movements(w);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows) {
        EXPECT_NE(r.value(QStringLiteral("CountedFlag")).toInt(), 0);
        // Item 100 has costs of 4, 3.5 and 3.75, so a row that copied them would fail. A cost left
        // null in the row reads as 0 and passes.
        for (const char* cost : {"BaseCost", "NetCost", "AvgCost"})
            EXPECT_DOUBLE_EQ(r.value(QString::fromLatin1(cost)).toDouble(), 0) << cost;
    }
}

// The count file goes after the update only while its name still leads to the file counted: its folder
// exchanged for a link out, or another file put at its name, is left; after a stop between the commit
// and the removal the next open removes it.
TEST(CountImport, TheFileCountedGoesAfterTheUpdateAndNothingElse)
{
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        SCOPED_TRACE(test::beforeRemovalName(moment));
        CountWorld w;
        // The count lies in a subfolder, so that its folder can be exchanged for a link while the
        // data folder itself stays in place.
        ASSERT_TRUE(QDir().mkpath(w.dataFolder() + QStringLiteral("HANDHELD")));
        const QString path = w.dataFolder() + QStringLiteral("HANDHELD/count.txt");
        files::replaceFileAsNamed(path, "Data\r\nNew Location\r\nA\r\n100\r\n5\r\nEnd of Data\r\n");
        test::RemovalMoment at(moment, path, w.root() + QStringLiteral("outside/"));
        at.run([&] { applyCountFile(w.main(), path, w.dataFolder(), wand, {}); });
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 15); // the update stands
        // Opening the database is handed over as a step because, after a stop between commit and
        // removal, the file is due to go only at the next open.
        at.expectOnlyTheFileReadGone([&] { db::Database::open(w.mainDbPath()); });
    }
}

TEST(CountImport, AFailedUpdateChangesNothingAndKeepsTheFile)
{
    CountWorld w;
    const QString path = w.countFile("Data\r\nNew Location\r\nA\r\n100\r\n5\r\n300\r\n1\r\nEnd of Data\r\n");
    // The write for item 300 fails after the line for item 100 has been worked through. Item 100
    // must therefore be back at 10 and without a row, which shows that the lines are undone
    // together.
    test::failWrites(w.main(), QStringLiteral("Receiving_Updated"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 300"));
    EXPECT_THROW(applyCountFile(w.main(), path, w.dataFolder(), wand, {}), Error);
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 10);
    EXPECT_TRUE(test::movements(w).empty());
    EXPECT_TRUE(QFile::exists(path));
}

// A count file that is a link to a place out of the data folder (and out of its own folder) is refused
// unread and changes nothing; a link within its own folder is read as the file.
TEST(CountImport, ALinkLeadingOutOfTheDataFolderIsRefusedAndChangesNothing)
{
    const QByteArray count = "Data\r\nNew Location\r\nA\r\n100\r\n5\r\nEnd of Data\r\n";
    const struct {
        const char* name;
        bool outside;
    } cases[] = {{"out of the data folder", true}, {"within its own folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountWorld w;
        const QString target = c.outside ? w.root() + QStringLiteral("elsewhere.txt")
                                         : w.programFolder() + QStringLiteral("sent.txt");
        files::replaceFileAsNamed(target, count);
        const QString path = w.programFolder() + QString::fromUtf16(common::kHandheldCountFile);
        ASSERT_TRUE(QFile::link(target, path));
        if (c.outside) {
            // EXPECT_THROW would not look at the text, so the error is caught by hand, and
            // ADD_FAILURE marks the case where nothing is thrown.
            try {
                applyCountFile(w.main(), path, w.dataFolder(), wand, {});
                ADD_FAILURE() << "applied";
            } catch (const Error& e) {
                EXPECT_TRUE(e.description().startsWith(QStringLiteral("File 'MWICOUNT.TXT' is a link to ")))
                    << e.description().toStdString();
            }
            EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 10);
            EXPECT_TRUE(test::movements(w).empty());
            EXPECT_TRUE(QFileInfo(path).isSymLink());
        } else {
            EXPECT_EQ(applyCountFile(w.main(), path, w.dataFolder(), wand, {}).processed, 1);
            EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 15);
        }
        // Holds for both cases: even after an accepted count, the file the link leads to keeps its
        // content.
        EXPECT_EQ(files::readTextAsNamed(target), QString::fromLatin1(count));
    }
}

// A count the transfer cut short, or one no line can carry, is refused whole: the verification says
// why and the update changes nothing.
TEST(CountImport, ADamagedCountFileIsRefusedWholeAndChangesNothing)
{
    const struct {
        QByteArray file;
        const char* refusal;
    } cases[] = {
        {"Data\r\nNew Location\r\nA\r\n100\r\n5\r\n300\r\n1\r\n",
         "MWICOUNT.TXT ends without its end mark \"End of Data\": the file is cut short. Nothing was "
         "imported."},
        {"Data\r\nNew Location\r\nA\r\n100\r\n5\r\n300\r\n-99999999999\r\nEnd of Data\r\n",
         "MWICOUNT.TXT, line 7, Quantity \"-99999999999\": the field takes at most 99,999,999 either way."},
        {"Data\r\nNew Location\r\nA\r\n100\r\n1E+20\r\nEnd of Data\r\n",
         "MWICOUNT.TXT, line 5, Quantity \"1E+20\": the field takes at most 99,999,999 either way."},
        {QByteArray("Data\rNew Location\rA\r100\r5\r3\0"
                    "00\r1\rEnd of Data\r",
                    45),
         "MWICOUNT.TXT, line 6: the file holds a NUL character, so it is damaged. Nothing was imported."},
        {"Data\r\nEnd of Data\r\n", "MWICOUNT.TXT holds nothing to import. Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        CountWorld w;
        // Verification returns the refusal and does not throw; applyCountFile below has to throw
        // the very same text. Exactly one refusal is expected per file.
        const CountCheck check = verifyCountFile(w.main(), c.file, wand);
        EXPECT_EQ(check.refusals, QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(countVerdict(check), QStringLiteral("ERRORS DETECTED - Data Cannot Be Processed"));
        const QString path = w.countFile(c.file);
        try {
            applyCountFile(w.main(), path, w.dataFolder(), wand, {});
            ADD_FAILURE() << "applied";
        } catch (const Error& e) {
            EXPECT_EQ(e.description(), QString::fromLatin1(c.refusal));
        }
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 100, "Inventory_Onhand"), 10);
        EXPECT_TRUE(test::movements(w).empty());
        EXPECT_TRUE(QFile::exists(path));
    }
    // Line ends of every kind count alike, and a whole file is let through.
    CountWorld w;
    // CR alone and LF alone; both must pass with no refusal and no warning, as CRLF files do
    // above.
    for (const QByteArray& whole : {QByteArray("Data\rNew Location\rA\r100\r5\rEnd of Data\r"),
                                    QByteArray("Data\nNew Location\nA\n100\n5\nEnd of Data\n")}) {
        const CountCheck check = verifyCountFile(w.main(), whole, wand);
        EXPECT_TRUE(check.refusals.isEmpty()) << check.refusals.join(u'|').toStdString();
        EXPECT_EQ(countVerdict(check), QStringLiteral("Data Verified: No errors or warnings."));
    }
}

} // namespace
} // namespace kx::stock
