/*
 * Runs the data patches 842 to 930 against a test world and checks both the log they write and the
 * schema and rows they leave. A test usually strips the patches' work from the up-to-date database
 * with before(), stores rows as an older site would hold them, runs the patches through
 * test::PatchLines, and then compares log lines and reads the tables back. The third PatchLines
 * argument selects the auto run and the fourth the delivered-database run, whose skipped steps log
 * "(VEZED SKIP):OK"; with neither, the run is one by hand. Rows must go in before run() to count
 * as old rows, and after it to show the new defaults. The last test walks the first 26 patches in
 * one go and compares the whole schema with the current one.
 */
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

#include <QFile>

namespace kx {
namespace {

// Copies the patches out of the full list in the order of the numbers given, not in list order. A
// number without a patch adds nothing and raises no error, so a mistyped number leaves that
// patch's work in the database.
std::vector<data::Patch> listed(std::initializer_list<int> numbers)
{
    std::vector<data::Patch> out;
    // The whole name is compared, so 90 matches "PATCH 90" and not "PATCH 900".
    for (int n : numbers)
        for (const data::Patch& p : data::patchList())
            if (p.name == QStringLiteral("PATCH %1").arg(n)) out.push_back(p);
    return out;
}

// The world's database as it was before these patches.
void before(test::TestWorld& w, std::initializer_list<int> numbers)
{
    data::takeAwayWhatPatchesMake(w.main(), listed(numbers));
}

// One string, so that a failed expectation can print the whole log and show which step went
// differently.
QString dump(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// The SQL is read as Latin-1 and the first value of the result is taken as a number, which suits
// the COUNT(*) queries here.
int count(db::Database& db, const char* sql)
{
    return db.scalar(QString::fromLatin1(sql)).toInt();
}

// The result part of a log line for a row refused as a duplicate in a run by hand. It follows the
// "PATCH n:LABEL:" part, so tests join it to that prefix.
const QString kAgain = QStringLiteral("3022 OK - CONTINUE NEXT ELEMENT");

// The skipped steps still count as OK and the patch still reaches its COMPLETE line, so the log
// alone looks like a success. The two counts at the end show that no rows were written.
TEST(Patches842And843, TheDeliveredDatabaseGetsNoLedgerOrReportRows)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(w, {842, 843});
    // Emptied so that the count of 0 below speaks for the patch alone and does not depend on
    // ledger rows the world brings along.
    db.execute(QStringLiteral("DELETE FROM GL_Summary"));
    test::PatchLines r(w, data::patchList(), true, true);
    r.run({QStringLiteral("PATCH 842"), QStringLiteral("PATCH 843")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << dump(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 842:ADD GL RECORDS (VEZED SKIP):OK"))) << dump(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 843:ADD BG REPORT NAMES (VEZED SKIP):OK")));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 843:COMPLETE:")));
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM GL_Summary"), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Buyers_Guide_Definitions"), 0);
}

// The first run fills the tables under auto run, the second meets its own rows by hand. The
// refused rows must not count as unexpected errors, and the row counts must stay at 12 and 2.
TEST(Patches842And843, RunAgainByHandTheRowsAreRefusedAtTheFirstAndTheUpdatesSkipped)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(w, {842, 843});
    // Both codes have to be free before the first run. With either still there the insert would be
    // refused as a duplicate, which is what the second run below is meant to show.
    db.execute(QStringLiteral("DELETE FROM GL_Summary WHERE GL_Code IN (9000094, 9000095)"));
    test::PatchLines first(w, data::patchList(), true);
    first.run({QStringLiteral("PATCH 842"), QStringLiteral("PATCH 843")});
    EXPECT_EQ(first.state.unexpectedErrors, 0) << dump(first.lines).toStdString();
    QStringList guide;
    // Each row becomes "description/report", so one list comparison checks that the pairs belong
    // together and not merely that both columns hold the right values.
    for (const db::Row& row : db.rows(QStringLiteral("SELECT BG_Description, BG_ReportName FROM Buyers_Guide_Definitions")))
        guide << row.value(QStringLiteral("BG_Description")).toString() + QLatin1Char('/') + row.value(QStringLiteral("BG_ReportName")).toString();
    guide.sort();
    QStringList expected{QStringLiteral("Buyers Guide/buy_gide.rpt")};
    // The number is padded to two digits in the description but not in the report name: 3 gives
    // "Buyers Guide (03)/buy_gide3.rpt" and 11 gives "Buyers Guide (11)/buy_gide11.rpt". With the
    // unnumbered guide that makes 12 rows.
    for (int n = 1; n <= 11; ++n) expected << QStringLiteral("Buyers Guide (%1)/buy_gide%2.rpt").arg(n, 2, 10, QLatin1Char('0')).arg(n);
    // The query has no ORDER BY, so both lists are sorted before they are compared position by
    // position.
    expected.sort();
    EXPECT_EQ(guide, expected);
    // The report name is a new one, so the refusal comes from the description: the table takes
    // "Buyers Guide (07)" once.
    EXPECT_THROW(db.insert(QStringLiteral("Buyers_Guide_Definitions"),
                           db::Row{{QStringLiteral("BG_Description"), QStringLiteral("Buyers Guide (07)")},
                                   {QStringLiteral("BG_ReportName"), QStringLiteral("x.rpt")}}),
                 Error);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM GL_Summary WHERE GL_Group1 = 16 AND GL_Code IN (9000094, 9000095)"), 2);

    // Run by hand, a refused row ends its own element and the patch goes on to the next, so both
    // patches get as far as logging their refusals.
    test::PatchLines again(w, data::patchList());
    again.run({QStringLiteral("PATCH 842"), QStringLiteral("PATCH 843")});
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 842:ADD GL RECORDS:") + kAgain)) << dump(again.lines).toStdString();
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 843:ADD BG REPORT NAMES:") + kAgain));
    // The steps that fill new fields carry UPDT in their label. The fields are there already on
    // this run, so no such line may appear and stored values are left as they are.
    EXPECT_TRUE(again.lines.filter(QStringLiteral("UPDT:")).isEmpty()) << dump(again.lines).toStdString();
    EXPECT_EQ(again.state.unexpectedErrors, 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Buyers_Guide_Definitions"), 12);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM GL_Summary WHERE GL_Code IN (9000094, 9000095)"), 2);
}

// The patch adds twelve numbered fields one after another and stops at the first that exists. With
// Purchases07 there beforehand, 01 to 06 are added, 07 clashes with 3191, and 08 to 12 are not
// reached.
TEST(Patch843, TotalsFromAPartlyPatchedTableEndAtTheFirstThereAndAreNotFilled)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(w, {843});
    {
        // The braces end the transaction's life before the patch starts, so the committed field is
        // plain existing schema by then.
        db::Transaction tx(db);
        db::addFieldChecked(db, QStringLiteral("PO_Header_Updated"), db::FieldDef{QStringLiteral("Purchases07"), db::FieldType::Currency, 0, 0});
        tx.commit();
    }
    // Gives the update step a row it could fill, had it run.
    db.insert(QStringLiteral("PO_Header_Updated"), db::Row{{QStringLiteral("PO_Number"), 77}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 843")});
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 843:PO_UPDATED:3191 OK - CONTINUE NEXT ELEMENT"))) << dump(r.lines).toStdString();
    EXPECT_TRUE(r.lines.filter(QStringLiteral("PO_UPDATED UPDT")).isEmpty());
    // Present means added by the patch (up to 6) or by the test (7). For n = 7 the name is
    // "Purchases07" and is expected, for n = 8 it is "Purchases08" and is not.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(db::fieldNamed(db, QStringLiteral("PO_Header_Updated"), QStringLiteral("Purchases%1").arg(n, 2, 10, QLatin1Char('0'))).has_value(),
                  n <= 7)
            << n;
}

// Invoice 501 is stored before the patch and 502 after it. The same four fields must read null on
// the first and 0 on the second: the patch gives them a default but does not fill old tracking
// rows. The old order line, by contrast, must read 0.
TEST(Patch844, PostedLinesKeepNoOtherTobaccoValuesNewOnesZero)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(w, {844});
    db.insert(QStringLiteral("Item_Tracking"), db::Row{{QStringLiteral("Invoice_Number"), 501}, {QStringLiteral("Item_Number"), 1001}});
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1}});
    test::PatchLines r(w, data::patchList(), true);
    r.run({QStringLiteral("PATCH 844")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << dump(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 844:COMPLETE:")));
    // Names none of the OTP fields, so what they hold afterwards comes from the defaults the patch
    // gave them.
    db.insert(QStringLiteral("Item_Tracking"), db::Row{{QStringLiteral("Invoice_Number"), 502}, {QStringLiteral("Item_Number"), 1001}});
    for (const char* f : {"OTP_Level", "OTP_State_Code", "OTP_County_Code", "OTP_City_Code"}) {
        const QString name = QString::fromLatin1(f);
        // Null has to be asked for with isNull, because toInt() turns a null into 0 and would hide
        // the difference this test is about. The row is used without a check, so invoice 501 must
        // exist.
        EXPECT_TRUE(db.first(QStringLiteral("SELECT %1 FROM Item_Tracking WHERE Invoice_Number = 501").arg(name))->isNull(name)) << f;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM Item_Tracking WHERE Invoice_Number = 502").arg(name)), QVariant(0).toInt()) << f;
    }
    const auto line = db.first(QStringLiteral("SELECT Confirmed, OTP_Amount_City FROM Order_Detail WHERE Order_Number = 5"));
    EXPECT_EQ(line->value(QStringLiteral("Confirmed")).toInt(), 0);
    EXPECT_EQ(line->value(QStringLiteral("OTP_Amount_City")).toDouble(), 0.0);
}

// Runs the patch on two sets of orders, one with direct-ship orders and one without, each in its
// own world so that the marks of one cannot show up in the other.
TEST(Patch900, DirectShipMarksExactlyTheLinesOfDirectShipOrdersAndTheFillerIsEverywhere)
{
    const QString filler = QStringLiteral(
        "XXXXXXXXXX22222222223333333333444444444455555555556666666666777777777788888888889999999999000000000011111111112222222222"
        "333333333344444444445555555555666666666677777777778888888888999999999900000000001111111111222222222233333333334444444444"
        "XXXXXXXXXX");
    // Twelve tens, twelve tens and one more make 250 characters. Checked before use, since a slip
    // in the long literal would otherwise show up as a patch failure in the counts below.
    ASSERT_EQ(filler.size(), 250);
    const struct {
        std::vector<int> types; // of orders 1, 2, ...; order 99 has lines and no header
        // Orders are numbered from 1 by position, so types {0, 3, 1, 2, 3} put type 3 at orders 2
        // and 5, the ones expected to be marked. In the second set no order has type 3; the update
        // then touches no line and must still log OK.
        std::vector<int> marked;
    } cases[] = {{{0, 3, 1, 2, 3}, {2, 5}}, {{0, 1, 2}, {}}};
    for (const auto& c : cases) {
        test::TestWorld w;
        db::Database& db = w.main();
        before(w, {900});
        // One filler already holds a value, to show that the patch overwrites it along with the
        // unfilled ones.
        db.insert(QStringLiteral("PO_Header"), db::Row{{QStringLiteral("PO_Number"), 4001}, {QStringLiteral("filler3"), QStringLiteral("old")}});
        // Order 99 gets lines but no header. Its lines find no order type to go by, and must come
        // out unmarked and not null.
        std::vector<int> orders{99};
        for (size_t i = 0; i < c.types.size(); ++i) {
            const int order = int(i) + 1;
            orders.push_back(order);
            db.insert(QStringLiteral("Order_Header"), db::Row{{QStringLiteral("Order_Number"), order}, {QStringLiteral("Order_Type"), c.types[i]}});
        }
        // Two lines for each order. With the first set that is 12 lines for orders 99 and 1 to 5.
        for (int order : orders)
            for (int line = 1; line <= 2; ++line)
                db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), order}, {QStringLiteral("Line_Number"), line}});
        test::PatchLines r(w, data::patchList(), true);
        r.run({QStringLiteral("PATCH 900")});
        EXPECT_EQ(r.state.unexpectedErrors, 0) << dump(r.lines).toStdString();
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 900:ORDER DETAIL UPDT:OK")));
        EXPECT_EQ(r.state.patchVersion, QStringLiteral("9.0"));
        std::vector<int> marked;
        // DISTINCT folds the two lines of an order into one entry, and the ORDER BY matches the
        // ascending order in which the cases list their numbers.
        for (const db::Row& row : db.rows(QStringLiteral("SELECT DISTINCT Order_Number FROM Order_Detail WHERE DirectShip <> 0 ORDER BY Order_Number")))
            marked.push_back(row.value(QStringLiteral("Order_Number")).toInt());
        EXPECT_EQ(marked, c.marked);
        // Unmarked lines must hold a real value. This covers order 99 too, which an update joined
        // to the headers would pass over.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Order_Detail WHERE DirectShip IS NULL"), 0);
        db.insert(QStringLiteral("PO_Header"), db::Row{{QStringLiteral("PO_Number"), 4002}});
        // Two rows have to match for each of the five fields: 4001 was there before and is filled
        // by the update, 4002 is added afterwards and gets the text as default.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(count(db, qPrintable(QStringLiteral("SELECT COUNT(*) FROM PO_Header WHERE filler%1 = '%2'").arg(n).arg(filler))), 2) << n;
    }
}

// Order 1 has type 3, so its line would be marked in the other kind of run. Its staying unmarked
// therefore comes from the skipped step and not from a lack of matching orders.
TEST(Patch900, OnTheDeliveredDatabaseTheLinesAreNotMarked)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(w, {900});
    db.insert(QStringLiteral("Order_Header"), db::Row{{QStringLiteral("Order_Number"), 1}, {QStringLiteral("Order_Type"), 3}});
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 1}, {QStringLiteral("Line_Number"), 1}});
    test::PatchLines r(w, data::patchList(), true, true);
    r.run({QStringLiteral("PATCH 900")});
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 900:ORDER DETAIL UPDT (VEZED SKIP):OK"))) << dump(r.lines).toStdString();
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Order_Detail WHERE DirectShip <> 0"), 0);
}

// The indexes 903 makes, which the world's tables have already.
void before903(test::TestWorld& w)
{
    db::Database& db = w.main();
    before(w, {903});
    db::Transaction tx(db);
    // An index is dropped only when it is found, so the helper also works on a database where more
    // has already been taken away.
    for (const auto& [table, index] : {std::pair{"Class_Of_Trade", "Trade_Code"}, {"AR_Details", "P_Number"}, {"AR_Details", "Applied_To_Invoice"}})
        if (db::indexNamed(db, QString::fromLatin1(table), QString::fromLatin1(index)))
            db::dropIndexChecked(db, QString::fromLatin1(table), QString::fromLatin1(index));
    // The table is looked up first because PatchRoad930 calls this helper after stripping the work
    // of 26 patches. The ledger row has to go, or the patch's own insert of 9000096 would meet it.
    if (db::tableNamed(db, QStringLiteral("GL_Summary"))) db.execute(QStringLiteral("DELETE FROM GL_Summary WHERE GL_Code = 9000096"));
    tx.commit();
}

// The old line keeps the 0 it was stored with while a line added later starts confirmed, so the
// patch changes the default without touching stored lines.
TEST(Patch903, NewLinesStartConfirmedAndThePendingTableHoldsAnItemOnce)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before903(w);
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1}, {QStringLiteral("Confirmed"), 0}});
    test::PatchLines r(w, data::patchList(), true);
    r.run({QStringLiteral("PATCH 903")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << dump(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 903:GL CASH INVOICE ACCT - Add 9000096:OK")));
    EXPECT_EQ(r.state.patchVersion, QStringLiteral("9.1"));
    // Leaves Confirmed out on purpose, so that the new default decides it. The check below asks
    // for "not 0" and does not depend on how a true value is stored.
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 2}});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Confirmed FROM Order_Detail WHERE Line_Number = 1")).toInt(), 0);
    EXPECT_NE(db.scalar(QStringLiteral("SELECT Confirmed FROM Order_Detail WHERE Line_Number = 2")).toInt(), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM GL_Summary WHERE GL_Code = 9000096 AND GL_Group1 = 14 "
                        "AND GL_Description = 'CASH INVOICES / BANK DEPOSIT'"), 1);
    // The first insert must go through and the second must be refused, which shows that
    // Item_Number is unique in this table.
    db.insert(QStringLiteral("Inventory_Pending"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    EXPECT_THROW(db.insert(QStringLiteral("Inventory_Pending"), db::Row{{QStringLiteral("Item_Number"), 1001}}), Error);
}

// OffInvoice_Amount is put in by hand so that the element's first column clashes. The patch then
// gives up the whole element, which is why P1, P6 and Taxes are all expected to be absent.
TEST(Patch903, APriceListWithItsFirstColumnGetsNoneAndTheDeliveredDatabaseNoLedgerRow)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before903(w);
    {
        db::Transaction tx(db);
        db::addFieldChecked(db, QStringLiteral("CPLIST"), db::FieldDef{QStringLiteral("OffInvoice_Amount"), db::FieldType::Currency, 0, 0});
        tx.commit();
    }
    test::PatchLines r(w, data::patchList(), true, true);
    r.run({QStringLiteral("PATCH 903")});
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 903:CPLIST (Add P1 - P6):3191 OK - CONTINUE NEXT PATCH"))) << dump(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 903:GL CASH INVOICE ACCT (VEZED SKIP):OK")));
    for (const char* f : {"P1", "P6", "Taxes"}) EXPECT_FALSE(db::fieldNamed(db, QStringLiteral("CPLIST"), QString::fromLatin1(f))) << f;
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM GL_Summary WHERE GL_Code = 9000096"), 0);
}

// The world is already up to date and nothing is stripped, so the customer fields clash with 3191
// in both rounds. What differs is the force flag: without it the update step is left out, with it
// the step runs and blanks the identifiers.
TEST(Patch920, StoreIdentifiersAreKeptWhenRunAgainAndBlankedWhenForced)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db.insert(QStringLiteral("Customer"), db::Row{{QStringLiteral("C_Number"), 9001}, {QStringLiteral("C_StoreID"), QStringLiteral("0042")},
                                                  {QStringLiteral("C_StoreIDQ"), QStringLiteral("92")}});
    // Both rounds share one world and one customer, so the unforced round has to come first. After
    // the forced one there would be no identifier left to keep.
    const struct {
        bool force;
        const char* id;
    } cases[] = {{false, "0042"}, {true, ""}};
    for (const auto& c : cases) {
        test::PatchLines r(w, data::patchList());
        // The flag belongs to this run's state and must be set before run().
        r.state.forceUpdate = c.force;
        r.run({QStringLiteral("PATCH 920")});
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 920:CUSTOMER:3191 OK - CONTINUE NEXT ELEMENT"))) << dump(r.lines).toStdString();
        EXPECT_EQ(r.lines.contains(QStringLiteral("PATCH 920:CUSTOMER UPDT:OK")), c.force);
        const auto row = db.first(QStringLiteral("SELECT C_StoreID, C_StoreIDQ FROM Customer WHERE C_Number = 9001"));
        EXPECT_EQ(row->value(QStringLiteral("C_StoreID")).toString(), QString::fromLatin1(c.id));
        EXPECT_EQ(row->value(QStringLiteral("C_StoreIDQ")).toString().isEmpty(), c.force);
    }
}

// The bytes are a plain marker and no database, which will do for steps that only look for a file
// or rename it. The ASSERT leaves this helper alone and not the calling test, though the test is
// still marked as failed. The file is closed when the function returns, so it is complete before a
// patch runs.
void writeFile(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("shipped copy");
}

// A bills database whose bills have no special GL account yet.
void makeBills(test::TestWorld& w)
{
    // A database of its own next to the world's main one. It is closed when this function returns,
    // after the transaction, which is declared later and so ends first; the patch then finds a
    // closed file to open.
    const std::unique_ptr<db::Database> bills = db::Database::create(w.dataFolder() + QStringLiteral("qb_bills.mdb"));
    db::Transaction tx(*bills);
    bills->createTable(db::TableDef{QStringLiteral("QB_Invoices"),
                                    {db::FieldDef{QStringLiteral("QB_Reference"), db::FieldType::Long, 0, {}},
                                     db::FieldDef{QStringLiteral("PO_Number"), db::FieldType::Long, 0, {}}},
                                    {}});
    tx.commit();
}

// Three states of the folder: only the shipped copy, both files, and neither. In the first the
// copy is renamed into place and so disappears; in the second it stays beside the existing file;
// in the third there is nothing to rename.
TEST(Patch930, TheSideDatabasesArePutInPlaceOnlyWhereTheyAreMissing)
{
    const struct {
        bool bills, shippedBills;
        QString billsStep, copyStep;
        bool shippedStays;
    } cases[] = {
        {false, true, QStringLiteral("QB_BILLS.MDB (FILE NOT FOUND) - CONTINUE NEXT PATCH"), QStringLiteral("QB_BILLS.MDB ADDED - CONTINUE NEXT PATCH"), false},
        {true, true, QStringLiteral("OK"), QStringLiteral("Existing QB_BILLS.MDB OK - CONTINUE NEXT PATCH"), true},
        {false, false, QStringLiteral("QB_BILLS.MDB (FILE NOT FOUND) - CONTINUE NEXT PATCH"), QStringLiteral("No QB_BILLS_UPDT.MDB TO RENAME - CONTINUE NEXT PATCH"), false},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        before(w, {930});
        if (c.bills) makeBills(w);
        if (c.shippedBills) writeFile(w.dataFolder() + QStringLiteral("qb_bills_updt.mdb"));
        writeFile(w.dataFolder() + QStringLiteral("invhistory_updt.mdb"));
        test::PatchLines r(w, data::patchList(), true);
        r.run({QStringLiteral("PATCH 930")});
        EXPECT_EQ(r.state.unexpectedErrors, 0) << dump(r.lines).toStdString();
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 930:QB BILLS:") + c.billsStep)) << dump(r.lines).toStdString();
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 930:COPY/RENAME QB_BILLS.MDB:") + c.copyStep));
        // The world has the other two side databases: the shipped copy stays beside the one there.
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 930:COPY/RENAME INVHISTORY.MDB:Existing INVHISTORY.MDB OK - CONTINUE NEXT PATCH")));
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 930:COPY/RENAME AR_ARCHIVE.MDB:Existing AR_ARCHIVE.MDB OK - CONTINUE NEXT PATCH")));
        // The patch counts as done in all three cases. A missing side database is reported in the
        // log but neither raises an unexpected error nor holds back the version.
        EXPECT_EQ(r.state.patchVersion, QStringLiteral("9.3"));
        EXPECT_EQ(QFile::exists(w.dataFolder() + QStringLiteral("qb_bills_updt.mdb")), c.shippedStays);
        EXPECT_TRUE(QFile::exists(w.dataFolder() + QStringLiteral("invhistory_updt.mdb")));
        // Opened only where makeBills() made a real database. In the first case the file put in
        // place holds just the marker text of writeFile().
        if (c.bills) {
            const std::unique_ptr<db::Database> bills = db::Database::open(w.dataFolder() + QStringLiteral("qb_bills.mdb"));
            EXPECT_TRUE(db::fieldNamed(*bills, QStringLiteral("QB_Invoices"), QStringLiteral("Special_GL_Account")));
            EXPECT_TRUE(db::fieldNamed(*bills, QStringLiteral("QB_Invoices"), QStringLiteral("Special_GL_Amount")));
        }
    }
}

// The shipped copy is there and the target is missing, the very state in which the other kind of
// run renames it. Here all four folder steps are skipped, so both files must be as they were.
TEST(Patch930, TheDeliveredDatabaseLeavesTheFolderAndAdjustmentsNeedAReference)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(w, {930});
    writeFile(w.dataFolder() + QStringLiteral("qb_bills_updt.mdb"));
    db.insert(QStringLiteral("Item_Tracking"), db::Row{{QStringLiteral("Invoice_Number"), 501}, {QStringLiteral("Item_Number"), 1001}});
    test::PatchLines r(w, data::patchList(), true, true);
    r.run({QStringLiteral("PATCH 930")});
    for (const char* label : {"QB BILLS", "COPY/RENAME QB_BILLS.MDB", "COPY/RENAME INVHISTORY.MDB", "COPY/RENAME AR_ARCHIVE.MDB"})
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 930:%1 (VEZED SKIP):OK").arg(QString::fromLatin1(label)))) << dump(r.lines).toStdString();
    EXPECT_TRUE(QFile::exists(w.dataFolder() + QStringLiteral("qb_bills_updt.mdb")));
    EXPECT_FALSE(QFile::exists(w.dataFolder() + QStringLiteral("qb_bills.mdb")));
    EXPECT_TRUE(db.first(QStringLiteral("SELECT Sales_Cat FROM Item_Tracking WHERE Invoice_Number = 501"))->isNull(QStringLiteral("Sales_Cat")));
    EXPECT_THROW(db.insert(QStringLiteral("ADJ_Definitions"), db::Row{{QStringLiteral("AR_Ref"), QString(QLatin1String(""))}}), Error);
    // The first NSF must be accepted, so that the refusal on the next line can come only from the
    // repeat.
    db.insert(QStringLiteral("ADJ_Definitions"), db::Row{{QStringLiteral("AR_Ref"), QStringLiteral("NSF")}});
    EXPECT_THROW(db.insert(QStringLiteral("ADJ_Definitions"), db::Row{{QStringLiteral("AR_Ref"), QStringLiteral("NSF")}}), Error);
}

// Every table's fields and indexes, one line each.
QStringList schemaLines(db::Database& db)
{
    // A field reads "table.field type size default", so "Order_Detail.Confirmed 9 0 -1" is type 9,
    // size 0, default -1; without a default the line ends in a space. An index reads "table index
    // name (fields) unique", with 1 for unique. A change in any of these gives a different line.
    QStringList out;
    for (const QString& t : db.tables()) {
        if (t.startsWith(QLatin1String("Schema_"))) continue;
        for (const db::FieldDef& f : db.fields(t))
            out << QStringLiteral("%1.%2 %3 %4 %5").arg(t, f.name).arg(int(f.type)).arg(f.size).arg(f.defaultValue.toString());
        for (const db::IndexDef& ix : db.indexes(t))
            if (!ix.name.endsWith(QLatin1String("_pkey")))
                out << QStringLiteral("%1 index %2 (%3) %4").arg(t, ix.name, ix.fields.join(QLatin1Char(','))).arg(ix.unique);
    }
    // Makes the result independent of the order in which tables and fields are listed. Expected
    // lists compared with it must follow the same case-insensitive order.
    out.sort(Qt::CaseInsensitive);
    return out;
}

TEST(PatchRoad930, TheOldLayoutPatchedThrough930IsThisVersionsSaveWhatLaterPatchesChange)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // Has to be taken before anything is stripped: this is the layout the patched database is
    // measured against.
    const QStringList current = schemaLines(db);
    // The count is fixed, so a patch added earlier in the list would shift the end. The assertion
    // on the last name catches that before the wrong patches are run.
    const std::vector<data::Patch> carried(data::patchList().begin(), data::patchList().begin() + 26); // to 930
    ASSERT_EQ(carried.back().name, QStringLiteral("PATCH 930"));
    data::takeAwayWhatPatchesMake(db, carried);
    before903(w);
    test::PatchLines r(w, carried, true);
    // One at a time in list order, since a later patch may build on what an earlier one made.
    for (const data::Patch& p : carried) r.runner.runPatch(p.name);
    EXPECT_EQ(r.state.unexpectedErrors, 0) << dump(r.lines).toStdString();
    EXPECT_EQ(r.state.patchVersion, QStringLiteral("9.3"));
    // Whole lines are compared, so a changed field shows up twice: Order_Detail.Confirmed is
    // missing with default 0 and extra with default -1.
    QStringList missing;
    QStringList extra;
    const QStringList patched = schemaLines(db);
    for (const QString& l : current)
        if (!patched.contains(l)) missing << l;
    for (const QString& l : patched)
        if (!current.contains(l)) extra << l;
    // What later patches add or change, and what this version's tables hold otherwise.
    EXPECT_EQ(missing, (QStringList{QStringLiteral("Buyers_Guide_Definitions.BG_ID 10 0 "), QStringLiteral("EDI810_Settings.AllowCredits 9 0 0"),
                                    QStringLiteral("Equip_CustomerSummary index PrimaryKey (Workstation,C_Number) 1"),
                                    QStringLiteral("Equip_CustomerSummary.Workstation 4 0 0"),
                                    QStringLiteral("Equipment index PrimaryKey (Equipment_ID) 1"), QStringLiteral("Equipment.Equipment_ID 10 0 "),
                                    QStringLiteral("Equipment.Status 0 1 "), QStringLiteral("Inventory_SpecialsX.SpecialX_ID 10 0 "),
                                    QStringLiteral("Inventory_UPC_Alias index UPC_Number (UPC_Number) 1"),
                                    QStringLiteral("Inventory_UPC_Alias.Priority 4 0 0"),
                                    QStringLiteral("Invoices_Changed.Reference_Code 3 0 0"),
                                    QStringLiteral("LASTAPPLIED_TEMP index C_Number_P_Number (C_Number,P_Number) 1"),
                                    QStringLiteral("LASTAPPLIED_TEMP.C_Number 4 0 0"), QStringLiteral("Order_Detail.Confirmed 9 0 0")}))
        << missing.join(QLatin1Char('\n')).toStdString();
    // The patches' own work tables, which this version's tables do not list, and the rest.
    QStringList extraTables;
    QStringList extraLines;
    for (const QString& l : extra) {
        // Cuts at the first space and then at the first dot, which works for both kinds of line:
        // "Order_Detail.Confirmed 9 0 -1" gives Order_Detail, and "LASTAPPLIED_TEMP index P_Number
        // (P_Number) 1" gives LASTAPPLIED_TEMP.
        const QString table = l.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), 0, 0);
        // Lines of these four tables are reduced to the table's name, listed once, so their fields
        // need not be spelled out. Lines of any other table are kept whole and must match exactly.
        if (QStringList{QStringLiteral("AR_MonthEnd"), QStringLiteral("CG6"), QStringLiteral("Equip_CustomerSummary"), QStringLiteral("Cust_Order")}.contains(table)) {
            if (!extraTables.contains(table)) extraTables << table;
        } else {
            extraLines << l;
        }
    }
    EXPECT_EQ(extraTables, (QStringList{QStringLiteral("AR_MonthEnd"), QStringLiteral("Cust_Order")}));
    // Among them the applied-payments work table's indexes of that version and the order lines'
    // confirmation as patch 903 gives it, which a later patch changes.
    EXPECT_EQ(extraLines, (QStringList{QStringLiteral("LASTAPPLIED_TEMP index Invoice_Number (Invoice_Number) 1"),
                                       QStringLiteral("LASTAPPLIED_TEMP index P_Number (P_Number) 1"),
                                       QStringLiteral("Order_Detail.Confirmed 9 0 -1")}))
        << extraLines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace kx
