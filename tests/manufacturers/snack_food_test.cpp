/*
 * Checks the customer and sales files of the KG, FL and MM programs, first through runSnackFood
 * and its two halves, then through the windows. SnackWeek seeds customers, items and a week of
 * sales, and a request picks the layout, the program code and the dates. A run asks about the
 * week, fills FLItemTracking with rows under a run ID, writes one or two files from them and hands
 * a summary to a callback. The question's answer must be queued before the run starts.
 * Table-driven cases build a fresh SnackWeek each, so neither files nor rows carry over.
 */
#include "common/dialog_test.h"
#include "common/ui/pmLast.h"
#include "common/ui/window_registry.h"
#include "manufacturers/snack_food.h"
#include "manufacturers/tracking_run.h"
#include "manufacturers/ui/Tracking.h"
#include "manufacturers/ui/Tracking_Razezezu.h"
#include "manufacturers/ui/Tracking_Razezezu_TOB.h"
#include "db/db.h"
#include "support/file_bytes.h"
#include "tob_world.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx::manufacturers
{
namespace
{

using common::click;
using common::onDialog;
using common::pmLast;
using test::columns;
using test::TobWorld;

// The week runs from Sunday to Saturday. These dates and the creation date are constants, so the
// comparison with the golden files does not depend on the day the tests run.
const QDate kSnackEnd{2004, 1, 10};
const QDate kSnackStart{2004, 1, 4};
const QDate kSnackOpened{2004, 1, 12};

// The name is appended to the macro's text as it stands, so that text has to end with a path
// separator.
QByteArray snackGolden(const char* name)
{
    return kx::test::fileBytes(QStringLiteral(KX_MANUFACTURERS_GOLDEN) + QLatin1String(name));
}

// Two customers, three Kellogg items and their week (Sunday 01/04/2004 to Saturday 01/10/2004), with
// lines of another program, of a customer not on file and of the days around the week.
struct SnackWeek : TobWorld {
    SnackWeek()
    {
        program("KG", "Kellogg", "12");
        program("FL", "Frito Lay", "345");
        program("MM", "M&M Mars", "ABC");
        customer(567, "Corner Market",
                 {{QStringLiteral("C_Address"), QStringLiteral("12 Main St")},
                  {QStringLiteral("C_CoName"), QStringLiteral("J. Smith")},
                  {QStringLiteral("C_City"), QStringLiteral("Albany")},
                  {QStringLiteral("C_State"), QStringLiteral("NY")},
                  {QStringLiteral("C_Zip"), QStringLiteral("12345-6789")},
                  {QStringLiteral("C_Phone"), QStringLiteral("555-123-4567")},
                  {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")}});
        // This customer holds the awkward values: a ZIP of four digits, a phone with letters, a
        // long city and a class of trade that is no number.
        customer(1002, "Lakeside Deli",
                 {{QStringLiteral("C_Address"), QStringLiteral("4 Shore Rd")},
                  {QStringLiteral("C_City"), QStringLiteral("Schenectady Heights Townsendvl")},
                  {QStringLiteral("C_State"), QStringLiteral("NY")},
                  {QStringLiteral("C_Zip"), QStringLiteral("1234")},
                  {QStringLiteral("C_Phone"), QStringLiteral("555-CALL")},
                  {QStringLiteral("C_ClassOfTrade"), QStringLiteral("02B")}});
        item(20, "Corn Flakes", "KG",
             {{QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("AB12")},
              {QStringLiteral("Vendor_ItemNumber"), 4711},
              {QStringLiteral("Upc_Number"), QStringLiteral("038000001109")},
              {QStringLiteral("Pack"), 12},
              {QStringLiteral("Primary_Vendor"), 31}});
        item(21, "Pop Tarts", "KG",
             {{QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("7")},
              {QStringLiteral("Vendor_ItemNumber"), 88},
              {QStringLiteral("Item_Message"), QStringLiteral("+012345678905")},
              {QStringLiteral("Upc_Number"), QStringLiteral("123-45")},
              {QStringLiteral("Pack"), 6},
              {QStringLiteral("Primary_Vendor"), 31}});
        item(22, "Rice Krispies", "KG",
             {{QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("RK1")},
              {QStringLiteral("Vendor_ItemNumber"), 5},
              {QStringLiteral("Upc_Number"), QStringLiteral("0380-0001")}});
        // Item 40 belongs to another program and moveItemsTo() does not touch it, so its sale
        // shows whether a run keeps to the items of its own program.
        item(40, "Marlboro", "PM");
        // Five lines count for the KG program. Quantities go down to a whole number, so 0.5
        // becomes 0 and 2.5 becomes 2. The amounts are then 3.75, 2.00, -25.00, nothing and 2.00,
        // together -17.25. The first two lines share invoice 890.
        line(567, 20, 890, {2004, 1, 6}, 3, 1.25);
        line(567, 21, 890, {2004, 1, 6}, 5, 0.40, "U");
        line(1002, 20, 891, {2004, 1, 8}, -2, 12.50);
        line(1002, 22, 892, kSnackEnd, 0.5, 3.00);
        line(567, 22, 893, kSnackStart, 2.5, 1.00);
        line(567, 40, 894, {2004, 1, 7}, 1, 9.00);
        // January 3 and January 11 lie one day outside the week on either side, so a date range
        // that is off by one day changes the counts.
        line(567, 20, 880, {2004, 1, 3}, 1, 1.25);
        line(567, 20, 900, {2004, 1, 11}, 1, 1.25);
        line(999, 20, 895, {2004, 1, 7}, 1, 1.25);
    }
    void program(const char* code, const char* description, const char* id)
    {
        db().insert(QStringLiteral("Diskette_Programs"), {{QStringLiteral("Program_ID"), QString::fromLatin1(code)},
                                                          {QStringLiteral("Program_Desc"), QString::fromLatin1(description)},
                                                          {QStringLiteral("ID_Number"), QString::fromLatin1(id)}});
    }
    // Adds one sale. Without a code the Delivery_Code column is left out of the row and the
    // quantity counts as cases; with "U" it counts as units.
    void line(int customer, int item, int invoice, const QDate& date, double quantity, double price,
              const char* code = nullptr)
    {
        db::Row more{{QStringLiteral("Invoice_Number"), invoice}};
        if (code) more.set(QStringLiteral("Delivery_Code"), QString::fromLatin1(code));
        sale(customer, item, quantity, price, more, date);
    }
    // Hands the same three items, and with them their sales, to another program, so one set of
    // lines can serve all the layouts.
    void moveItemsTo(const char* code)
    {
        db().execute(QStringLiteral("UPDATE Inventory SET Project_Identifier = :p WHERE Item_Number IN (20, 21, 22)"),
                     {{QStringLiteral(":p"), QString::fromLatin1(code)}});
    }
    static SnackFoodRequest request(SnackFoodLayout layout, const char* code, const char* program)
    {
        SnackFoodRequest r;
        r.layout = layout;
        r.code = QString::fromLatin1(code);
        r.programText = QString::fromLatin1(program);
        r.startDate = kSnackStart;
        r.endDate = kSnackEnd;
        r.creationDate = kSnackOpened;
        return r;
    }
    // The whole run, the week's question answered OK.
    SnackFoodOutcome run(const SnackFoodRequest& r, Answer question = Answer::Ok)
    {
        // The answer is queued first because the question comes up inside runSnackFood. The
        // callback counts its calls, so a missing or a repeated summary fails any test that goes
        // through this method.
        w.ui.answer(question);
        int summaries = 0;
        const SnackFoodOutcome out = runSnackFood(*w.session, r, {}, [&](const SnackFoodOutcome&) { ++summaries; });
        // The summary comes after a written or failed file only.
        EXPECT_EQ(summaries, out.end == SnackFoodEnd::Written || out.end == SnackFoodEnd::Failed ? 1 : 0);
        return out;
    }
    QString data(const char* name) const { return w.dataFolder() + QLatin1String(name); }
    // Counts the work rows of all runs together, whatever their run ID.
    int rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM FLItemTracking")).toInt(); }
};

TEST(SnackFood, WritesEachLayoutByteForByte)
{
    // A null file2 marks the single-file layouts. The two older two-file layouts share one golden
    // customer file and differ in the sales file only.
    const struct {
        SnackFoodLayout layout;
        const char* code;
        bool unitsFlag;
        const char* file;
        const char* golden;
        const char* file2;
        const char* golden2;
    } cases[] = {
        {SnackFoodLayout::TwoFile, "KG", false, "20040110.KGC", "20040110.KGC", "20040110.KGS", "20040110.KGS"},
        {SnackFoodLayout::TwoFile, "FL", true, "20040110.FLC", "20040110.FLC", "20040110.FLS", "20040110.FLS"},
        {SnackFoodLayout::TwoFileOlder, "KG", false, "20040110.KGC", "Older_20040110.KGC", "20040110.KGS",
         "Older_20040110.KGS"},
        {SnackFoodLayout::TwoFileOldest, "KG", false, "20040110.KGC", "Older_20040110.KGC", "20040110.KGS",
         "Oldest_20040110.KGS"},
        {SnackFoodLayout::SingleFile, "MM", false, "20040110.MM", "20040110.MM", nullptr, nullptr},
        {SnackFoodLayout::SingleFileTyped, "MM", false, "20040110.MM", "Typed_20040110.MM", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        SnackWeek week;
        week.moveItemsTo(c.code);
        // The presence of this file in the data folder is what turns on units only. The outcome
        // must also report the flag as off in the cases that do not create it.
        if (c.unitsFlag) week.w.touch(QStringLiteral("mmunitsonly.txt"));
        const SnackFoodOutcome out = week.run(SnackWeek::request(c.layout, c.code, "Program"));
        ASSERT_EQ(out.end, SnackFoodEnd::Written);
        EXPECT_EQ(out.unitsOnly, c.unitsFlag);
        EXPECT_EQ(out.files.fileName, week.data(c.file));
        EXPECT_EQ(kx::test::fileBytes(week.data(c.file)), snackGolden(c.golden));
        if (c.file2) {
            EXPECT_EQ(out.files.fileName2, week.data(c.file2));
            // The short name covers both files by leaving off the last letter: 20040110.KGC and
            // 20040110.KGS give 20040110.KG.
            EXPECT_EQ(out.files.shortFileName, QString::fromLatin1(c.file).chopped(1));
            EXPECT_EQ(kx::test::fileBytes(week.data(c.file2)), snackGolden(c.golden2));
        } else {
            EXPECT_TRUE(out.files.fileName2.isEmpty());
        }
    }
}

TEST(SnackFood, QuestionAndSummaryOfTheTwoFilesAndTheSingleFile)
{
    SnackWeek week;
    const SnackFoodOutcome two = week.run(SnackWeek::request(SnackFoodLayout::TwoFile, "KG", "Kellogg"));
    const auto shown = week.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Date Range To Process"));
    // The supplier ID is stored as 12 and shown here with zeros up to ten digits; the ABC of the
    // single-file question below is shown as stored.
    EXPECT_EQ(shown[0].text, QStringLiteral("Processing  Kellogg  data for the week: \n\nSunday, January 4, 2004 thru "
                                            "Saturday, January 10, 2004\n\nSupplier ID: 0000000012\n"));
    EXPECT_EQ(two.summary.title, QStringLiteral("Kellogg data summary for:  \n\nSunday, January 4, 2004 thru "
                                                "Saturday, January 10, 2004"));
    // The entries of the array that are not listed stay empty. Five lines give only four records,
    // because the line of 0.5 cases comes down to 0 and is not written.
    const std::array<QString, 9> twoLines{" ", "Total Customers: 2", "Total Records: 4", "Total Dollars: -$17.25",
                                          " "};
    EXPECT_EQ(two.summary.lines, twoLines);

    week.moveItemsTo("MM");
    week.w.ui.clear();
    // The single file always takes the seven days that end on the ending date.
    SnackFoodRequest r = SnackWeek::request(SnackFoodLayout::SingleFile, "MM", "M&M Mars");
    // Starting on January 7 would lose the sales of the 4th and the 6th. The outcome has to report
    // the start moved back to the 4th, and the counts below include those sales.
    r.startDate = QDate(2004, 1, 7);
    const SnackFoodOutcome one = week.run(r);
    EXPECT_EQ(one.startDate, kSnackStart);
    EXPECT_TRUE(week.w.ui.messages()[0].text.endsWith(QStringLiteral("\n\nSupplier ID: ABC\n")));
    // The single file counts all five lines, including the one that comes down to 0 cases. The
    // cases are 3 - 2 + 0 + 2 = 3, the "U" line gives the 5 units, and invoices 890 to 893 make
    // four because two lines share the first.
    const std::array<QString, 9> oneLines{"Total Customers: 2", "Total Cases: 3", "Total Units: 5",
                                          "Total Invoices: 4", "Total Records: 5"};
    EXPECT_EQ(one.summary.lines, oneLines);
}

TEST(SnackFood, QuantitiesAmountsAndWhichLinesAreWritten)
{
    // One line each: the sales record's cases, units and amount, or no record.
    const struct {
        // The quantity goes down to the next whole number before it is multiplied by the price:
        // -0.5 becomes -1, so at 2.00 the amount is -2.00, and 0.285 becomes 0 and leaves no
        // record. A price of 0 still gives a record. Amounts are rounded to cents, so 1 at 0.285
        // gives 29.
        double quantity;
        double price;
        const char* code;
        // Null means that no sales record is expected; the units and the amount are then null as
        // well.
        const char* cases;
        const char* units;
        const char* amount;
        const char* total;
    } cases[] = {
        {3, 1.25, "U", "000000", "000003", "000000375", "00000000375"},
        {-2, 12.50, nullptr, "-00002", "000000", "-00002500", "-0000002500"},
        {-0.5, 2.00, nullptr, "-00001", "000000", "-00000200", "-0000000200"},
        {0.285, 1.00, nullptr, nullptr, nullptr, nullptr, "00000000000"},
        {1, 0.285, nullptr, "000001", "000000", "000000029", "00000000029"},
        {4, 0, nullptr, "000004", "000000", "000000000", "00000000000"},
        {0, 1.00, nullptr, nullptr, nullptr, nullptr, "00000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        SnackWeek week;
        // The fixture's own sales are removed, so the trailer's total comes from the case's line
        // alone.
        week.db().execute(QStringLiteral("DELETE FROM Item_Tracking"));
        week.line(567, 20, 1, kSnackEnd, c.quantity, c.price, c.code);
        const SnackFoodOutcome out = week.run(SnackWeek::request(SnackFoodLayout::TwoFile, "KG", "Kellogg"));
        ASSERT_EQ(out.end, SnackFoodEnd::Written);
        const QStringList sales = TobWorld::lines(out.files.fileName2);
        // The last line is the trailer, which is written even when there is no sales record. Its
        // columns 72 to 82 hold the total in cents, with the sign in the first of them.
        EXPECT_EQ(columns(sales.last(), 72, 82), QLatin1String(c.total));
        if (!c.cases) {
            EXPECT_EQ(sales.size(), 1); // the trailer alone
            EXPECT_EQ(columns(sales.last(), 63, 71), QStringLiteral("000000000"));
            continue;
        }
        ASSERT_EQ(sales.size(), 2);
        EXPECT_EQ(columns(sales[0], 125, 130), QLatin1String(c.cases));
        EXPECT_EQ(columns(sales[0], 131, 136), QLatin1String(c.units));
        EXPECT_EQ(columns(sales[0], 74, 82), QLatin1String(c.amount));
    }
}

TEST(SnackFood, CustomerFieldsKeepTheirColumns)
{
    // The ZIP and phone of the customer record, in both two-file layouts.
    const struct {
        const char* zip;
        const char* phone;
        // The field holds the first five characters of the ZIP, filled with blanks, and then 0000
        // in place of the stored extension: 12345-6789 gives 123450000, and 123 gives 123, two
        // blanks and 0000. A null ZIP gives nine blanks, without the zeros.
        const char* zipField;
        // Two dashes are taken out and shorter phones get zeros in front, so 5551234 becomes
        // 0005551234. A third dash stays: 1-555-123-45 becomes 1555123-45, which the older layout
        // writes as it is, while the newer one writes ten zeros for a phone that is not all
        // digits.
        const char* phoneField;
        // Null means that the phone does not fit the older layout and the run has to fail.
        const char* olderPhone;
    } cases[] = {
        {"12345-6789", "555-123-4567", "123450000", "5551234567", "5551234567"},
        {"123", "5551234", "123  0000", "0005551234", "0005551234"},
        {nullptr, "1-555-123-45", "         ", "0000000000", "1555123-45"},
        {"12345", "555 123 4567", "123450000", "0000000000", nullptr},
        {"", "555-CALL", "         ", "0000000000", "000555CALL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        for (const SnackFoodLayout layout : {SnackFoodLayout::TwoFile, SnackFoodLayout::TwoFileOlder}) {
            SnackWeek week;
            // A null zip is bound as an empty QVariant, which is how Qt represents SQL NULL.
            week.db().execute(QStringLiteral("UPDATE Customer SET C_Zip = :z, C_Phone = :p WHERE C_Number = 567"),
                              {{QStringLiteral(":z"), c.zip ? QVariant(QString::fromLatin1(c.zip)) : QVariant()},
                               {QStringLiteral(":p"), QString::fromLatin1(c.phone)}});
            const SnackFoodOutcome out = week.run(SnackWeek::request(layout, "KG", "Kellogg"));
            const bool older = layout == SnackFoodLayout::TwoFileOlder;
            if (older && !c.olderPhone) {
                // The older layout writes the phone as it stands: twelve characters do not fit, no file.
                EXPECT_EQ(out.end, SnackFoodEnd::Failed);
                EXPECT_FALSE(QFile::exists(week.data("20040110.KGC")));
                EXPECT_FALSE(QFile::exists(week.data("20040110.KGS")));
                continue;
            }
            ASSERT_EQ(out.end, SnackFoodEnd::Written);
            const QString cd = TobWorld::lines(out.files.fileName)[0];
            EXPECT_EQ(cd.size(), 170);
            EXPECT_EQ(columns(cd, 138, 146), QLatin1String(c.zipField));
            EXPECT_EQ(columns(cd, 147, 156), QLatin1String(older ? c.olderPhone : c.phoneField));
        }
    }
}

TEST(SnackFood, LongTextsAreCutAndReportedLongNumbersFailTheRunWithoutAFile)
{
    SnackWeek week;
    week.db().execute(QStringLiteral("UPDATE Customer SET C_Name = 'The Corner Market and Deli of Albany' "
                                     "WHERE C_Number = 567"));
    SnackFoodOutcome out = week.run(SnackWeek::request(SnackFoodLayout::TwoFile, "KG", "Kellogg"));
    ASSERT_EQ(out.end, SnackFoodEnd::Written);
    // The name has 30 columns, 21 to 50, so this name of 36 characters loses its last word and
    // keeps the blank before it. A text that is cut does not stop the run; the summary's free line
    // reports it with the customer and the field.
    EXPECT_EQ(columns(TobWorld::lines(out.files.fileName)[0], 21, 50), QStringLiteral("The Corner Market and Deli of "));
    EXPECT_TRUE(out.summary.freeLine.contains(
        QStringLiteral("Cut to their columns: Customer 567: C_Name \"The Corner Market and Deli of Albany\"")))
        << out.summary.freeLine.toStdString();

    // A line of a million cases, written once already: the run fails, both files of the week are gone
    // and no copy is offered.
    week.line(567, 20, 77, kSnackEnd, 1000000, 1.00);
    // Clearing the messages makes the second run's question number 0 and its error number 1. A
    // number is not cut the way a name is: 1000000 needs seven digits and the cases field has six
    // columns, so the run ends with an error.
    week.w.ui.clear();
    out = week.run(SnackWeek::request(SnackFoodLayout::TwoFile, "KG", "Kellogg"));
    EXPECT_EQ(out.end, SnackFoodEnd::Failed);
    EXPECT_TRUE(out.files.fileName.isEmpty());
    EXPECT_EQ(out.summary.freeLine, QStringLiteral("File NOT created"));
    const auto shown = week.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("ERROR: 6"));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("1000000"))) << shown[1].text.toStdString();
    // The files of the earlier run stay as they were.
    EXPECT_TRUE(QFile::exists(week.data("20040110.KGC")));
    // The five lines are the first run's four sales records and its trailer, so the failed run has
    // not written over the file.
    EXPECT_EQ(TobWorld::lines(week.data("20040110.KGS")).size(), 5);
}

TEST(SnackFood, CancelNoProgramAndEmptyWeekWriteNothing)
{
    SnackWeek week;
    // Cancel at the question.
    EXPECT_EQ(week.run(SnackWeek::request(SnackFoodLayout::TwoFile, "KG", "Kellogg"), Answer::Cancel).end,
              SnackFoodEnd::Cancelled);
    // Cancelling must also leave no work rows behind in the table that the runs share.
    EXPECT_EQ(week.rows(), 0);

    // No program row: refused before the question.
    week.w.ui.clear();
    // Called directly and not through run(), which would queue an answer for a question that does
    // not come up here.
    SnackFoodOutcome out = runSnackFood(*week.w.session, SnackWeek::request(SnackFoodLayout::TwoFile, "ZZ", "Zed"),
                                        {}, {});
    EXPECT_EQ(out.end, SnackFoodEnd::NoProgram);
    ASSERT_EQ(week.w.ui.messages().size(), 1u);
    EXPECT_EQ(week.w.ui.messages()[0].title, QStringLiteral("Supplier ID Missing"));

    // A week without lines.
    week.w.ui.clear();
    // The FL program has its Diskette_Programs row but no items in this fixture, so the run gets
    // past the question and then finds no lines.
    SnackFoodRequest r = SnackWeek::request(SnackFoodLayout::TwoFile, "FL", "Frito Lay");
    out = week.run(r);
    EXPECT_EQ(out.end, SnackFoodEnd::NoData);
    const auto shown = week.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("No Records Found"));
    EXPECT_EQ(shown[1].text, QStringLiteral("No  Frito Lay data was found for the date range:\n\n"
                                            "Sunday, January 4, 2004 thru Saturday, January 10, 2004\n"));
    // Checked once at the end, this covers all three attempts above, because the files are named
    // after the ending date and would begin with 2004.
    EXPECT_TRUE(QDir(week.w.dataFolder()).entryList({QStringLiteral("2004*")}, QDir::Files).isEmpty());
}

TEST(SnackFood, RunsOfTwoWorkstationsKeepToTheirOwnLines)
{
    SnackWeek week;
    // Gives the FL program one line of its own in the week, the sale of item 40 on January 7.
    week.db().execute(QStringLiteral("UPDATE Inventory SET Project_Identifier = 'FL' WHERE Item_Number = 40"));
    const SnackFoodRequest kg = SnackWeek::request(SnackFoodLayout::TwoFile, "KG", "Kellogg");
    const SnackFoodRequest fl = SnackWeek::request(SnackFoodLayout::TwoFile, "FL", "Frito Lay");
    EXPECT_EQ(fillSnackFoodLines(week.db(), kg, QStringLiteral("run-a")), 5);
    // The other workstation fills its lines between this one's extraction and its files.
    EXPECT_EQ(fillSnackFoodLines(week.db(), fl, QStringLiteral("run-b")), 1);
    // The run ID keeps the rows apart: the FL row is already in the table when the KG files are
    // written, and the sales file still matches its golden copy. Writing does not delete the work
    // rows, so 5 + 1 = 6 remain.
    writeSnackFood(week.db(), kg, QStringLiteral("run-a"), QStringLiteral("12"), false, week.w.dataFolder(), {});
    EXPECT_EQ(kx::test::fileBytes(week.data("20040110.KGS")), snackGolden("20040110.KGS"));
    EXPECT_EQ(week.rows(), 6);

    // Rows an abandoned run left half a day ago are cleared by the next run; a running one's stay.
    week.db().execute(QStringLiteral("UPDATE FLItemTracking SET Run_Stamp = Run_Stamp - 50000 WHERE Run_ID = 'run-a'"));
    // Filling run-c clears the five aged rows of run-a and keeps the one of run-b, which leaves 1
    // + 1 = 2. Since run-b belongs to the same program as run-c, the clearing must go by the age
    // of the stamp and not by program; otherwise it would take rows from a run still under way.
    fillSnackFoodLines(week.db(), fl, QStringLiteral("run-c"));
    EXPECT_EQ(week.rows(), 2);
}

TEST(SnackFood, AnItemGoneBeforeTheFilesIsToldAndWrittenWithoutItsUpc)
{
    SnackWeek week;
    const SnackFoodRequest kg = SnackWeek::request(SnackFoodLayout::TwoFile, "KG", "Kellogg");
    // Extraction and writing are called as separate steps here, so that the item can be removed
    // between them.
    fillSnackFoodLines(week.db(), kg, QStringLiteral("run-a"));
    week.db().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = 20"));
    const SnackFoodFile file =
        writeSnackFood(week.db(), kg, QStringLiteral("run-a"), QStringLiteral("12"), false, week.w.dataFolder(), {});
    // Item 20 has two lines in the week, one for each customer, but it is listed once.
    EXPECT_EQ(file.missingItems, std::vector<long>{20});
    const QStringList sales = TobWorld::lines(file.files.fileName2);
    // The vendor number still appears because the extraction put it into the work rows. The UPC is
    // looked up in the item table during the writing, so for a deleted item its 14 columns are
    // filled with zeros.
    EXPECT_EQ(columns(sales[1], 21, 28), QStringLiteral("0000AB12"));
    EXPECT_EQ(columns(sales[1], 143, 156), QStringLiteral("00000000000000"));
}

TEST(SnackFood, AnItemGoneBeforeTheFilesIsToldByTheTwoFilesOnly)
{
    // The item leaves the item table between the extraction and the writing: the two-file run tells it
    // in a box; the single file is written the same without one.
    const struct {
        SnackFoodLayout layout;
        const char* code;
        bool told;
    } cases[] = {{SnackFoodLayout::TwoFile, "KG", true},
                 {SnackFoodLayout::SingleFile, "MM", false},
                 {SnackFoodLayout::SingleFileTyped, "MM", false}};
    for (const auto& c : cases) {
        SnackWeek week;
        week.moveItemsTo(c.code);
        week.w.ui.answer(Answer::Ok);
        // The progress callback is the way into the middle of a run: the text that begins with
        // "Writing " comes after the extraction and before the item is looked up, so deleting the
        // item at that moment lands between the two steps.
        const auto removeItem = [&](const QString& text) {
            if (text.startsWith(QLatin1String("Writing ")))
                week.db().execute(QStringLiteral("DELETE FROM Inventory WHERE Item_Number = 20"));
        };
        const SnackFoodOutcome out =
            runSnackFood(*week.w.session, SnackWeek::request(c.layout, c.code, "Program"), removeItem, {});
        ASSERT_EQ(out.end, SnackFoodEnd::Written) << c.code;
        bool told = false;
        for (const auto& m : week.w.ui.messages())
            told = told || m.text == QLatin1String("Item Number Not Found");
        EXPECT_EQ(told, c.told) << int(c.layout);
    }
}

TEST(SnackFood, TheManufacturerWindowRunsBothFritoLayProgramsAlike)
{
    // Holds the bytes of both files from the first program text, as the reference for the second.
    // The text itself may show only in the outcome and the summary's title, not in the files.
    QByteArray first;
    for (const char* text : {"Frito Lay", "Frito Lay New"}) {
        SCOPED_TRACE(text);
        SnackWeek week;
        week.moveItemsTo("FL");
        week.w.ui.answer(Answer::Ok);
        TrackingRequest r;
        r.programText = QString::fromLatin1(text);
        r.startDate = kSnackStart;
        r.endDate = kSnackEnd;
        r.creationDate = kSnackOpened;
        // Filled by the callback during runTracking, so the title checked below is the one a
        // window would be given to show.
        common::ManufacturerSummary summary;
        const TrackingOutcome out = runTracking(*week.w.session, r, TrackingHooks::built(), {},
                                                [&](const TrackingOutcome& o) { summary = o.summary; });
        ASSERT_EQ(out.end, TrackingEnd::Written);
        EXPECT_EQ(out.files.program, QString::fromLatin1(text));
        EXPECT_TRUE(summary.title.startsWith(QString::fromLatin1(text) + QStringLiteral(" data summary for:")));
        const QByteArray both = kx::test::fileBytes(out.files.fileName) + kx::test::fileBytes(out.files.fileName2);
        if (first.isEmpty())
            first = both;
        else
            EXPECT_EQ(both, first);
    }
}

// Sets a window's week and presses OK.
template <typename Window>
void okFor(Window& window, const char* start, const char* end)
{
    // Works for any window class that has these controls. Command4 comes before the start date and
    // Command3 before the end date. Command1 starts the run, which is over when the click returns,
    // so answers and dialog handlers have to be in place before this call.
    window.show();
    click(window.Command4);
    window.Text2->setText(QString::fromLatin1(start));
    click(window.Command3);
    window.Text3->setText(QString::fromLatin1(end));
    click(window.Command1);
}

TEST(SnackFoodWindows, OkAndTheOlderLayoutEntriesWriteTheirFilesAndShowTheSummary)
{
    SnackWeek week;
    week.w.ui.answer(Answer::Ok);
    Tracking tracking(*week.w.session, QStringLiteral("Kellogg"));
    // The same creation date that SnackWeek::request uses, so the window's files can be compared
    // with the same golden copies.
    tracking.creationDate = kSnackOpened;
    EXPECT_TRUE(tracking.mnuOlder->isEnabled());
    bool shown = false;
    onDialog<pmLast>(week.w.ui, [&](pmLast& d) {
        shown = true;
        // Entry 0 of the two-file summary is a blank line, so the customers stand at index 1 and
        // the dollars at index 3.
        EXPECT_EQ(d.Label2[1]->text(), QStringLiteral("Total Customers: 2"));
        EXPECT_EQ(d.Label2[3]->text(), QStringLiteral("Total Dollars: -$17.25"));
    });
    okFor(tracking, "01/04/2004", "01/10/2004");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(tracking.Frame1->isVisible());
    EXPECT_EQ(kx::test::fileBytes(week.data("20040110.KGS")), snackGolden("20040110.KGS"));

    // The window's older two-file layout, from its Options menu.
    week.w.ui.answer(Answer::Ok);
    // Runs again with the dates still set in the window and writes over the same file name. Only
    // the content tells the two runs apart, so it is compared with the golden copy of the oldest
    // layout.
    tracking.mnuOlderTwoFiles->trigger();
    EXPECT_EQ(kx::test::fileBytes(week.data("20040110.KGS")), snackGolden("Oldest_20040110.KGS"));
    // The menu of older layouts depends on the program the window is opened for; this one has
    // none, so the menu is disabled.
    EXPECT_FALSE(Tracking(*week.w.session, QStringLiteral("PM Stars")).mnuOlder->isEnabled());

    // The RAZEZEZU window's M&M Mars program: the single file of the week that ends on the ending date.
    week.moveItemsTo("MM");
    week.w.ui.clear();
    week.w.ui.answer(Answer::Ok);
    common::WindowRegistry registry;
    Tracking_Razezezu razezezu(*week.w.session, &registry, nullptr, QStringLiteral("M&M Mars RAZEZEZU"));
    // The start date entered is January 7, yet the file must equal the golden copy of the week
    // from the 4th, because this layout counts seven days back from the ending date.
    okFor(razezezu, "01/07/2004", "01/10/2004");
    EXPECT_EQ(razezezu.lastSnackFood().end, SnackFoodEnd::Written);
    // The question shows the program's name without the suffix that the window was opened with.
    EXPECT_TRUE(week.w.ui.messages()[0].text.startsWith(QStringLiteral("Processing  M&M Mars  data for the week: ")));
    EXPECT_EQ(kx::test::fileBytes(week.data("20040110.MM")), snackGolden("20040110.MM"));

    // The TOB window offers the older layouts and the single file.
    Tracking_Razezezu_TOB tob(*week.w.session);
    QStringList entries;
    for (QAction* a : tob.mnuOlder->actions())
        entries << a->text();
    // In the text of a Qt action a doubled ampersand is shown as one; a single one would mark the
    // next letter as a shortcut.
    EXPECT_EQ(entries, (QStringList{"Frito Lay: Customer and Sales Files", "Kellogg: Customer and Sales Files",
                                    "M&&M Mars: Customer and Sales Files", "M&&M Mars: Single File"}));
}

} // namespace
} // namespace kx::manufacturers
