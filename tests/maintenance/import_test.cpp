/*
 * Checks the imports of text files, from the reading of single fields up to the window that starts
 * them. The usual test places a file, queues the answer, runs a layout, and compares the stock or
 * the sales rows, the message boxes and whether the file is still there. The answer has to be
 * queued before run, because the question comes up inside it. A refused import shows in tables
 * that are unchanged. Two tests break an import off, one around the removal of the file and one in
 * the middle of the writing.
 */
#include "import_fixture.h"
#include "maintenance/import_fields.h"
#include "maintenance/ui/ImportUST.h"
#include "db/db.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx::maintenance
{
namespace
{

TEST(ImportFields, ReadTheirTextsOrSayWhy)
{
    // A minus at the end or in the middle makes the whole number negative and is dropped from the
    // digits, so 12-34 reads as -1234. A text that gives no number, the empty one included, has
    // the value 0 and a warning.
    const struct {
        const char* text;
        double value;
        bool warned;
    } numbers[] = {{"12.50-", -12.5, false}, {"12-34", -1234, false}, {" 100- ", -100, false},
                   {"-7", -7, false},        {"3.25", 3.25, false},   {"", 0, true},
                   {"abc", 0, true}};
    for (const auto& c : numbers) {
        const auto r = MyDbl(QString::fromLatin1(c.text), QStringLiteral("item 5"));
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.warning.has_value(), c.warned) << c.text;
    }
    // The second argument is the reference that the warning repeats, so that a user can find the
    // record.
    EXPECT_EQ(*MyDbl(QStringLiteral("abc"), QStringLiteral("item 5")).warning,
              QStringLiteral("Invalid Data: abc Reference: item 5 - Set to 0"));
    EXPECT_TRUE(MyDbl({}, {}).warning->startsWith(QStringLiteral("Invalid Data: ")));

    // Just the single letter Y in either case counts as yes. Blanks are not trimmed, so a Y after
    // a blank is a no.
    for (const auto& [text, yes] : std::vector<std::pair<const char*, bool>>{
             {"Y", true}, {"y", true}, {" Y", false}, {"Yes", false}, {"N", false}, {"", false}})
        EXPECT_EQ(MyBool(QString::fromLatin1(text)), yes) << text;

    // The day is passed in, so the fallback for a bad date can be compared exactly. The text is
    // month, day and two-digit year, and the year falls in the 2000s: 123199 is the last day of
    // 2099, not of 1999. Month 13 does not exist, so 133105 gives today and a warning that names
    // the item.
    const QDate today(2026, 12, 20);
    EXPECT_EQ(myDate(QStringLiteral("013105"), QStringLiteral("7"), today).value, QDate(2005, 1, 31));
    EXPECT_EQ(myDate(QStringLiteral("123199"), QStringLiteral("7"), today).value, QDate(2099, 12, 31));
    const auto bad = myDate(QStringLiteral("133105"), QStringLiteral("1234"), today);
    EXPECT_EQ(bad.value, today);
    EXPECT_EQ(*bad.warning, QStringLiteral("Invalid Date: 133105 Item # 1234 Set to Today's Date"));

    // The start counts from 1 and the length may run past the end, so 2 and 5 on ABC give BC. A
    // start beyond the text gives an empty one, and blanks are kept.
    EXPECT_EQ(GetData(QStringLiteral("ABC"), 2, 5), QStringLiteral("BC"));
    EXPECT_EQ(GetData(QStringLiteral("ABC"), 5, 5), QString());
    EXPECT_EQ(GetData(QStringLiteral(" 12 "), 1, 3), QStringLiteral(" 12"));
}

TEST_F(ImportTest, TheOnHandFileReplacesEveryItemsStock)
{
    // The item is in columns 1 to 6, filled with zeros or blanks, and the count in the 10 columns
    // after it. The name is in capitals to show that the layout finds its file whatever the case.
    place(QStringLiteral("PMINV.TXT"), "001234      12.5\r\n     1         3\r\n000077         1\r\n");
    w.ui.answer(Answer::Yes);
    run("Inventory: (pminv.txt)");
    EXPECT_EQ(stock(1234), std::make_pair(12.5, 12.5));
    EXPECT_EQ(stock(1), std::make_pair(3.0, 3.0));
    EXPECT_EQ(stock(2).first, 0); // not in the file
    // Item 77 is not in the shop, so it is listed and left out of the total, which is 12.5 + 3 =
    // 15.5.
    EXPECT_EQ(messages.lines(), (QStringList{QStringLiteral("Processing occurring ..."),
                                             QStringLiteral("SKU number  77  was not found. Process will "
                                                            "continue for other items.")}));
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("The import was successful.  15.5 total on-hand units updated"));
    EXPECT_EQ(w.ui.transcript().back().title, QStringLiteral("Import Successful"));
    EXPECT_FALSE(there(QStringLiteral("pminv.txt")));
}

// A stock file of more items than one statement sets: each item named takes its own count, the later
// line of one named twice winning, and every other item's stock is zeroed (empty or not), its quarterly
// count too when the layout says so.
TEST_F(ImportTest, AStockFileOfManyItemsSetsEachNamedItemAndZeroesTheRest)
{
    constexpr int kItems = 1500;
    const struct {
        const char* entry;
        const char* file;
        bool zeroesQuarterly;
        // quantityAt counts from 0. In pminv.txt the count follows the item at once, while in
        // wcsceb.dat 15 blanks lie between them and the count takes columns 23 to 32.
        int itemWidth, quantityAt; // the item right-justified (zero-filled) in the first columns
    } layouts[] = {{"Inventory: (pminv.txt)", "pminv.txt", false, 6, 6},
                   {"Inventory: Drennan (wcsceb.dat)", "wcsceb.dat", true, 7, 22}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.file);
        db::Database& db = w.main();
        db.execute(QStringLiteral("DELETE FROM Inventory"));
        std::vector<QVariantList> items;
        // The starting counts mix nulls with numbers, so that a zeroing which skipped empty stock
        // would be seen. Item 3 has no on-hand count, item 4 no quarterly count, and item 12
        // neither.
        for (int i = 1; i <= kItems; ++i)
            items.push_back({i, QStringLiteral("ITEM %1").arg(i),
                             i % 3 == 0 ? QVariant() : QVariant(i % 3 * 7),
                             i % 4 == 0 ? QVariant() : QVariant(40)});
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_Quarterly")},
                      items);
        QByteArray file;
        const auto line = [&](int item, int quantity) {
            const QByteArray number = QByteArray::number(item).rightJustified(l.itemWidth, '0');
            file += number + QByteArray(l.quantityAt - l.itemWidth, ' ') +
                    QByteArray::number(quantity).rightJustified(10, ' ') + "\r\n";
        };
        // The loop below names item 1 again with 1 % 50 = 1, so a stock of 99 at the end would
        // mean that the earlier line had won.
        line(1, 99); // named again at the end
        // The odd items are named and the even ones left out. An odd number modulo 50 is never 0,
        // so a count that was set cannot be mistaken for one that was zeroed.
        for (int i = 1; i <= kItems; i += 2)
            line(i, i % 50);
        place(QString::fromLatin1(l.file), file);
        w.ui.answer(Answer::Yes);
        run(l.entry);
        int wrong = 0;
        for (const db::Row& r :
             db.rows(QStringLiteral("SELECT Item_Number, Inventory_Onhand, Inventory_Quarterly "
                                    "FROM Inventory"))) {
            const int i = r.value(QStringLiteral("Item_Number")).toInt();
            const QVariant onhand = r.value(QStringLiteral("Inventory_Onhand"));
            const QVariant quarterly = r.value(QStringLiteral("Inventory_Quarterly"));
            const bool named = i % 2 == 1;
            // An item that is not named keeps its quarterly count in the pminv.txt layout, so item
            // 2 stays at 40 and item 4 stays null. In the wcsceb.dat layout both become 0.
            const QVariant expectQuarterly = named               ? QVariant(i % 50)
                                             : l.zeroesQuarterly ? QVariant(0)
                                             : i % 4 == 0        ? QVariant()
                                                                 : QVariant(40);
            if (onhand.isNull() || onhand.toDouble() != (named ? i % 50 : 0) ||
                quarterly.isNull() != expectQuarterly.isNull() ||
                quarterly.toDouble() != expectQuarterly.toDouble())
                ADD_FAILURE() << i << ": " << onhand.toString().toStdString() << " "
                              << quarterly.toString().toStdString() << " (" << ++wrong << ")";
            // Stops after eleven wrong items, so that a general failure does not print all 1500.
            if (wrong > 10) break;
        }
        EXPECT_EQ(w.ui.transcript().back().title, QStringLiteral("Import Successful"));
    }
}

TEST_F(ImportTest, AnOnHandLineThatIsNoNumberRefusesTheFileWithNothingChanged)
{
    // The first line is a good one. Both warnings come from the empty second line, which this
    // layout does not skip, and they keep the good line from being applied too.
    place(QStringLiteral("pminv.txt"), "001234      12.5\r\n\r\n");
    run("Inventory: (pminv.txt)");
    EXPECT_EQ(w.ui.transcript().back().title, QStringLiteral("Data Import Warnings: 2"));
    EXPECT_EQ(stock(1234), std::make_pair(30.0, 40.0));
    EXPECT_TRUE(there(QStringLiteral("pminv.txt")));
    EXPECT_TRUE(messages.printable());
}

TEST_F(ImportTest, VarrowSalesAreWrittenOnceDatedByTheWeek)
{
    // The fields are customer, one that is not used here, item and quantity. The empty line is
    // passed over, the customer ZZZZ is booked as 999999, and the # line ends the reading, so the
    // 100 for customer 8 after it is not imported. That leaves two records and 5 + 2.5 = 7.5.
    const QByteArray file = "7,x,1,5\r\n\r\nZZZZ,x,2,2.5\r\n#\r\n8,x,1,100\r\n";
    place(QStringLiteral("rawdata.dat"), file);
    w.ui.answer(Answer::Yes);
    run("Sales: (rawdata.dat)");
    ASSERT_GE(w.ui.transcript().size(), 2u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Data Verified ... OK to process ?\r\n\r\nDate: 12/19/2026"));
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import"));
    EXPECT_EQ(w.ui.transcript()[1].title, QStringLiteral("Data Import Complete"));
    EXPECT_EQ(w.ui.transcript()[1].text,
              QStringLiteral("Processing complete.\r\n\r\nTotal line items: 2\r\nTotal Quantity Sold: 7.5"));
    EXPECT_EQ(tracked(), 2);
    // The lines carry no date, so the record takes the fixture's week. The one quantity of the
    // line fills both the ordered and the shipped column.
    EXPECT_EQ(tracked(QStringLiteral("C_Number = 999999 AND Item_Number = 2 AND Quantity_Shipped = 2.5 AND "
                                     "Quantity_Ordered = 2.5 AND Invoice_Number = 0 AND Price = 0 AND "
                                     "Promo_Number = 0 AND Invoice_Date = '2026-12-19'")),
              1);
    EXPECT_FALSE(there(QStringLiteral("rawdata.dat")));
    EXPECT_FALSE(messages.visible());

    // The same file once more is refused, and stays.
    w.ui.clear();
    // The same bytes come back under a name in capitals and are still recognised. The name alone
    // does not decide: the next test imports a file of this name several times with other
    // contents.
    place(QStringLiteral("RAWDATA.DAT"), file);
    run("Sales: (rawdata.dat)");
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("File Already Imported"));
    EXPECT_TRUE(w.ui.transcript()[0].text.startsWith(QStringLiteral("File 'RAWDATA.DAT' was imported on ")));
    EXPECT_EQ(tracked(), 2);
    EXPECT_TRUE(there(QStringLiteral("rawdata.dat")));
}

// The file imported goes after the commit only while its name still leads to the file read: the import
// folder exchanged for a link out, or another file put at its name, is left; after a stop between the
// commit and the removal the next open removes it.
TEST_F(ImportTest, TheFileImportedGoesAfterTheCommitAndNothingElse)
{
    // The round number is also the quantity in the file, which makes each file's bytes new.
    // Without that the second round would be refused as already imported.
    int round = 0;
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        SCOPED_TRACE(test::beforeRemovalName(moment));
        // A round can leave a link in place of the folder. It is removed at the end of that round,
        // with the trailing slash cleaned off the path so that the link itself goes, and a real
        // folder is made again here.
        QDir().mkpath(folder());
        // Each round's file its own (a sales file is imported once).
        place(QStringLiteral("rawdata.dat"), QStringLiteral("7,x,1,%1\r\n").arg(++round).toLatin1());
        test::RemovalMoment at(moment, folder() + QStringLiteral("rawdata.dat"),
                               w.root() + QStringLiteral("outside/"));
        w.ui.answer(Answer::Yes);
        // The import has to run inside at.run, which brings about the round's event before the
        // file is removed.
        at.run([&] { run("Sales: (rawdata.dat)"); });
        // Each round writes one record and none is deleted, so the count equals the round.
        EXPECT_EQ(tracked(), round); // imported whatever came after
        // The callback opens the database again, since a removal that was cut short is made up for
        // at the next open.
        at.expectOnlyTheFileReadGone([&] { db::Database::open(w.mainDbPath()); });
        // The next round's import folder is a folder again.
        if (moment == test::BeforeRemoval::FolderLinkedOut) QFile::remove(QDir::cleanPath(folder()));
        w.ui.clear();
    }
}

TEST_F(ImportTest, AVarrowCustomerNotFoundForbidsTheFile)
{
    // One customer is a number that the shop does not have and the other is no number at all. Both
    // forbid the file, unlike ZZZZ above.
    for (const char* customer : {"55", "ABC"}) {
        w.ui.clear();
        // The second line is valid by itself. That nothing is tracked shows that one unknown
        // customer holds back the whole file.
        place(QStringLiteral("rawdata.dat"), QByteArray(customer) + ",x,1,5\r\n7,x,1,5\r\n");
        run("Sales: (rawdata.dat)");
        ASSERT_EQ(w.ui.transcript().size(), 1u) << customer;
        EXPECT_EQ(w.ui.transcript()[0].text,
                  QStringLiteral("Data Cannot Be Processed\r\nCustomer(s) not found or invalid date(s)"));
        EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import Warnings: 1"));
        EXPECT_EQ(w.ui.transcript()[0].icon, Icon::Critical);
        EXPECT_TRUE(messages.lines().contains(QStringLiteral("ERROR: Customer %1 not found").arg(customer)));
        EXPECT_TRUE(messages.printable());
        EXPECT_EQ(tracked(), 0);
        EXPECT_TRUE(there(QStringLiteral("rawdata.dat")));
    }
}

TEST_F(ImportTest, VarrowWarningsAnsweredYesWriteTheOtherRecordsAndListTheRest)
{
    // Just the first line is written. Item 555 is unknown, Q is no number and lots is no quantity,
    // which makes the three warnings. The third line has an empty quantity and gives neither a
    // warning nor a record.
    place(QStringLiteral("rawdata.dat"), "7,x,1,5\r\n7,x,555,1\r\n7,x,2,\r\n7,x,Q,1\r\n8,x,2,lots\r\n");
    w.ui.answer(Answer::Yes);
    run("Sales: (rawdata.dat)");
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import Warnings: 3"));
    EXPECT_EQ(tracked(), 1);
    EXPECT_EQ(messages.lines(),
              (QStringList{QStringLiteral("Processing occurring ..."), QStringLiteral("Warning: Item Number 555 not found "),
                           QStringLiteral("Warning: Non-numeric Item Number: Q"),
                           QStringLiteral("Warning: Non-numeric qty will be set to zero  Item: 2  Qty: lots")}));
    EXPECT_TRUE(w.ui.transcript()[1].text.endsWith(QStringLiteral("Problems listed in the window: 3")));
    // An unknown item is told in the list alone, so a long file does not stop at a box for each
    // one.
    for (const auto& m : w.ui.transcript())
        EXPECT_NE(m.title, QStringLiteral("ITEM NOT FOUND"));
}

TEST_F(ImportTest, VarrowStockAddsUpEachItemsCounts)
{
    // Item 1 stands on two lines, and its counts are added to 12 where the pminv.txt layout would
    // keep the last. The count abc is taken as 0, and item 2, which is not named, is set to 0 as
    // well.
    place(QStringLiteral("invent.dat"), "1,5\r\n1,7\r\n\r\n1234,abc\r\n");
    w.ui.answer(Answer::Yes);
    run("Inventory: (invent.dat)");
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import Warnings: 1"));
    EXPECT_TRUE(messages.lines().contains(
        QStringLiteral("Warning: Non-numeric qty will be set to zero  Item: 1234  Qty: abc")));
    EXPECT_EQ(stock(1), std::make_pair(12.0, 12.0));
    EXPECT_EQ(stock(1234), std::make_pair(0.0, 0.0));
    EXPECT_EQ(stock(2), std::make_pair(0.0, 0.0));
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("The import was successful.  12 total on-hand units updated"));
    EXPECT_FALSE(there(QStringLiteral("invent.dat")));
}

TEST_F(ImportTest, EllsgateMatchesCustomersByTermsAndItemsByUpcNumber)
{
    // The first UPC has leading zeros and still finds item 1 with 12345. The code ab12 finds
    // customer 7, whose terms are AB12, so case does not matter. The code #0002 is booked to
    // customer 8, whose terms are 100.
    place(QStringLiteral("PMXFER.TXT"), ellsgate(QStringLiteral("0000012345"), QStringLiteral("#0002"),
                                                 QStringLiteral("3"), QStringLiteral("12/14/26")) +
                                            ellsgate(QStringLiteral("22345"), QStringLiteral("ab12"),
                                                     QStringLiteral("1.5"), QStringLiteral("12/15/26")));
    w.ui.answer(Answer::Yes);
    run("Sales: (pmxfer.txt)");
    // This question names no date, unlike the one for rawdata.dat, because each line brings its
    // own.
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Data Verified ... OK to process ?"));
    EXPECT_EQ(tracked(QStringLiteral("C_Number = 8 AND Item_Number = 1 AND Invoice_Date = '2026-12-14'")), 1);
    EXPECT_EQ(tracked(QStringLiteral("C_Number = 7 AND Item_Number = 2 AND Quantity_Shipped = 1.5")), 1);
    EXPECT_EQ(w.ui.transcript()[1].text,
              QStringLiteral("Processing complete.\r\n\r\nTotal line items: 2\r\nTotal Quantity Sold: 4.5"));
    EXPECT_FALSE(there(QStringLiteral("pmxfer.txt")));
}

TEST_F(ImportTest, AnEmptyEllsgateLineIsADateError)
{
    // The line in the middle is empty. The rawdata.dat layout skips such a line, but here it is
    // read as a record with no customer and no date, and the two good lines around it are refused
    // with it.
    place(QStringLiteral("pmxfer.txt"), ellsgate(QStringLiteral("12345"), QStringLiteral("100"), QStringLiteral("3"),
                                                 QStringLiteral("12/14/26")) +
                                            "\r\n" +
                                            ellsgate(QStringLiteral("12345"), QStringLiteral("100"), QStringLiteral("3"),
                                                     QStringLiteral("12/14/26")));
    run("Sales: (pmxfer.txt)");
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import Warnings: 2")); // customer and date
    EXPECT_TRUE(messages.lines().contains(QStringLiteral("Warning: Invalid Date  Item:   Qty:  Date: ")));
    EXPECT_EQ(tracked(), 0);
}

TEST_F(ImportTest, AMissingFileIsSaid)
{
    run("Sales: (pmxfer.txt)");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("File Not Found | File 'pmxfer.txt' not found in folder: ") + folder()});
}

// A link round a loop under a layout's file name is told as the link that leads nowhere, not as a
// file that is not there.
TEST_F(ImportTest, ALinkLoopUnderTheFileNameIsToldAsALinkThatLeadsNowhere)
{
    const struct {
        const char* entry;
        const char* file;
    } layouts[] = {{"Sales: (rawdata.dat)", "rawdata.dat"},          {"Inventory: (invent.dat)", "invent.dat"},
                   {"Sales: (pmxfer.txt)", "pmxfer.txt"},            {"Inventory: (pminv.txt)", "pminv.txt"},
                   {"Inventory: Drennan (wcsceb.dat)", "wcsceb.dat"}, {"Inventory: Oakhurl (item.csv)", "item.csv"}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.file);
        const QString path = folder() + QLatin1String(l.file), other = folder() + QStringLiteral("other.lnk");
        // The two links lead to each other, so following either never reaches a file. A plain test
        // for existence would call the file absent, which is the answer this test rules out.
        ASSERT_TRUE(QFile::link(other, path));
        ASSERT_TRUE(QFile::link(path, other));
        w.ui.clear();
        run(l.entry);
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Data Import | ") + QLatin1String(l.file) +
                                       QStringLiteral(" is not a file: it is a link that leads nowhere. Nothing was "
                                                      "imported.")});
        // Both links are removed, since the next round uses the name other.lnk again.
        QFile::remove(path);
        QFile::remove(other);
    }
}

TEST_F(ImportTest, SeedingAddsOnlyTheMissingHistoryAndPricingRows)
{
    db::Database& db = w.main();
    db.execute(QStringLiteral("DELETE FROM Inventory_History"));
    db.execute(QStringLiteral("DELETE FROM Cust_Sales_History"));
    db.execute(QStringLiteral("DELETE FROM Cust_Pricing"));
    // These two rows are there before the seeding, with values of their own. They must neither be
    // counted as added nor be overwritten.
    db.insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), 1}, {QStringLiteral("Week01"), 9}});
    db.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 7}, {QStringLiteral("Price_Class"), 3},
                                               {QStringLiteral("Price_Level"), 4}});
    // The customers are counted rather than assumed. Each one needs 12 history rows and 99 pricing
    // rows, and one pricing row exists already. Of the three items, item 1 has its history, which
    // leaves 2 to add.
    const int customers = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt();
    const SeededRows first = seedHistoryRows(db);
    EXPECT_EQ(first.itemHistory, 2);
    EXPECT_EQ(first.customerHistory, 12 * customers);
    EXPECT_EQ(first.customerPricing, 99 * customers - 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Week01 FROM Inventory_History WHERE Item_Number = 1")).toInt(), 9);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Price_Level FROM Cust_Pricing WHERE C_Number = 7 AND Price_Class = 3"))
                  .toInt(),
              4);
    // A second run finds each row present and adds none, so seeding can be repeated at will.
    const SeededRows again = seedHistoryRows(db);
    EXPECT_EQ(again.itemHistory + again.customerHistory + again.customerPricing, 0);
}

// A process pass killed halfway: nothing of it is saved, and the file stays.
TEST_F(ImportTest, APassKilledHalfwayLeavesEverythingAsBefore)
{
    QByteArray sales, stockFile, pminv, pmxfer;
    for (int i = 0; i < 40; ++i) {
        sales += "7,x,1," + QByteArray::number(i + 1) + "\r\n";
        // Odd rounds add to item 1 and even rounds to item 2, so the stock pass has more than one
        // item to write.
        stockFile += (i % 2 ? "1," : "2,") + QByteArray::number(i) + "\r\n";
        pmxfer += ellsgate(QStringLiteral("12345"), QStringLiteral("100"), QString::number(i + 1),
                           QStringLiteral("12/14/26"));
    }
    // Each item once a line, so the pass has several rows to write.
    for (int i : {1, 2, 1234})
        pminv += QString::number(i).rightJustified(6, QLatin1Char('0')).toLatin1() + "         4\r\n";
    const struct {
        const char* entry;
        const char* file;
        QByteArray bytes;
    } cases[] = {{"Sales: (rawdata.dat)", "rawdata.dat", sales},
                 {"Inventory: (invent.dat)", "invent.dat", stockFile},
                 {"Sales: (pmxfer.txt)", "pmxfer.txt", pmxfer},
                 {"Inventory: (pminv.txt)", "pminv.txt", pminv}};
    // The import runs in another process on the same data folder, so this one gives up its
    // database first. tracked() and stock() open it again through w.main(), which is why it is
    // closed once more at the end of each round.
    w.session->closeMainDb();
    for (const auto& c : cases) {
        place(QString::fromLatin1(c.file), c.bytes);
        QProcess killed;
        killed.start(test::helperProgram(), {QStringLiteral("import-ust-halfway"), w.dataFolder(),
                                             QString::fromLatin1(c.entry), QStringLiteral("2026-12-19"),
                                             QStringLiteral("2")});
        // The helper prints halfway when it is in the middle of the pass. Waiting for that line
        // makes sure that the kill neither comes before the writing starts nor after it ends.
        ASSERT_TRUE(killed.waitForReadyRead(30000)) << c.entry;
        ASSERT_EQ(killed.readLine().trimmed(), QByteArray("halfway")) << c.entry;
        killed.kill();
        killed.waitForFinished();
        // These reads open the database that the killed process left behind, so they see what was
        // really saved and not what it had pending.
        EXPECT_EQ(tracked(), 0) << c.entry;
        for (int i : {1, 2, 1234})
            EXPECT_EQ(stock(i), std::make_pair(30.0, 40.0)) << c.entry << " item " << i;
        EXPECT_TRUE(there(QString::fromLatin1(c.file))) << c.entry;
        w.session->closeMainDb();
    }
}

TEST_F(ImportTest, TheWindowChecksTheWeekBeforeASalesFileAndShowsTheList)
{
    ImportUST window(*w.session);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import Data From ASCII files"));
    EXPECT_EQ(window.importPath(), folder());
    QStringList entries;
    for (int i = 0; i < window.Combo1->count(); ++i)
        entries << window.Combo1->itemText(i);
    // The order matters as well as the texts, since the window is driven by the index below: 0 is
    // the rawdata.dat sales entry and 1 the invent.dat stock entry.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Sales: (rawdata.dat)"), QStringLiteral("Inventory: (invent.dat)"),
                                    QStringLiteral("Sales: (pmxfer.txt)"), QStringLiteral("Inventory: (pminv.txt)"),
                                    QStringLiteral("Sales: Quenby worksheet (*.xls)"),
                                    QStringLiteral("Inventory: Drennan (wcsceb.dat)"),
                                    QStringLiteral("Inventory: Oakhurl (item.csv)"),
                                    QStringLiteral("Inventory: Tarnwick (pminv.xls)"),
                                    QStringLiteral("Sales: Tarnwick worksheet (*.xls)")}));
    EXPECT_EQ(window.Combo1->currentIndex(), 0);
    EXPECT_EQ(window.Text2->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_FALSE(window.Frame3->isVisible());

    // Neither the month nor the day exists. No rawdata.dat has been placed, and the single box is
    // about the date, so the date is checked before the file is looked for.
    window.Text2->setText(QStringLiteral("13/45/2026"));
    window.Command_Inv->click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("INVALID ENTRY | Invalid Week Ending Date")});

    // The stock entry needs no date.
    w.ui.clear();
    // The bad date is still in Text2, and the stock import runs all the same. Item 77 is unknown,
    // which gives the one warning that brings up the list.
    place(QStringLiteral("invent.dat"), "1,5\r\n77,1\r\n");
    window.Combo1->setCurrentIndex(1);
    window.Command_Inv->click();
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import Warnings: 1"));
    EXPECT_TRUE(window.Frame3->isVisible());
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_EQ(window.Text1->toPlainText(),
              QStringLiteral("Processing occurring ...\nWarning: Item Number 77 not found Inv: 1"));
    test::saveShot(window, QStringLiteral("ImportUST"));
    // Closing the list also disables Command1 again, so the two go together.
    window.Command2->click();
    EXPECT_FALSE(window.Frame3->isVisible());
    EXPECT_FALSE(window.Command1->isEnabled());
    // The file would have set item 1 to 5, so 30 shows that nothing was written.
    EXPECT_EQ(stock(1).first, 30); // answered No
}

} // namespace
} // namespace kx::maintenance
