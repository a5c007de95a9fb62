/*
 * Runs the weekly extraction and the file writer over fixture data and compares the outcome with
 * stored files, single columns and totals. Program text gives the header codes, fillWorkTables
 * fills the work tables, and writeRazezezu turns those tables into the data file and the stock
 * listing. Tests enter this path at different points: whole runs through RazWeek, extraction
 * alone, or the writer alone over work tables that the test has filled or edited. Such edits have
 * to come after the extraction, which starts by clearing the previous data.
 */
#include "common/money.h"
#include "manufacturers/razezezu_run.h"
#include "manufacturers/sku.h"
#include "platform/error.h"
#include "platform/files.h"
#include "razezezu_world.h"
#include "stock/stamped_restore.h"
#include "support/file_bytes.h"
#include "support/test_server.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kx::manufacturers
{
namespace
{

using test::kWeekEnd;
using test::RazWeek;

// The name is joined to the macro without a separator, so KX_MANUFACTURERS_GOLDEN has to end with
// one.
QByteArray golden(const char* name)
{
    return kx::test::fileBytes(QStringLiteral(KX_MANUFACTURERS_GOLDEN) + QString::fromLatin1(name));
}

// Positions count from 1 and both ends belong to the field: cols(l, 106, 116) is mid(105, 11).
// Past the end of a short record mid() gives fewer characters or none, so a missing field shows as
// a mismatch.
QString cols(const QString& record, int first, int last)
{
    return record.mid(first - 1, last - first + 1);
}

// Splits at carriage return plus line feed, so a lone one of the two stays inside its record. When
// the last record is closed as well, split() leaves an empty piece behind it; that is removed so
// that last() is the trailer and the size is the number of records.
QStringList fileLines(const QString& path)
{
    QStringList out = files::readTextAsNamed(path).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

TEST(RazezezuProgram, TheProgramChosenGivesTheHeaderCodesAndTheProgramCode)
{
    using A = RazezezuProgram::Action;
    // Case matters: the combined file in small letters gives Nothing. Blanks around the A.D.A.M.S.
    // text and a word after it are accepted. Both cigarette programs have the code PM, so the code
    // does not tell the combined file from the single one.
    const struct {
        const char* text;
        A action;
        const char* code;
        const char* id;
        const char* measuresPUR;
    } cases[] = {
        {"Cigarettes: RAZEZEZU", A::File, "PM", "CIGS", "0001"},
        {"RAZEZEZU: COMBINED FILE", A::File, "PM", "CIGS", "0001"},
        {"RAZEZEZU: A.D.A.M.S.", A::File, "AC", "AC  ", "0002"},
        {"  RAZEZEZU: A.D.A.M.S. WEEKLY ", A::File, "AC", "AC  ", "0002"},
        {"PEPSICO RAZEZEZU", A::File, "PI", "PI  ", "0002"},
        {"Pepsico", A::Nothing, "", "", ""},
        {"Smokeless Tobacco: RAZEZEZU", A::Smokeless, "US", "", ""},
        {"M&M Mars RAZEZEZU", A::SnackFood, "MM", "", ""},
        {"razezezu: combined file", A::Nothing, "", "", ""},
    };
    for (const auto& c : cases) {
        const RazezezuProgram p = razezezuProgram(QString::fromLatin1(c.text));
        EXPECT_EQ(p.action, c.action) << c.text;
        EXPECT_EQ(p.code, QString::fromLatin1(c.code)) << c.text;
        if (c.action != A::File) continue;
        EXPECT_EQ(p.header.id, QString::fromLatin1(c.id)) << c.text;
        EXPECT_EQ(p.header.interval, QStringLiteral("W"));
        EXPECT_EQ(p.header.measuresBID + p.header.measuresSID, QStringLiteral("00010000"));
        EXPECT_EQ(p.header.measuresPUR, QString::fromLatin1(c.measuresPUR)) << c.text;
    }
}

// The files of the fixture week, byte for byte as the layout tables give them.
TEST(RazezezuFile, TheWeeksFilesAndListsAsTheLayoutGivesThem)
{
    // The extension separates what the code PM does not: .PMM for the single cigarette program,
    // .PMC for the combined one. Each case builds its own RazWeek, so none sees the tables or
    // files of the one before.
    const struct {
        const char* program;
        const char* file;
        const char* list;
    } cases[] = {{"Cigarettes: RAZEZEZU", "20260131.PMM", "INV20260131.PMM"},
                 {"RAZEZEZU: COMBINED FILE", "20260131.PMC", "INV20260131.PMC"},
                 {"RAZEZEZU: A.D.A.M.S.", "20260131.AC", "INV20260131.AC"},
                 {"PEPSICO", "20260131.PI", "INV20260131.PI"}};
    for (const auto& c : cases) {
        RazWeek week;
        const RazezezuResult r = week.run(c.program);
        EXPECT_EQ(r.shortFileName, QString::fromLatin1(c.file));
        EXPECT_EQ(r.listingName, week.w.dataFolder() + QString::fromLatin1(c.list));
        EXPECT_EQ(kx::test::fileBytes(r.fileName), golden(c.file)) << c.file;
        EXPECT_EQ(kx::test::fileBytes(r.listingName), golden(c.list)) << c.list;
    }
}

// An item described with a line feed, carriage return or tab in its description keeps its columns on
// one line: a blank in its place in the file and in the listing, which the stock restore then takes
// back whole. A NUL is not stored on either engine: the description reads without it.
TEST(RazezezuFile, AControlCharacterInADescriptionIsABlankAndTheFilesRestore)
{
    for (const QChar control : {QChar(u'\n'), QChar(u'\r'), QChar(u'\t'), QChar(0)}) {
        SCOPED_TRACE(int(control.unicode()));
        // Both texts are ten characters long, like Camel Blue, so putting them into the stored
        // bytes leaves the columns after them in place. LINE FEED needs one blank of filling,
        // LINEFEED two.
        const char* shown = control.isNull() ? "LINEFEED  " : "LINE FEED ";
        RazWeek week;
        const QString described = QStringLiteral("LINE") + control + QStringLiteral("FEED");
        week.db().execute(QStringLiteral("UPDATE Inventory SET Description = :d WHERE Item_Number = 104"),
                          {{QStringLiteral(":d"), described}});
        const RazezezuResult r = week.run("Cigarettes: RAZEZEZU");
        const QByteArray file = kx::test::fileBytes(r.fileName), listing = kx::test::fileBytes(r.listingName);
        EXPECT_EQ(file, golden("20260131.PMM").replace("Camel Blue", shown));
        EXPECT_EQ(listing, golden("INV20260131.PMM").replace("Camel Blue", shown));
        for (const auto& [bytes, layout, name] :
             {std::tuple{file, stock::RestoreLayout::FullFile, r.shortFileName},
              std::tuple{listing, stock::RestoreLayout::Listing, QFileInfo(r.listingName).fileName()}}) {
            const stock::RestoreFile read = stock::readRestoreFile(bytes, layout, name);
            EXPECT_TRUE(read.refusals.isEmpty()) << read.refusals.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(read.lines.size(), 6u) << name.toStdString();
        }
    }
}

// Work tables as an extraction leaves them, without the extraction: item records of SKU 1 up, and one
// outlet with its sales per SKU.
struct WorkTables : test::TobWorld {
    // Inserts SKUs 1 to count with the same on hand and a UPC of their own, 28200000001 for the
    // first. One statement is bound anew for each row inside one transaction, which spares
    // thousands of separate commits.
    void items(int count, double onHand)
    {
        db::Transaction t(db());
        db::Statement add(db(), QStringLiteral("INSERT INTO PMUirTable (SKU_Number, UPC_Number, Item_Desc, "
                                               "Sticks, Cig_Sticks, Pack, Inventory, Promo_Code, Project_ID) "
                                               "VALUES (:s, :u, 'ITEM', '0000', 200, '1', :q, ' ', 'PM')"));
        for (int n = 1; n <= count; ++n)
            add.bind(QStringLiteral(":s"), skuNumber(0, n))
                .bind(QStringLiteral(":u"), QString::number(28200000000LL + n))
                .bind(QStringLiteral(":q"), onHand)
                .exec();
        t.commit();
    }
    // Sells the same quantity of consecutive SKUs to outlet 1. The outlet is inserted if the table
    // is empty, so a second call does not add a second SID record. With skus at 0 no sale is
    // added. The SKUs should be ones that items() made: 300 from SKU 2 end at 301.
    void sales(int firstSku, int skus, double quantity)
    {
        if (!db().first(QStringLiteral("SELECT 1 FROM PMRoiTable")))
            db().insert(QStringLiteral("PMRoiTable"), {{QStringLiteral("C_Number"), 1},
                                                       {QStringLiteral("C_Name"), QStringLiteral("STORE")}});
        db::Transaction t(db());
        db::Statement add(db(), QStringLiteral("INSERT INTO PMExtractTable (C_Number, SKU_Number, "
                                               "Quantity_Shipped, Price) VALUES (1, :s, :q, 1)"));
        for (int n = firstSku; n < firstSku + skus; ++n)
            add.bind(QStringLiteral(":s"), skuNumber(0, n)).bind(QStringLiteral(":q"), quantity).exec();
        t.commit();
    }
    // No extraction runs here, so the caller has to give the count of item records, equal to what
    // items() inserted. The header is that of the single cigarette program whichever family is
    // asked for.
    RazezezuResult write(int itemRecords, RazezezuRequest::Family family = RazezezuRequest::Family::Razezezu)
    {
        RazezezuRequest r;
        r.family = family;
        r.combined = false;
        r.header = razezezuProgram(QStringLiteral("Cigarettes: RAZEZEZU")).header;
        r.endDate = kWeekEnd;
        r.dataFolder = w.dataFolder();
        r.now = QDateTime(QDate(2026, 2, 2), QTime(9, 30, 5));
        r.itemRecords = itemRecords;
        UsstbCreditSkus none;
        return writeRazezezu(db(), r, none, {});
    }
};

// The total on hand is the sum of the figures the BID records carry, to the cent, however large and
// many: 5,000 items at the largest on hand the BID record holds (or at a figure binary fractions cannot
// hold). The total quantity is the week's sales as sold, group by group and unrounded: sales too small
// to round to a cent write no PUR record and count all the same, and sales of three decimals count as
// sold, not as their PUR records round them (4 of 0.125 are 0.50, their records 0.13 each). The stock
// restore takes both files the writer wrote.
TEST(RazezezuFile, TheTotalOnHandIsTheRecordsSumTheTotalQuantityTheSalesAndBothFilesRestore)
{
    // 5,000 * 99,999,999.99 is 499,999,999,950.00, and 5,000 * 12,345,678.91 is 61,728,394,550.00.
    // The 300 sales of 0.004 add 1.20 to the 252 but no record, so purchases stays 1. Four sales
    // of 0.125 add 0.50 and four records; a total summed from those records would be 0.02 too
    // high.
    const struct {
        const char* what;
        int items;
        double onHand;
        int smallSales; // SKUs sold `small` each
        double small;
        const char* totalOnHand;
        const char* totalQuantity;
        double quantity;
        int purchases;
    } cases[] = {
        {"5,000 items at 99,999,999.99", 5000, 99999999.99, 0, 0, "499999999950.00", "000000000252.00", 252,
         1},
        {"5,000 items at 12,345,678.91", 5000, 12345678.91, 0, 0, "061728394550.00", "000000000252.00", 252,
         1},
        {"300 sales of 0.004", 301, 1, 300, 0.004, "000000000301.00", "000000000253.20", 253.2, 1},
        {"4 sales of 0.125", 5, 1, 4, 0.125, "000000000005.00", "000000000252.50", 252.5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkTables week;
        week.items(c.items, c.onHand);
        week.sales(1, 1, 252);
        week.sales(2, c.smallSales, c.small);
        const RazezezuResult r = week.write(c.items);
        const QStringList lines = fileLines(r.fileName);
        // One HID, a BID per item, one SID, the purchases and one TOT. A wrong count ends the
        // test, since the lookups from the end of the list depend on it.
        ASSERT_EQ(lines.size(), 1 + c.items + 1 + c.purchases + 1);
        const QString trailer = lines.last();
        EXPECT_EQ(cols(trailer, 38, 46).toInt(), c.purchases);
        EXPECT_EQ(cols(trailer, 90, 104), QString::fromLatin1(c.totalQuantity));
        EXPECT_EQ(cols(trailer, 126, 140), QString::fromLatin1(c.totalOnHand));
        EXPECT_EQ(fileLines(r.listingName).last().right(15), QString::fromLatin1(c.totalOnHand));
        // A tolerance is needed because 300 additions of 0.004 in binary need not land exactly on
        // 253.2.
        EXPECT_NEAR(r.totals.quantity, c.quantity, 1e-9);
        if (c.purchases > 1) {
            EXPECT_EQ(cols(lines[lines.size() - 2], 106, 116), QStringLiteral("00000000.13"));
        }
        for (const auto& [path, layout] : {std::pair{r.fileName, stock::RestoreLayout::FullFile},
                                           std::pair{r.listingName, stock::RestoreLayout::Listing}}) {
            const QString name = QFileInfo(path).fileName();
            const stock::RestoreFile read = stock::readRestoreFile(kx::test::fileBytes(path), layout, name);
            EXPECT_TRUE(read.refusals.isEmpty()) << read.refusals.join(QLatin1Char('\n')).toStdString();
            // This has to stop the test on a mismatch, as back() on an empty list is undefined.
            ASSERT_EQ(read.lines.size(), std::size_t(c.items)) << name.toStdString();
            EXPECT_DOUBLE_EQ(read.lines.back().quantity, c.onHand) << name.toStdString();
        }
    }
    // The TOB window's summary figures, its cigarettes among them, count the same sales as sold.
    WorkTables week;
    week.items(5, 1);
    // items() sets no category. With 003231 on all five items their sales count as cigarettes, so
    // quantityPM equals the whole quantity.
    week.db().execute(QStringLiteral("UPDATE PMUirTable SET MSA_Category_Code = '003231'"));
    week.sales(1, 1, 252);
    week.sales(2, 4, 0.125);
    const RazezezuResult tob = week.write(5, RazezezuRequest::Family::Tob);
    EXPECT_DOUBLE_EQ(tob.totals.quantity, 252.5);
    EXPECT_DOUBLE_EQ(tob.totals.quantityPM, 252.5);
    EXPECT_EQ(cols(fileLines(tob.fileName).last(), 90, 104), QStringLiteral("000000000252.50"));
}

TEST(RazezezuFile, TheInventoryOnlyFileOfOneVendor)
{
    RazWeek week;
    const RazezezuResult r =
        week.run("Cigarettes: RAZEZEZU", true, 12, QStringLiteral("Harbor Supply : 00012"));
    // The prefix INV_ONLY keeps this listing apart from the INV listing of a full run of the same
    // week. The stored 20260131.PMM is the full week's file, so the data file is compared with
    // INVONLY.PMM.
    EXPECT_EQ(r.listingName, week.w.dataFolder() + QStringLiteral("INV_ONLY20260131.PMM"));
    EXPECT_EQ(kx::test::fileBytes(r.fileName), golden("INVONLY.PMM"));
    EXPECT_EQ(kx::test::fileBytes(r.listingName), golden("INV_ONLY20260131.PMM"));
    const QString trailer = fileLines(r.fileName).last();
    // Two counts of nine digits stand here; the second, in columns 38 to 46, is that of the
    // purchases, and this run has none.
    EXPECT_EQ(cols(trailer, 29, 46), QStringLiteral("000000000000000000"));
}

TEST(RazezezuFile, FieldsOfTheCigaretteFile)
{
    RazWeek week;
    const QStringList file = fileLines(week.run("Cigarettes: RAZEZEZU").fileName);
    const auto record = [&](const QString& start) {
        for (const QString& l : file)
            if (l.startsWith(start)) return l;
        return QString();
    };
    // 10 sold and 2 returned: two purchases.
    const QString sold = QStringLiteral("PUR0000000100000001        00000000000101");
    // record() would stop at the first match, but two lines share this opening. The sale and the
    // return must stay apart, in this order, and not be netted to 8.
    QStringList quantities;
    for (const QString& l : file)
        if (l.startsWith(sold)) quantities << cols(l, 106, 116);
    EXPECT_EQ(quantities, (QStringList{"00000010.00", "-0000002.00"}));
    const QString corner = record(QStringLiteral("SID00000001"));
    EXPECT_EQ(cols(corner, 185, 193), QStringLiteral("123456789"));
    EXPECT_EQ(cols(corner, 212, 231), QStringLiteral("Distributor         "));
    EXPECT_EQ(cols(record(QStringLiteral("SID00000002")), 158, 184),
              QStringLiteral("SPRINGFIELD              IL"));
    const QString trailer = file.last();
    EXPECT_EQ(cols(trailer, 105, 122), QString(18, QLatin1Char(' ')));
    // PUR ends at column 116 with the quantity; the TOB record runs on to 130 and has its dollars
    // there.
    const QHash<QString, int> lengths{{"HID", 337}, {"BID", 261}, {"SID", 551}, {"PUR", 116}, {"TOT", 140}};
    for (const QString& l : file)
        EXPECT_EQ(l.size(), lengths.value(l.left(3))) << l.left(3).toStdString();
}

TEST(RazezezuFile, ANegativeOnHandAndAShortCity)
{
    RazWeek week;
    // The run fills the work tables, which are then edited and given straight to the writer. A
    // second week.run() would extract again and lose the edits.
    week.run("Cigarettes: RAZEZEZU");
    week.db().execute(
        QStringLiteral("UPDATE PMUirTable SET Inventory = -5 WHERE SKU_Number = '000000000101'"));
    week.db().execute(
        QStringLiteral("UPDATE PMRoiTable SET C_City = 'AVA', C_State = '' WHERE C_Number = 2"));
    RazezezuRequest r;
    r.family = RazezezuRequest::Family::Razezezu;
    r.combined = false;
    r.endDate = kWeekEnd;
    r.dataFolder = week.w.dataFolder();
    r.now = QDateTime(QDate(2026, 2, 2), QTime(9, 0));
    UsstbCreditSkus none;
    const QStringList file = fileLines(writeRazezezu(week.db(), r, none, {}).fileName);
    EXPECT_EQ(cols(file[1], 251, 261), QStringLiteral("-0000005.00"));
    for (const QString& l : file)
        if (l.startsWith(QStringLiteral("SID00000002"))) {
            // A city of three letters has no room for a comma and a state, so nothing may be split
            // off: the name stays whole and the 24 columns after it are blank.
            EXPECT_EQ(cols(l, 158, 184), QStringLiteral("AVA                        "));
        }
}

// The city that gave the state is filled to its 25 columns, never cut: a longer one fails the run as
// every uncut text does. A city beside its own state is cut to the field.
TEST(RazezezuFile, TheRestOfACityThatGaveTheStateIsNotCut)
{
    // Without its state the first city has exactly 25 characters, so IL follows with no blank
    // between. The second leaves 27 and must fail. The same 27 beside their own state MO are cut
    // to 25, ending in RIV.
    const struct {
        const char* city;
        const char* state;
        const char* columns; // 158-184; empty: the run fails naming the field
    } cases[] = {
        {"A CITY NAME OF TWENTY-SIX, IL", "", "A CITY NAME OF TWENTY-SIXIL"},
        {"NORTH FORK OF THE BIG RIVER, IL", "", ""},
        {"NORTH FORK OF THE BIG RIVER", "MO", "NORTH FORK OF THE BIG RIVMO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        RazWeek week;
        week.run("Cigarettes: RAZEZEZU");
        week.db().execute(
            QStringLiteral("UPDATE PMRoiTable SET C_City = :c, C_State = :s WHERE C_Number = 2"),
            {{QStringLiteral(":c"), QString::fromLatin1(c.city)},
             {QStringLiteral(":s"), QString::fromLatin1(c.state)}});
        // The run above has already written this file. If it stayed, the check that the failing
        // run writes nothing would find it.
        QFile::remove(week.w.dataFolder() + QStringLiteral("20260131.PMM"));
        RazezezuRequest r;
        r.family = RazezezuRequest::Family::Razezezu;
        r.combined = false;
        r.endDate = kWeekEnd;
        r.dataFolder = week.w.dataFolder();
        r.now = QDateTime(QDate(2026, 2, 2), QTime(9, 0));
        UsstbCreditSkus none;
        if (*c.columns == 0) {
            try {
                writeRazezezu(week.db(), r, none, {});
                // ADD_FAILURE() records the failure and goes on, where FAIL() would leave the test
                // and skip the remaining cases.
                ADD_FAILURE() << "written";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::Overflow);
                EXPECT_TRUE(
                    e.description().startsWith(QStringLiteral("SID record of customer 2: the C_City ")))
                    << e.description().toStdString();
            }
            EXPECT_FALSE(files::fileExists(week.w.dataFolder(), QStringLiteral("20260131.PMM")));
            continue;
        }
        const QStringList file = fileLines(writeRazezezu(week.db(), r, none, {}).fileName);
        for (const QString& l : file)
            if (l.startsWith(QStringLiteral("SID00000002"))) {
                EXPECT_EQ(cols(l, 158, 184), QString::fromLatin1(c.columns));
            }
    }
}

TEST(RazezezuFile, ThreeRunsGiveThreeListsAndAFourthReplacesTheThird)
{
    RazWeek week;
    QStringList names;
    for (int run = 0; run < 4; ++run)
        names << QFileInfo(week.run("Cigarettes: RAZEZEZU").listingName).fileName();
    EXPECT_EQ(names, (QStringList{"INV20260131.PMM", "INV20260131_2.PMM", "INV20260131_3.PMM",
                                  "INV20260131_3.PMM"}));
}

TEST(RazezezuFile, AnOverlongDistributorNameFailsAndWritesNothing)
{
    RazWeek week;
    // This name has 42 characters, too many for its HID field. The error must name the record and
    // the field, and neither file may be left in the folder.
    week.db().execute(QStringLiteral("UPDATE Distributor SET D_Name = :n"),
                      {{QStringLiteral(":n"), QStringLiteral("Harbor Wholesale Tobacco and Candy Company")}});
    try {
        week.run("Cigarettes: RAZEZEZU");
        FAIL() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::Overflow);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("HID record: the D_Name ")))
            << e.description().toStdString();
    }
    EXPECT_FALSE(files::fileExists(week.w.dataFolder(), QStringLiteral("20260131.PMM")));
    EXPECT_FALSE(files::fileExists(week.w.dataFolder(), QStringLiteral("INV20260131.PMM")));
}

TEST(RazezezuExtraction, UnitLinesOfTheCombinedFileAreTurnedIntoPacks)
{
    // Turning a line keeps its amount: 24 units at 0.25 with a pack of 12 become 24 / 12 = 2 packs
    // at 0.25 * 12 = 3.00, which is 6.00 either way. A pack of 0 cannot divide, so that line is
    // set to 0 at 0 and listed with the 24 it was sold at.
    const struct {
        bool combined;
        const char* project;
        int pack;
        std::pair<double, double> line;
        size_t noPack;
    } cases[] = {
        {true, "US", 12, {2, 3.00}, 0},   // 24 at 0.25, pack 12
        {true, "PM", 12, {24, 0.25}, 0},  // cigarettes stay
        {false, "US", 12, {24, 0.25}, 0}, // a single program converts nothing
        {true, "OT", 0, {0, 0}, 1},       // no pack: 0 at 0, listed
    };
    for (const auto& c : cases) {
        RazWeek week;
        week.item(700, "Unit Item", c.project, {{QStringLiteral("Pack"), c.pack}});
        week.sale(1, 700, 24, 0.25, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        ExtractionRequest e;
        e.endDate = kWeekEnd;
        e.combined = c.combined;
        e.program = QString::fromLatin1(c.project);
        const ExtractionResult r = fillWorkTables(week.db(), ExtractionChoices::razezezu(false), e, {});
        // The extraction changes the line in PMItemTracking itself, so the result is read from
        // there and not from PMExtractTable.
        const db::Row line = *week.db().first(
            QStringLiteral("SELECT Quantity_Shipped, Price FROM PMItemTracking WHERE Item_Number = 700"));
        EXPECT_DOUBLE_EQ(line.value(QStringLiteral("Quantity_Shipped")).toDouble(), c.line.first)
            << c.project;
        EXPECT_DOUBLE_EQ(line.value(QStringLiteral("Price")).toDouble(), c.line.second) << c.project;
        ASSERT_EQ(r.noPackLines.size(), c.noPack);
        if (c.noPack) {
            EXPECT_EQ(r.noPackLines[0].item, 700);
            EXPECT_DOUBLE_EQ(r.noPackLines[0].quantity, 24);
        }
    }
}

// A week of more unit lines than one statement sets: each line turned as its own update would turn it,
// whatever line it sits next to, and the lines of cigarettes or of no pack as the choices say.
TEST(RazezezuExtraction, EveryUnitLineOfALongWeekIsTurnedIntoItsOwnPacks)
{
    RazWeek week;
    const struct {
        int item;
        const char* project;
        int pack;
    } items[] = {{701, "US", 12}, {702, "OT", 7}, {703, "PM", 20}, {704, "OT", 0}};
    for (const auto& i : items)
        week.item(i.item, "Unit Item", i.project, {{QStringLiteral("Pack"), i.pack}});
    constexpr int kLines = 1200;
    {
        db::Transaction tx(week.db());
        // Items repeat after 4 lines, quantities after 9 and prices after 5, so neighbouring lines
        // differ in all three and a value set on the wrong neighbour shows. For n = 1, item 702
        // with a pack of 7 sells 2 at 0.35: 2 / 7 rounds to 0.29 and 0.35 * 7 is 2.45.
        for (int n = 0; n < kLines; ++n)
            week.sale(1 + n % 3, items[n % 4].item, 1 + n % 9, 0.25 + (n % 5) * 0.1,
                      {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        tx.commit();
    }
    // combined keeps its default, and the packs expected below need that to mean the combined
    // file, as a single program converts nothing.
    ExtractionRequest e;
    e.endDate = kWeekEnd;
    const ExtractionResult r = fillWorkTables(week.db(), ExtractionChoices::razezezu(false), e, {});
    // The order by Line_ID makes row n the sale inserted as n, which the comparison below relies
    // on. The filter keeps the fixture's own lines out.
    const auto lines = week.db().rows(QStringLiteral(
        "SELECT Item_Number, Quantity_Shipped, Price FROM PMItemTracking WHERE Item_Number > 700 "
        "ORDER BY Line_ID"));
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
    for (int n = 0; n < kLines; ++n) {
        const auto& i = items[n % 4];
        const double quantity = 1 + n % 9;
        const double price = 0.25 + (n % 5) * 0.1;
        const bool kept = QLatin1String(i.project) == QLatin1String("PM");
        // Cigarettes stay as sold, so the pack of 20 on item 703 has no effect. For the others
        // quantity and price are rounded to cents separately, and the test for a zero pack comes
        // before the division.
        const double wantQuantity = kept ? quantity : i.pack ? common::roundCents(quantity / i.pack) : 0;
        const double wantPrice = kept ? price : i.pack ? common::roundCents(price * i.pack) : 0;
        const db::Row& line = lines[static_cast<size_t>(n)];
        ASSERT_EQ(line.value(QStringLiteral("Item_Number")).toInt(), i.item) << n;
        EXPECT_NEAR(line.value(QStringLiteral("Quantity_Shipped")).toDouble(), wantQuantity, 1e-9) << n;
        EXPECT_NEAR(line.value(QStringLiteral("Price")).toDouble(), wantPrice, 1e-9) << n;
    }
    EXPECT_EQ(r.noPackLines.size(), static_cast<size_t>(kLines / 4)); // item 704's, listed
}

// The status line goes through each step of the extraction in order; the RAZEZEZU run names the
// step of kept promotion numbers, which the TOB run leaves out.
TEST(RazezezuExtraction, TheStatusNamesEachExtractionStep)
{
    const struct {
        ExtractionChoices choices;
        bool promoOne;
    } cases[] = {{ExtractionChoices::razezezu(false), true}, {ExtractionChoices::tob(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.promoOne);
        RazWeek week;
        ExtractionRequest e;
        e.endDate = kWeekEnd;
        e.combined = false;
        // The callback gathers all the status texts. The step lines are then picked by their
        // common opening, so messages between them do no harm, while a missing, extra or misplaced
        // step fails the comparison.
        QStringList said;
        fillWorkTables(week.db(), c.choices, e, [&](const QString& text) { said << text; });
        QStringList steps;
        for (const QString& t : said)
            if (t.startsWith(QLatin1String("Extracting Data (PMExtractTable-"))) steps << t;
        QStringList expected{QStringLiteral("Extracting Data (PMExtractTable-NonPromo) ....")};
        if (c.promoOne) expected << QStringLiteral("Extracting Data (PMExtractTable-Promo1) ....");
        expected << QStringLiteral("Extracting Data (PMExtractTable-Promo2) ....")
                 << QStringLiteral("Extracting Data (PMExtractTable-Promo3) ....");
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(said.value(0), QStringLiteral("Clearing Previous Data ...."));
    }
}

TEST(RazezezuExtraction, IdenticalLinesOfTwoInvoicesAreBothReported)
{
    RazWeek week;
    // The two lines agree in customer, item, quantity and price. A query that dropped equal rows
    // would report 1 instead of 2 and lose a sale.
    week.sale(2, 104, 1, 58.00); // the same as the fixture's, on another invoice
    ExtractionRequest e;
    e.endDate = kWeekEnd;
    e.combined = false;
    fillWorkTables(week.db(), ExtractionChoices::razezezu(false), e, {});
    EXPECT_EQ(week.db()
                  .scalar(QStringLiteral("SELECT SUM(Quantity_Shipped) FROM PMExtractTable "
                                         "WHERE SKU_Number = '000000000104'"))
                  .toDouble(),
              2.0);
}

TEST(RazezezuExtraction, ADealsStockIsReportedByItsComponents)
{
    RazWeek week;
    // Four deals on hand with 2 and 4 of the components in each give 8 and 16. The SKU of such a
    // record is the deal number in six digits followed by the component's, 000800 and 000103.
    week.item(800, "Two Flavour Deal", "PM",
              {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Inventory_Onhand"), 4}});
    week.component(800, 103, 2);
    week.component(800, 104, 4);
    week.promotion(800, "Deal A");
    week.promotion(800, "Deal B"); // two promotion rows: still one record per component
    ExtractionRequest e;
    e.endDate = kWeekEnd;
    e.combined = false;
    fillWorkTables(week.db(), ExtractionChoices::razezezu(false), e, {});
    std::vector<std::pair<QString, double>> got;
    for (const db::Row& r :
         week.db().rows(QStringLiteral("SELECT SKU_Number, Inventory FROM PMUirTable WHERE SKU_Number IN "
                                       "('000800000103', '000800000104') "
                                       "ORDER BY SKU_Number")))
        got.emplace_back(r.value(QStringLiteral("SKU_Number")).toString(),
                         r.value(QStringLiteral("Inventory")).toDouble());
    // The whole list is compared, so a record doubled by the second promotion row would fail even
    // with the right stock in it.
    EXPECT_EQ(got, (std::vector<std::pair<QString, double>>{{"000800000103", 8}, {"000800000104", 16}}));
}

TEST(RazezezuExtraction, TheInventoryOnlyRunTakesTheVendorsStockAndNoSales)
{
    RazWeek week;
    ExtractionRequest e;
    // Stock is not tied to the week's sales: with the end moved 70 days on, the two item records
    // of vendor 12 are still reported while no sales line is.
    e.endDate = kWeekEnd.addDays(70); // a week without sales
    e.combined = false;
    e.vendor = 12;
    const ExtractionResult r = fillWorkTables(week.db(), ExtractionChoices::razezezu(true), e, {});
    EXPECT_EQ(r.reportableLines, 0);
    EXPECT_EQ(r.itemRecords, 2);
}

} // namespace
} // namespace kx::manufacturers
