/*
 * Follows an order through e-picking: the export to an order file and an index file, the search
 * for files already there, and the return file that confirms the order, feeds the log and is then
 * deleted. EPickFixture puts order 1234 of customer 100 into a fresh TestWorld, and
 * EPickReturnFixture adds its lines and a return file. Records are fields ended by ~, one record
 * to a line, and the file names carry the order's route, stop, customer, number and date. Failures
 * reach the user as messages, which the tests read from w.ui.
 */
#include "data/catalogue.h"
#include "db/db.h"
#include "picking/epick_export.h"
#include "picking/epick_files.h"
#include "picking/epick_log.h"
#include "picking/epick_returns.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/test_server.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <tuple>

namespace kx::picking
{
namespace
{

// Read without text mode, so the line ends count in the golden comparison. A file that cannot be
// opened reads as empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct EPickFixture : ::testing::Test {
    test::TestWorld w;
    QString folder = w.root() + QStringLiteral("epick/");

    EPickFixture()
    {
        QDir().mkpath(folder);
        w.session->settings.ePickPath = folder;
        test::addCustomer(w.main(), 100, QStringLiteral("THE CORNER'S MARKET"),
                          {{QStringLiteral("C_Address"), QStringLiteral(" 1 MAIN ST ")},
                           {QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD")},
                           {QStringLiteral("C_State"), QStringLiteral("IL")},
                           {QStringLiteral("C_Zip"), QStringLiteral("62701")}});
        // Truck, stop and date turn up in the file name as R12__, 0007 and 20240115. The header
        // starts unconfirmed at 0, so a later -1 shows that a return was processed.
        test::addOrder(w.main(), 1234, 100,
                       {{QStringLiteral("C_Truck"), QStringLiteral("R12")},
                        {QStringLiteral("C_Stop"), 7},
                        {QStringLiteral("Order_Date"), QDate(2024, 1, 15)},
                        {QStringLiteral("Confirmed"), 0}});
    }
    // Fields in more replace defaults of the same name: the candy line brings its own Description
    // in place of "ITEM 4021".
    void line(int number, int item, double ordered, int category, const db::Row& more = {})
    {
        test::addOrderLine(
            w.main(), 1234, number, item, ordered,
            test::withFields({{QStringLiteral("Quantity_Ordered"), ordered},
                              {QStringLiteral("Sales_Category"), category},
                              {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(item)},
                              {QStringLiteral("Confirmed"), 0}},
                             more));
    }
    // The worked order: five lines with a quantity, line 3 the candy bar, line 1 cigarettes, and a
    // line without quantity and one delivered by the driver left out.
    void fiveLines(bool candyPlace)
    {
        // Category 1 is what makes this an order with cigarettes; the test of the file endings
        // changes it to 2 to take them away.
        line(1, 1001, 1, 1);
        line(2, 1002, 3, 2, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        db::Row candy{{QStringLiteral("Section"), QStringLiteral("2")},
                      {QStringLiteral("Description"), QStringLiteral("CANDY BAR 1.5OZ")},
                      {QStringLiteral("Size"), QStringLiteral("1.5OZ")},
                      {QStringLiteral("Pack"), 36},
                      {QStringLiteral("Price"), 21.5},
                      {QStringLiteral("Retail"), 0.89}};
        if (candyPlace) {
            candy.set(QStringLiteral("Location"), 14);
            candy.set(QStringLiteral("Price_Class"), 7);
        }
        line(3, 4021, 2, 3, candy);
        line(4, 1004, 0, 2);
        line(5, 1005, 4, 2);
        line(6, 1006, 1, 2, {{QStringLiteral("Delivery_Code"), QStringLiteral("M")}});
        test::addItem(w.main(), 1001, QStringLiteral("SMOKES"),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("123456789")},
                       {QStringLiteral("RetailUPC"), QStringLiteral("0")},
                       {QStringLiteral("CaseUPC"), QStringLiteral("987654321012")}});
        test::addItem(w.main(), 4021, QStringLiteral("CANDY BAR 1.5OZ"),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("12345678901")}});
        test::addItem(w.main(), 1005, QStringLiteral("NO CODE"));
        w.main().insert(QStringLiteral("Inventory_UPC_Alias"), {{QStringLiteral("Item_Number"), 4021},
                                                                {QStringLiteral("UPC_Number"), 11112222333LL},
                                                                {QStringLiteral("Status"), 1}});
        // Item 1002 is not in the inventory: its additional code is still written.
        w.main().insert(QStringLiteral("Inventory_UPC_Alias"),
                        {{QStringLiteral("Item_Number"), 1002},
                         {QStringLiteral("UPC_Number"), 555000555000LL},
                         {QStringLiteral("Status"), 2}});
    }
    void writeReturn(const QString& name, const QStringList& records)
    {
        files::writeLinesAsNamed(folder + name, records);
    }
    // A column name cannot be a bound parameter, so field goes into the SQL text itself and has to
    // be a name written in the test. The line number is bound.
    QVariant lineValue(int line, const char* field)
    {
        return w.main().scalar(QStringLiteral("SELECT %1 FROM Order_Detail WHERE Order_Number = 1234 AND "
                                              "Line_Number = :l")
                                   .arg(QString::fromLatin1(field)),
                               {{QStringLiteral(":l"), line}});
    }
    int headerConfirmed()
    {
        return w.main()
            .scalar(QStringLiteral("SELECT Confirmed FROM Order_Header WHERE Order_Number = 1234"))
            .toInt();
    }
};

// The name expected for the worked order: route R12 filled to five characters with _, stop 7 in
// four digits, the first ten characters of the customer with the blank as _, the order number in
// six digits, and a last 1 for the cigarettes.
const QString kBase = QStringLiteral("R12__.0007.THE_CORNER.0005.001234.20240115.1");

TEST_F(EPickFixture, TheWorkedOrderGivesItsGoldenFiles)
{
    fiveLines(true);
    int count = 0;
    createEPICK(w.main(), w.ui, folder, QStringLiteral("0"), 1234, count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(w.ui.messages().empty());
    // Both files are compared whole, so a change to a field, the order of the fields or a line end
    // shows up here.
    EXPECT_EQ(fileBytes(folder + kBase + QStringLiteral(".OR1")),
              fileBytes(QStringLiteral(KX_PICKING_GOLDEN "epick_order.OR1")));
    EXPECT_EQ(fileBytes(folder + kBase + QStringLiteral(".IDX")),
              fileBytes(QStringLiteral(KX_PICKING_GOLDEN "epick_order.IDX")));
}

TEST_F(EPickFixture, TheOrderFileEndingFollowsTheSettingsAndTheCigarettes)
{
    fiveLines(false);
    const auto ending = [this](const char* settings) {
        return createEPickFiles(w.main(), folder, QString::fromLatin1(settings), 1234).orderFile.right(4);
    };
    // With cigarettes in the order the settings decide: "0" and an empty text give OR1, "1" gives
    // ORD.
    EXPECT_EQ(ending("0"), QStringLiteral(".OR1"));
    EXPECT_EQ(ending(""), QStringLiteral(".OR1"));
    EXPECT_EQ(ending("1"), QStringLiteral(".ORD"));
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Sales_Category = 2 WHERE Line_Number = 1"));
    // Without cigarettes the ending is ORD even with settings "0", and the mark in front of it
    // drops to 0.
    const EPickFiles none = createEPickFiles(w.main(), folder, QStringLiteral("0"), 1234);
    EXPECT_TRUE(none.orderFile.endsWith(QStringLiteral(".0.ORD"))) << none.orderFile.toStdString();
    // Line 3 with numbers where the worked order has letters, on every database.
    const QStringList records = files::readTextAsNamed(none.orderFile).split(QStringLiteral("\r\n"));
    EXPECT_EQ(records.value(3),
              QStringLiteral("1234~3~2~~3~~4021~CANDY BAR 1.5OZ~1.5OZ~36~21.5~0.89~2~~0~0~0~"));
}

// An order of many lines over fewer items, read together: each line still gets the codes of its own
// item, in the line's place, an item on two lines twice, an item not in the inventory its additional
// code only, an item without a code "-1".
TEST_F(EPickFixture, EachLineOfALongOrderGetsItsOwnItemsCodes)
{
    // The number i decides what an item has: a multiple of 7 is not in the inventory, a multiple
    // of 5 is there without a code, the others have a code and, when odd, a case code too. Apart
    // from that, a multiple of 3 has an additional code.
    constexpr int kItems = 60;
    db::Database& m = w.main();
    for (int i = 1; i <= kItems; ++i) {
        const int item = 5000 + i;
        if (i % 7 != 0) {
            db::Row codes;
            if (i % 5 != 0) codes.set(QStringLiteral("Upc_Number"), QString::number(100000000000LL + i));
            if (i % 5 != 0 && i % 2)
                codes.set(QStringLiteral("CaseUPC"), QString::number(200000000000LL + i));
            test::addItem(m, item, QStringLiteral("ITEM %1").arg(item), codes);
        }
        if (i % 3 == 0)
            m.insert(QStringLiteral("Inventory_UPC_Alias"),
                     {{QStringLiteral("Item_Number"), item},
                      {QStringLiteral("UPC_Number"), 300000000000LL + i},
                      {QStringLiteral("Status"), 1 + i % 2}});
    }
    QStringList wanted;
    for (int l = 1; l <= 400; ++l) {
        const int i = 1 + (l * 7) % kItems;
        const int item = 5000 + i;
        // Every tenth line has quantity 0 and every thirteenth delivery code D. Both kinds are
        // stored in the order but must give no index record.
        const bool skipped = l % 10 == 0 || l % 13 == 0;
        line(l, item, l % 10 == 0 ? 0 : 2, 2,
             {{QStringLiteral("Delivery_Code"), l % 13 == 0 ? QStringLiteral("D") : QString()}});
        if (skipped) continue;
        const QString tail = QStringLiteral("~%1~%2~1234~").arg(item);
        if (i % 7 != 0 && i % 5 == 0) wanted << QStringLiteral("-1") + tail.arg(0);
        if (i % 7 != 0 && i % 5 != 0) {
            wanted << QString::number(100000000000LL + i) + tail.arg(0);
            if (i % 2) wanted << QString::number(200000000000LL + i) + tail.arg(2);
        }
        if (i % 3 == 0) wanted << QString::number(300000000000LL + i) + tail.arg(1 + i % 2);
    }
    const EPickFiles files = createEPickFiles(m, folder, QStringLiteral("1"), 1234);
    QStringList got = files::readTextAsNamed(files.indexFile).split(QStringLiteral("\r\n"));
    // The \r\n after the last record leaves an empty piece in the split, which is no record.
    if (!got.isEmpty() && got.back().isEmpty()) got.removeLast();
    EXPECT_EQ(got, wanted);
}

TEST_F(EPickFixture, NameFields)
{
    // A route is cut or filled to five characters, and a blank or null one becomes RTE00. A stop
    // keeps its last four digits. In a customer name /, : and blanks turn into _, while an
    // apostrophe is dropped: " O'NEIL-SON_S " is trimmed, becomes ONEIL-SON_S and loses its
    // eleventh character.
    const struct {
        QVariant route;
        const char* routeField;
        QVariant stop;
        const char* stopField;
        const char* customer;
        const char* customerField;
    } cases[] = {
        {QStringLiteral("NORTH1"), "NORTH", 12345, "2345", "A/B:C", "A_B_C_____"},
        {QStringLiteral("AB"), "AB___", QVariant(), "0000", "A&B", "A&B_______"},
        {QStringLiteral("  "), "RTE00", QStringLiteral(""), "0000", "THE CORNER'S MARKET", "THE_CORNER"},
        {QVariant(), "RTE00", 7, "0007", " O'NEIL-SON_S ", "ONEIL-SON_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ePickRouteField(c.route), QString::fromLatin1(c.routeField));
        EXPECT_EQ(ePickStopField(c.stop), QString::fromLatin1(c.stopField));
        EXPECT_EQ(ePickCustomerField(QString::fromLatin1(c.customer)), QString::fromLatin1(c.customerField));
    }
    // The widths of the line count and the order number are minimums: 12345 and 1234567 are
    // written in full.
    EXPECT_EQ(ePickBaseName(
                  {QStringLiteral("X"), 1, QStringLiteral("Y"), 12345, 1234567, QDate(2024, 3, 3), false}),
              QStringLiteral("X____.0001.Y_________.12345.1234567.20240303.0"));
}

TEST_F(EPickFixture, AFolderThatIsMissingIsToldAndNotCounted)
{
    fiveLines(false);
    int count = 0;
    // The failure must not leave createEPICK as an exception: it becomes one message, and count
    // stays at 0.
    createEPICK(w.main(), w.ui, w.root() + QStringLiteral("nowhere/"), QStringLiteral("0"), 1234, count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Creating ePick File"));
}

TEST(EPickRecords, SplittingKeepsTheFieldsUpToTheLast)
{
    // The number is the index of the last field wanted, so 1 keeps fields 0 and 1. A field counts
    // only when a ~ ends it, which drops c from a~b~c. Empty fields keep their places.
    EXPECT_EQ(splitEPickRecord(QStringLiteral("a~b~c"), 9),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(splitEPickRecord(QStringLiteral("0~1~2~3~"), 1),
              (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(splitEPickRecord(QStringLiteral("~~x~"), 7),
              (QStringList{QString(), QString(), QStringLiteral("x")}));
}

TEST_F(EPickFixture, FilesOfTheOrderAreFoundByNameInAnyCase)
{
    // The files are empty, so the search has only the names to go by. The one for 001235 checks
    // that a neighbouring order is not picked up.
    for (const char* name : {"b.001234.20240115.1.rtn", "A.001234.20240115.1.RTN", "A.001235.20240115.1.RTN",
                             "0005USER1.R12__.0007.X.0005.001234.20240115.1.PND"})
        writeReturn(QString::fromLatin1(name), {});
    EXPECT_EQ(
        ePickOrderFiles(folder, 1234, QDate(2024, 1, 15), QStringLiteral("RTN")),
        (QStringList{QStringLiteral("A.001234.20240115.1.RTN"), QStringLiteral("b.001234.20240115.1.rtn")}));
    EXPECT_EQ(verifyEPickExisting(w.ui, folder, 1234, QDate(2024, 1, 15)), 99);
    EXPECT_EQ(verifyEPickExisting(w.ui, folder, 1236, QDate(2024, 1, 15)), 0);

    // Outside confirmation mode the first is offered; Cancel keeps it; in confirmation mode no question.
    w.ui.answer(Answer::Cancel);
    EXPECT_FALSE(verifyEPickReturn(w.ui, folder, 1234, QDate(2024, 1, 15), false));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Completed ePick file was found. OK to process ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Process RTN File"));
    // The count is still 1 from the question above, so confirmation mode has asked nothing.
    EXPECT_FALSE(verifyEPickReturn(w.ui, folder, 1234, QDate(2024, 1, 15), true));
    EXPECT_EQ(w.ui.messages().size(), 1u);
    w.ui.answer(Answer::Ok);
    EXPECT_EQ(verifyEPickReturn(w.ui, folder, 1234, QDate(2024, 1, 15), false),
              folder + QStringLiteral("A.001234.20240115.1.RTN"));

    verifyEPickExisting(w.ui, w.root() + QStringLiteral("nowhere/"), 1234, QDate(2024, 1, 15));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Verify Existing ePick File"));
}

struct EPickReturnFixture : EPickFixture {
    QString file = folder + kBase + QStringLiteral(".RTN");
    EPickReturnFixture()
    {
        fiveLines(false);
        writeReturn(kBase + QStringLiteral(".RTN"),
                    {QStringLiteral("1234~100~THE CORNER'S MARKET~1 MAIN ST~~~~R12~7~01/15/2024~"),
                     QStringLiteral("1234~1~~~1~~1001~ITEM 1001~~~~~1~~1~0~0~"),
                     QStringLiteral("1234~2~~~2~~1002~ITEM 1002~~~~~3~~3~0~0~"),
                     QStringLiteral("1234~3~2~~3~~4021~CANDY BAR 1.5OZ~~~~~2~~1~0~0~"),
                     QStringLiteral("TTL01~7~2~3~6~093015~094500~~"),
                     QStringLiteral("1234~9~~~2~~5055~GUM~~~~~1~~1~0~0~"),
                     QStringLiteral("1234~5~~~2~~1005~ITEM 1005~~~~~4~~4~0~0~"),
                     QStringLiteral("TTL02~8~1~1~1~235500~000500~~")});
        // The worked order's five lines: line 4 does not come back.
        w.main().execute(QStringLiteral("DELETE FROM Order_Detail WHERE Line_Number = 6"));
        // No returned line ships 9, so a 9 found afterwards means that the quantity was not
        // written. Confirmed starts at -1 to show whether processing clears it on a line that does
        // not come back.
        w.main().execute(QStringLiteral("UPDATE Order_Detail SET Confirmed = -1, Quantity_Shipped = 9 "
                                        "WHERE Order_Number = 1234"));
    }
};

TEST_F(EPickReturnFixture, TheWorkedReturnGivesItsReportAndConfirmsTheOrder)
{
    const auto report = processEPickReturn(*w.session, file, 1234);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("Order: 1234  Customer: 100 THE CORNER'S MARKET"), QString(),
                           QStringLiteral("Line 3 4021 CANDY BAR 1.5OZ Order=2 Ship=1"),
                           QStringLiteral("Line 9 Not Found. 5055 GUM"),
                           QStringLiteral("Total Exceptions= 1"), QStringLiteral("Total Overrides= 0"),
                           QStringLiteral("*LINE DESCREPANCY*  Order Lines= 5 Processed Lines= 4"), QString(),
                           QStringLiteral("Processing Complete.")}));
    for (const auto& [lineNo, confirmed, shipped] : std::initializer_list<std::tuple<int, int, double>>{
             {1, -1, 1.0}, {2, -1, 3.0}, {3, -1, 1.0}, {4, 0, 9.0}, {5, -1, 4.0}}) {
        EXPECT_EQ(lineValue(lineNo, "Confirmed").toInt(), confirmed) << lineNo;
        EXPECT_EQ(lineValue(lineNo, "Quantity_Shipped").toDouble(), shipped) << lineNo;
    }
    EXPECT_EQ(headerConfirmed(), -1);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(EPickReturnFixture, AFailureAfterTheThirdLineLeavesOrderAndFileAsTheyWere)
{
    test::failWrites(w.main(), QStringLiteral("Order_Detail"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Line_Number = 5 AND NEW.Quantity_Shipped = 4"));
    EXPECT_FALSE(processEPickReturn(*w.session, file, 1234));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("ePick Processing"));
    // Confirmed is back at -1 on all lines, so the clearing is undone along with the quantities;
    // both belong to one transaction.
    for (int lineNo = 1; lineNo <= 5; ++lineNo) {
        EXPECT_EQ(lineValue(lineNo, "Confirmed").toInt(), -1) << lineNo;
        EXPECT_EQ(lineValue(lineNo, "Quantity_Shipped").toDouble(), 9.0) << lineNo;
    }
    EXPECT_EQ(headerConfirmed(), 0);
    EXPECT_TRUE(QFile::exists(file));
}

// The return file goes after the confirmation only while its name still leads to the file processed:
// the e-pick folder exchanged for a link out, or another file put at its name, is left; after a stop
// between the commit and the removal the next open removes it.
TEST(EPickReturns, TheFileProcessedGoesAfterTheConfirmationAndNothingElse)
{
    // Google Test leaves TestBody abstract, so an empty one is needed to create the fixture by
    // hand. Each moment needs a world of its own, because a run confirms the order and may use up
    // the file. The setup sits in constructors, so it works without a call to SetUp.
    struct Fresh : EPickReturnFixture {
        void TestBody() override {}
    };
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        SCOPED_TRACE(test::beforeRemovalName(moment));
        Fresh f;
        test::RemovalMoment at(moment, f.file, f.w.root() + QStringLiteral("outside/"));
        at.run([&] { EXPECT_TRUE(processEPickReturn(*f.w.session, f.file, 1234)); });
        EXPECT_EQ(f.headerConfirmed(), -1); // confirmed whatever came after
        at.expectOnlyTheFileReadGone([&] { db::Database::open(f.w.mainDbPath()); });
    }
}

// The log and the file's deletion go with the order's confirmation: the log a stop or a full disk kept
// out goes in at the next open with the file's deletion, and nothing is ever logged twice.
TEST_F(EPickReturnFixture, TheLogAndTheFilesDeletionFollowTheConfirmationOnce)
{
    if (w.main().onServer()) GTEST_SKIP() << "on a server the log is written in the confirmation's transaction";
    w.session->settings.ePickLogReturns = true;
    const QString logPath = w.dataFolder() + ePickLogFileName();
    data::createSideDatabase(data::SideDatabase{ePickLogFileName(), {ePickOrdersTableDef()}, true}, logPath);
    const auto logged = [&] {
        return db::Database::open(logPath)->scalar(QStringLiteral("SELECT COUNT(*) FROM ePick_Orders")).toInt();
    };
    // The seam fails only writes aimed at the log, so the confirmation in the main database still
    // commits. It stays in force until an empty one replaces it.
    db::setOutboxSeam([](const QString& target) {
        if (target.endsWith(ePickLogFileName())) throw Error(err::DiskFull, QStringLiteral("Disk full."));
    });
    ASSERT_TRUE(processEPickReturn(*w.session, file, 1234));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Write ePick LOG Entry"));
    EXPECT_EQ(headerConfirmed(), -1);
    EXPECT_EQ(logged(), 0);
    EXPECT_TRUE(QFile::exists(file)); // deleted once its log is in
    // Processed again meanwhile: the order again, but no second log while the first waits.
    ASSERT_TRUE(processEPickReturn(*w.session, file, 1234));
    // The seam has to be lifted before the restart. w.main() is then called for its effect:
    // opening the main database carries out the work that waits.
    db::setOutboxSeam({});
    w.restart();
    w.main();
    // One row for each of the two TTL records, not 4, although the return was processed twice.
    EXPECT_EQ(logged(), 2);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(EPickReturnFixture, TheLogTakesOneRowPerSectionAndItsFailureKeepsTheOrder)
{
    w.session->settings.ePickLogReturns = true;
    // Without the log database the failure is told and the order stays confirmed.
    ASSERT_TRUE(processEPickReturn(*w.session, file, 1234));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Write ePick LOG Entry"));
    EXPECT_EQ(headerConfirmed(), -1);
    // With no log database at all the file is still deleted, whereas a log that exists but cannot
    // be written yet holds the deletion back.
    EXPECT_FALSE(QFile::exists(file));

    const QString logPath = w.dataFolder() + ePickLogFileName();
    data::createSideDatabase(data::SideDatabase{ePickLogFileName(), {ePickOrdersTableDef()}, true}, logPath);
    // This call has an empty first section, which is skipped. In the next one section 02 has no
    // start time: that failure is told, and the row of section 01 is kept. So each call leaves one
    // row.
    processEPickLog(*w.session, 1234,
                    {{}, splitEPickRecord(QStringLiteral("TTL02~8~1~1~1~235500~000500~~"), 7)});
    processEPickLog(*w.session, 1234,
                    {splitEPickRecord(QStringLiteral("TTL01~7~2~3~6~093015~094500~~"), 7),
                     splitEPickRecord(QStringLiteral("TTL02~8~1~1~1~~000500~~"), 7)});
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Write ePick LOG Entry"));
    const auto log = db::Database::open(logPath);
    const auto rows =
        log->rows(QStringLiteral("SELECT Section, User_Number, Lines, Start_Time, totalMinutes, "
                                 "C_Name FROM ePick_Orders ORDER BY totalMinutes"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Section")).toString(), QStringLiteral("02"));
    EXPECT_EQ(rows[0].value(QStringLiteral("totalMinutes")).toDouble(), 10.0);
    EXPECT_EQ(rows[0].value(QStringLiteral("C_Name")).toString(), QStringLiteral("THE CORNER'S MARKET"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Section")).toString(), QStringLiteral("01"));
    EXPECT_EQ(rows[1].value(QStringLiteral("totalMinutes")).toDouble(), 14.75);
    EXPECT_EQ(rows[1].value(QStringLiteral("User_Number")).toInt(), 7);
    EXPECT_EQ(rows[1].value(QStringLiteral("Start_Time")).toString(), QStringLiteral("09:30:15"));
}

TEST(EPickLogTimes, MinutesAcrossMidnightCountTheNextDay)
{
    // From 09:30:15 to 09:45:00 is 14 minutes 45 seconds, or 14.75. An end before the start
    // belongs to the next day: 5 minutes up to midnight and 5 after it give 10.
    EXPECT_EQ(ePickMinutes(ePickTime(QStringLiteral("093015")), ePickTime(QStringLiteral("094500"))), 14.75);
    EXPECT_EQ(ePickMinutes(ePickTime(QStringLiteral("235500")), ePickTime(QStringLiteral("000500"))), 10.0);
    // An empty or non-numeric time throws instead of passing as midnight, which would put a wrong
    // duration into the log.
    EXPECT_THROW(ePickTime(QString()), Error);
    EXPECT_THROW(ePickTime(QStringLiteral("99xx00")), Error);
}

} // namespace
} // namespace kx::picking
