/*
 * Checks the wand functions beneath the screen, from the uploaded lines to the database. An upload
 * is parsed into blocks, one for each vendor; verifyWandPO reports on them without making POs, and
 * createPOsFromWand turns them into POs and removes the file. For a released PO, countWandScans
 * adds scans to the lines' compare fields, wandExceptions lists the differences and
 * applyWandCounts moves agreeing counts to the received quantity. The tests share one inventory
 * whose item 100 has a different UPC for unit, case and retail.
 */
#include "common/import_checks.h"
#include "platform/files.h"
#include "po_fixture.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_wand.h"
#include "support/removal_after_read.h"

#include <QFile>

namespace kx
{
namespace
{

using namespace purchasing;

// Holds for a pair with quantity 5, which is why both unknown codes in the test that uses it carry
// that quantity.
const QString kPrevious = QStringLiteral("Qty: 5 - Previous item was ...\r\n");

// Vendors 12 and 34; item 100 (pack 24, case count 12, three UPCs), items 11 to 13.
struct WandWorld : test::POWorld {
    // Pack is 24 and CaseCount 12 for item 100, so the pack on a created line tells which was
    // used: the tests expect 12.
    WandWorld()
    {
        test::addVendor(main(), 34, QStringLiteral("BAKER BROS"));
        test::addItem(main(), 100, QStringLiteral("COLA"),
                      {{QStringLiteral("Pack"), 24},
                       {QStringLiteral("CaseCount"), 12},
                       {QStringLiteral("BaseCost"), 24},
                       {QStringLiteral("Upc_Number"), QStringLiteral("1111111111")},
                       {QStringLiteral("CaseUPC"), QStringLiteral("2222222222")},
                       {QStringLiteral("RetailUPC"), QStringLiteral("3333333333")}});
        for (int i : {11, 12, 13})
            test::addItem(main(), i, QStringLiteral("ITEM %1").arg(i), {{QStringLiteral("CaseCount"), 6}});
    }
    QString path() const { return programFolder() + QStringLiteral("MWINPUTPO.TXT"); }
    // The file as the PO screen reads it, for its removal.
    files::FileRead read() const { return common::OpenedImport::open(path(), dataFolder()).fileRead(); }
    // Writes the lines to the upload path and reads them back into blocks, so the parser sees what
    // really went through the file. It must run before read(), which needs the file to exist.
    std::vector<common::HandheldOrder> file(const QStringList& lines)
    {
        files::writeLinesAsNamed(path(), lines);
        return common::readHandheldOrders(files::toCp1252(files::readTextAsNamed(path())));
    }
    WandVerification verify(const QStringList& lines, WandRoute route = WandRoute::CreatePO)
    {
        return verifyWandPO(main(), session->settings, file(lines), route);
    }
    // Sorted by PO and then line, so that tests can index lines across several POs.
    std::vector<db::Row> lines()
    {
        return main().rows(QStringLiteral("SELECT * FROM PO_Detail ORDER BY PO_Number, Line_Number"));
    }
};

// The second marker is in capitals and must count as one too. The 99 after End of Data must be
// ignored. Quantities run from 1 to 6 over both blocks, so each line can be checked by its
// position.
const QStringList twoBlocks = {"Begin Data", "Top of order", "12", "11", "1", "12", "2", "13",
                               "3",          "TOP OF ORDER", "34", "11", "4", "12", "5", "13",
                               "6",          "End of Data",  "99"};

TEST(WandPO, TwoBlocksMakeTwoReleasedPOsAndTheFileGoes)
{
    WandWorld w;
    const WandVerification v = w.verify(twoBlocks);
    EXPECT_EQ(v.log, QStringLiteral("000012 : ACME SUPPLY\r\nNo Warnings - Total Items: 3\r\n\r\n"
                                    "000034 : BAKER BROS\r\nNo Warnings - Total Items: 3\r\n\r\n"));
    EXPECT_EQ(v.status, QStringLiteral("Data Verified: No errors or warnings."));
    EXPECT_TRUE(v.canProcess);

    // The file is written again and parsed for the creation, which takes the blocks and the file's
    // identity as separate arguments.
    const auto blocks = w.file(twoBlocks);
    EXPECT_EQ(createPOsFromWand(*w.session, w.read(), blocks), 2);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Total POs Created: 2"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Create PO From Wand"));
    EXPECT_FALSE(QFile::exists(w.path()));
    for (long po : {1235L, 1236L})
        EXPECT_EQ(w.header(po)->value(QStringLiteral("PO_Status")).toInt(), poReleased) << po;
    EXPECT_EQ(w.header(1236)->value(QStringLiteral("Primary_Vendor")).toInt(), 34);
    const auto lines = w.lines();
    ASSERT_EQ(lines.size(), 6u);
    // Index 3 is the first line of the second PO: line numbers start again at 1 in each PO.
    EXPECT_EQ(lines[3].value(QStringLiteral("Line_Number")).toInt(), 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].value(QStringLiteral("Quantity_Ordered")).toDouble(), double(i + 1));
        // A PO made from the wand is stored as received in full: Recd equals the ordered quantity
        // on each line.
        EXPECT_EQ(lines[i].value(QStringLiteral("Recd")).toDouble(), double(i + 1));
    }
}

// The file goes with the POs' commit, only while its name still leads to the file read; a stop after
// the commit leaves it to the next open of the main database.
TEST(WandPO, TheFileReadGoesWithThePOsAndNothingElse)
{
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        SCOPED_TRACE(test::beforeRemovalName(moment));
        WandWorld w;
        const auto blocks = w.file(twoBlocks);
        // Taken before the staged change, so that it stands for the file the blocks came from and
        // not for whatever has its name later.
        const files::FileRead read = w.read();
        test::RemovalMoment at(moment, read.path(), w.root() + QStringLiteral("outside/"));
        // The result is 2 at each moment: trouble with the removal does not undo the POs.
        at.run([&] { EXPECT_EQ(createPOsFromWand(*w.session, read, blocks), 2); });
        // Opening the main database again is handed over as the step that finishes a removal left
        // behind by a stop.
        at.expectOnlyTheFileReadGone([&] { db::Database::open(w.mainDbPath()); });
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Header")).toInt(), 2);
        // A file left in place is told before the total, never in silence.
        const bool left = moment == test::BeforeRemoval::FolderLinkedOut ||
                          moment == test::BeforeRemoval::NameGivenToAnother;
        const auto& shown = w.ui.messages();
        EXPECT_EQ(
            std::any_of(shown.begin(), shown.end(),
                        [](const auto& m) { return m.text.contains(QLatin1String("was not deleted")); }),
            left);
    }
}

// A line is a unit line, with code U and pack 1, when the quantity ends in a point or when the
// retail UPC is scanned with unit mode 1. Otherwise it is a case line with pack 12. The quantity
// stays 3 in each case and is not converted between packs.
TEST(WandPO, TheQuantityAndTheCodeDecideAUnitLine)
{
    struct Case {
        const char* code;
        const char* quantity;
        int unitMode;
        const char* deliveryCode;
        double pack;
    } cases[] = {
        {"100", "3.", 0, "U", 1},       {"100", "3", 0, "", 12},        {"3333333333", "3", 1, "U", 1},
        {"3333333333", "3", 0, "", 12}, {"2222222222", "3", 1, "", 12},
    };
    for (const Case& c : cases) {
        WandWorld w;
        w.session->settings.poWandUnitMode = c.unitMode;
        const auto blocks = w.file({"Begin Data", "Top of order", "12", c.code, c.quantity, "End of Data"});
        ASSERT_EQ(createPOsFromWand(*w.session, w.read(), blocks), 1);
        const auto lines = w.lines();
        ASSERT_EQ(lines.size(), 1u) << c.code;
        EXPECT_EQ(lines[0].value(QStringLiteral("Delivery_Code")).toString(), QLatin1String(c.deliveryCode))
            << c.code << " " << c.quantity;
        EXPECT_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 3) << c.code;
        EXPECT_EQ(lines[0].value(QStringLiteral("Pack")).toDouble(), c.pack) << c.code << " " << c.quantity;
    }
}

TEST(WandPO, AnUnknownItemListsItsQuantityAndThePreviousPairAndMakesNoLine)
{
    WandWorld w;
    // The pairs are 999 with 5, 11 with 2, abc with 5 and 12 with 0. Two codes cannot be found and
    // one quantity is zero, which gives three warnings and two items.
    const QStringList file = {"Begin Data", "Top of order", "12", "999", "5", "11",
                              "2",          "abc",          "5",  "12",  "0", "End of Data"};
    const WandVerification v = w.verify(file);
    // Each unknown code is listed with the pair before it, to help find the place on the shelf
    // list. 999 is the first pair, so the start of the data is named instead; abc follows item 11.
    EXPECT_EQ(v.log, QStringLiteral("000012 : ACME SUPPLY\r\n"
                                    "999 * WARNING: Item Number Not Found *\r\n") +
                         kPrevious + QStringLiteral("   Beginning of Data / First Item\r\n\r\n") +
                         QStringLiteral("abc * WARNING: Non-numeric Item Number*\r\n") + kPrevious +
                         QStringLiteral("  11 ITEM 11\r\n\r\n"
                                        "0 * WARNING: Quantity = 0 *\r\nItem: 12 ITEM 12\r\n\r\n"
                                        "Warnings: 3 Total Items: 2\r\n"));
    EXPECT_EQ(v.status, QStringLiteral("Data Verified: No Serious Errors ... some warnings issued."));
    const auto blocks = w.file(file);
    ASSERT_EQ(createPOsFromWand(*w.session, w.read(), blocks), 1);
    const auto lines = w.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 11);
    // A quantity of 0 is a warning and not a reason to drop the item: its line is made with 0
    // ordered.
    EXPECT_EQ(lines[1].value(QStringLiteral("Quantity_Ordered")).toDouble(), 0);
}

TEST(WandPO, AVendorErrorStopsTheFileAtTheCheckpoint)
{
    WandWorld w;
    // The first vendor is not a number and the second does not exist. Checking goes on to the next
    // block after an error, so both show in one run, while the pair under the bad vendor is not
    // listed.
    const WandVerification v =
        w.verify({"Begin Data", "Top of order", "A12", "11", "1", "Top of order", "77", "End of Data"});
    EXPECT_EQ(v.log, QStringLiteral("A12 * ERROR: Non-Numeric Vendor Number *\r\n"
                                    "ERRORS DETECTED - Data Cannot Be Processed\r\n\r\n"
                                    "77 * ERROR: Vendor Number Not Found *\r\n"
                                    "ERRORS DETECTED - Data Cannot Be Processed\r\n\r\n"));
    EXPECT_EQ(v.status, QStringLiteral(
                            "Data Cannot Be Processed.  Please correct errors on the wand and re-transmit."));
    // Warnings leave a file usable, but one vendor error blocks all of it.
    EXPECT_FALSE(v.canProcess);
}

TEST(WandPO, AVendorGoneOrACancelledCounterMakesNoPOAndKeepsTheFile)
{
    {
        WandWorld w;
        const auto blocks = w.file(twoBlocks);
        // The vendor goes after the file was parsed, so the creation has to look it up again.
        // Vendor 12 is still valid, yet its PO is not made either: the file is taken whole or not
        // at all.
        w.main().execute(QStringLiteral("DELETE FROM Vendor WHERE Primary_Vendor = 34"));
        EXPECT_EQ(createPOsFromWand(*w.session, w.read(), blocks), 0);
        EXPECT_EQ(w.ui.messages().back().text,
                  QStringLiteral("FATAL VENDOR ERROR: Vendor 34 not found. Data cannot be processed."));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Wand Order Error"));
        EXPECT_EQ(w.count("PO_Header"), 0);
        EXPECT_TRUE(QFile::exists(w.path()));
    }
    {
        WandWorld w;
        const auto blocks = w.file(twoBlocks);
        // The first block gets the counter's last number, the second none.
        test::writeCounter(w, common::Counter::PO, "9999998");
        w.ui.answer(Answer::Cancel);
        EXPECT_EQ(createPOsFromWand(*w.session, w.read(), blocks), 0);
        EXPECT_EQ(w.count("PO_Header"), 0);
        EXPECT_EQ(w.count("PO_Detail"), 0);
        // The file must stay, or the scans would be lost with no PO made from them.
        EXPECT_TRUE(QFile::exists(w.path()));
    }
}

TEST(WandPO, ScannerOptionTenSeeksAndListsTheCodeWithoutItsCheckDigit)
{
    WandWorld w;
    w.session->settings.scannerOption = 10;
    // The first and last of the twelve digits are dropped: 122222222229 becomes 2222222222, the
    // case UPC of item 100. The log shows the shortened code as well. There is no End of Data line
    // here, and the last pair is still read.
    const QStringList file = {"Begin Data", "Top of order", "12", "122222222229", "1", "199999999999", "1"};
    EXPECT_EQ(w.verify(file).log.toStdString(), "000012 : ACME SUPPLY\r\n"
                                                "9999999999 * WARNING: Item Number Not Found *\r\n"
                                                "Qty: 1 - Previous item was ...\r\n"
                                                "  2222222222 COLA\r\n\r\n"
                                                "Warnings: 1 Total Items: 1\r\n");
}

TEST(WandPO, AnInactiveItemIsAskedBeforeAnythingIsWritten)
{
    WandWorld w;
    w.main().execute(QStringLiteral("UPDATE Inventory SET I_Inactive = -1 WHERE Item_Number = 11"));
    // The answer No leaves item 11 out, and the PO is still made with the rest: one line, for item
    // 12.
    w.ui.answer(Answer::No);
    const auto blocks = w.file({"Begin Data", "Top of order", "12", "11", "1", "12", "2", "End of Data"});
    ASSERT_EQ(createPOsFromWand(*w.session, w.read(), blocks), 1);
    EXPECT_EQ(w.ui.messages().front().title, QStringLiteral("Inactive Item"));
    const auto lines = w.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 12);
}

// ---- Receiving into a released PO: line 1 of item 100 ordered 2 of pack 12.
struct ReceiveWorld : WandWorld {
    ReceiveWorld()
    {
        addPO(500, poReleased);
        addLine(500, 1, 100,
                {{QStringLiteral("Quantity_Ordered"), 2},
                 {QStringLiteral("Pack"), 12},
                 {QStringLiteral("Description"), QStringLiteral("COLA")}});
    }
    // Counts the pairs against PO 500 and returns the text about scans that found no line, empty
    // when each one did. Counts are added to the lines, so a second call builds on the first.
    QString scan(const QStringList& pairs)
    {
        return countWandScans(main(), session->settings, 500,
                              file(QStringList{"Begin Data", "Top of order", "12"} + pairs));
    }
    // The column name goes into the statement as text. One value is enough, since PO 500 has a
    // single line.
    double field(const char* f)
    {
        return main()
            .scalar(QStringLiteral("SELECT %1 FROM PO_Detail WHERE PO_Number = 500").arg(QLatin1String(f)))
            .toDouble();
    }
};

TEST(WandReceive, CaseScansInTheLinesPackBecomeItsReceivedQuantity)
{
    // The case UPC scanned twice with 1 and the item number entered once with 2 must come to the
    // same count.
    for (const QStringList& scans :
         {QStringList{"2222222222", "1", "2222222222", "1"}, QStringList{"100", "2"}}) {
        ReceiveWorld w;
        EXPECT_EQ(w.scan(scans), QString());
        EXPECT_EQ(w.field("Compare_Qty"), 2);
        // The pack of the scans is kept beside the count. It has to equal the line's pack, 12,
        // before the count can be received.
        EXPECT_EQ(w.field("Compare_Option"), 12);
        EXPECT_EQ(wandExceptions(w.main(), 500), QString());
        // The result is the number of lines that could not be received, so 0 means that all went
        // through.
        EXPECT_EQ(applyWandCounts(w.main(), 500), 0);
        EXPECT_EQ(w.field("Recd"), 2);
    }
}

TEST(WandReceive, CountsInAnotherPackAreListedAndNotReceived)
{
    ReceiveWorld w;
    w.setLine(500, 1, 2, 0);
    // The unit UPC counts in pack 1. 24 units are as much as the 2 cases of 12 ordered, but the
    // count is not converted: the line is listed and left unreceived.
    EXPECT_EQ(w.scan({"1111111111", "24"}), QString());
    EXPECT_EQ(wandExceptions(w.main(), 500),
              QStringLiteral("Line: 1 Item: 100 COLA Ordered=2 Recd=24 |  Pack=12 Recd Pack=1\r\n"));
    EXPECT_EQ(applyWandCounts(w.main(), 500), 1);
    EXPECT_EQ(w.field("Recd"), 0);
    // The count is still there after it was passed over, so it can be listed again or cleared.
    EXPECT_EQ(w.field("Compare_Qty"), 24);
}

TEST(WandReceive, ScansThatFindNoLineAreListed)
{
    ReceiveWorld w;
    // Unit mode makes the retail UPC a unit scan, and the PO's line for item 100 is a case line,
    // so the item is known and on the PO but finds no line.
    w.session->settings.poWandUnitMode = 1;
    // Three ways to miss, each with its own text: the item is there but not as a unit, the item is
    // in the inventory but not on the PO, and the code is not known at all.
    EXPECT_EQ(w.scan({"3333333333", "5", "11", "1", "abc", "2"}),
              QStringLiteral("Item (Pack UPC / 'U') Not Found In PO: 3333333333 COLA Qty=5 'U'\r\n"
                             "Item Not Found In PO: 11 ITEM 11 Qty=1\r\n"
                             "Item Not Found In DATABASE: abc Qty=2\r\n"));
    // Scans that find no line leave the counts of other lines alone.
    EXPECT_EQ(w.field("Compare_Qty"), 0);
    // Never counted: its ordered quantity against 0, and received as 0.
    EXPECT_EQ(wandExceptions(w.main(), 500),
              QStringLiteral("Line: 1 Item: 100 COLA Ordered=2 Recd=0 |  Pack=12 Recd Pack=0\r\n"));
}

TEST(WandReceive, ASecondRunAddsToTheCountsUnlessTheyAreCleared)
{
    ReceiveWorld w;
    const QStringList scans = {"2222222222", "2"};
    EXPECT_FALSE(hasWandCounts(w.main(), 500));
    w.scan(scans);
    EXPECT_TRUE(hasWandCounts(w.main(), 500));
    w.scan(scans);
    // The second run adds its 2 to the 2 already there, which is why a caller asks hasWandCounts
    // first and clears when a fresh count is wanted.
    EXPECT_EQ(w.field("Compare_Qty"), 4);
    clearWandCounts(w.main(), 500);
    EXPECT_FALSE(hasWandCounts(w.main(), 500));
    // After the clearing the same scans give 2 again, so nothing of the earlier 4 is left.
    w.scan(scans);
    EXPECT_EQ(w.field("Compare_Qty"), 2);
}

} // namespace
} // namespace kx
