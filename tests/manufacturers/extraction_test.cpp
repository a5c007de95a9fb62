/*
 * Runs the extraction on small databases built for the purpose and reads back the work tables it
 * fills, PMExtractTable for sales lines and PMUirTable for item records. A test loads a TobWorld
 * with items, components, promotions and sales, calls extract or extractFor, then compares rows by
 * SQL, through reportedLines where sales lines matter. The two calls follow different rules:
 * extract reports the US, PM and OT items together for the seven days up to the ending date, while
 * extractFor takes one program's code and the dates as typed. They also treat a shipper
 * differently, so an expectation of one suite can't be carried over to the other. Set-up has to
 * come before the run, since the tables show the data as it stood at that moment.
 */
#include "manufacturers/extraction.h"
#include "manufacturers/manufacturers_data.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "tob_world.h"

#include <gtest/gtest.h>

namespace kx::manufacturers
{
namespace
{

using test::TobWorld;

// One reported line as the writers read it.
struct Line {
    // Twelve digits in two halves of six: the deal's number, or zeros for a plain item, then the
    // item's own. Item 201 out of deal 200 is "000200000201"; plain item 101 is "000000000101".
    QString sku;
    double quantity;
    double price;
    // Quantities and prices come back as doubles, so values such as 2.33 are compared with a
    // tolerance far below a cent instead of bit by bit. The SKU has to match exactly.
    bool operator==(const Line& o) const
    {
        return sku == o.sku && std::abs(quantity - o.quantity) < 1e-9 && std::abs(price - o.price) < 1e-9;
    }
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a Line when a comparison
// fails; without it the message would show raw bytes.
void PrintTo(const Line& l, std::ostream* os)
{
    *os << l.sku.toStdString() << " " << l.quantity << " @ " << l.price;
}

// Rows come back by SKU first and by Line_ID only among equal SKUs, so the expected lines of a
// case must be listed in SKU order, whatever order the sales were made in.
std::vector<Line> reportedLines(db::Database& db)
{
    std::vector<Line> out;
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT SKU_Number, Quantity_Shipped, Price FROM PMExtractTable ORDER BY SKU_Number, Line_ID")))
        out.push_back({r.value(QStringLiteral("SKU_Number")).toString(),
                       rowValue::number(r, QStringLiteral("Quantity_Shipped")),
                       rowValue::money(r, QStringLiteral("Price")).toDouble()});
    return out;
}

// Each sales line and what the file reports of it.
TEST(Extraction, SalesLinesBecomeTheReportedLines)
{
    // Marks a sale as made in single units. The set-up lambdas hold it by reference, so it has to
    // live as long as the case table.
    const auto units = db::Row{{QStringLiteral("Delivery_Code"), QStringLiteral("U")}};
    const struct {
        const char* what;
        std::function<void(TobWorld&)> setUp;
        std::vector<Line> reported;
    } cases[] = {
        {"smokeless in units becomes packs",
         [&](TobWorld& t) {
             // The quantity is divided by the pack and the price multiplied by it: 30 units at
             // 1.10 with a pack of 10 are 3 packs at 11.00, the same 33.00 in total.
             t.item(101, "Snuff", "US", {{QStringLiteral("Pack"), 10}});
             t.sale(1, 101, 30, 1.10, units);
         },
         {{"000000000101", 3, 11.00}}},
        {"cigarettes in units stay units",
         [&](TobWorld& t) {
             // Same sale as the case before, but for a PM item: the pack of 10 is on the record
             // and is still not applied.
             t.item(102, "Smokes", "PM", {{QStringLiteral("Pack"), 10}});
             t.sale(1, 102, 30, 1.10, units);
         },
         {{"000000000102", 30, 1.10}}},
        {"a part of a pack is rounded to cents",
         [&](TobWorld& t) {
             // 7 units in packs of 3 are 2.333..., kept as 2.33, and the price becomes 3 x 1.00.
             // The rounding applies to the quantity, so the line's total may move by a cent: 2.33
             // x 3.00 is 6.99.
             t.item(103, "Cigars", "OT", {{QStringLiteral("Pack"), 3}});
             t.sale(1, 103, 7, 1.00, units);
         },
         {{"000000000103", 2.33, 3.00}}},
        {"a deal is reported as its contents",
         [&](TobWorld& t) {
             // The price is spread over the pieces in the deal: 2 + 4 = 6, and 12.00 / 6 = 2.00
             // for both contents. The quantities are the 5 deals sold times the count in one deal,
             // 10 and 20, so the total stays 60.00.
             t.item(200, "Deal", "PM", {{QStringLiteral("Cig_Promo_Code"), 3}});
             t.item(201, "A", "PM");
             t.item(202, "B", "PM");
             t.component(200, 201, 2);
             t.component(200, 202, 4);
             t.sale(1, 200, 5, 12.00);
         },
         {{"000200000201", 10, 2.00}, {"000200000202", 20, 2.00}}},
        {"a deal whose contents count 0 divides by 1",
         [&](TobWorld& t) {
             // With a count of 0 the pieces add up to 0, and the price can't be divided by that.
             // The divisor becomes 1, so the price stays 12.00 while the quantity is 5 x 0 = 0.
             t.item(200, "Deal", "PM", {{QStringLiteral("Cig_Promo_Code"), 3}});
             t.item(201, "A", "PM");
             t.component(200, 201, 0);
             t.sale(1, 200, 5, 12.00);
         },
         {{"000200000201", 0, 12.00}}},
        {"a shipper is reported whole",
         [&](TobWorld& t) {
             // Promotion code 3 alone would split it into its contents; the size with the asterisk
             // stops that. The deal's number then fills both halves of the SKU.
             t.item(200, "Shipper", "PM",
                    {{QStringLiteral("Cig_Promo_Code"), 3},
                     {QStringLiteral("Size"), QStringLiteral("Shipper*")}});
             t.item(201, "A", "PM");
             t.component(200, 201, 2);
             t.sale(1, 200, 5, 12.00);
         },
         {{"000200000200", 5, 12.00}}},
        {"a size that only begins with shipper is a deal",
         [&](TobWorld& t) {
             // Without the asterisk the size has no effect, and the line is split: 5 x 2 = 10
             // pieces at 12.00 / 2 = 6.00.
             t.item(200, "Shipper", "PM",
                    {{QStringLiteral("Cig_Promo_Code"), 3},
                     {QStringLiteral("Size"), QStringLiteral("SHIPPER")}});
             t.item(201, "A", "PM");
             t.component(200, 201, 2);
             t.sale(1, 200, 5, 12.00);
         },
         {{"000200000201", 10, 6.00}}},
        {"a promotional item is its own deal, once with two promotion rows",
         [&](TobWorld& t) {
             // Code 2 puts the item's own number in the deal half of the SKU. The two promotion
             // rows guard against a join that would report the line once per row.
             t.item(300, "Promo pack", "PM", {{QStringLiteral("Cig_Promo_Code"), 2}});
             t.promotion(300, "Buy 2");
             t.promotion(300, "Summer");
             t.sale(1, 300, 4, 5.00);
         },
         {{"000300000300", 4, 5.00}}},
        {"the line's promotion number takes no part",
         [&](TobWorld& t) {
             // A promotion number on the sales line must not reach the SKU: its first half stays
             // zeros and does not become 000999.
             t.item(104, "Smokes", "PM");
             t.sale(1, 104, 2, 50.00, {{QStringLiteral("Promo_Number"), 999}});
         },
         {{"000000000104", 2, 50.00}}},
        {"two equal lines of two invoices count twice",
         [&](TobWorld& t) {
             // Nothing but the invoice tells these two sales apart, so a query that removed
             // duplicates would lose one of them and understate the week.
             t.item(105, "Smokes", "PM");
             t.sale(1, 105, 2, 50.00);
             t.sale(1, 105, 2, 50.00);
         },
         {{"000000000105", 2, 50.00}, {"000000000105", 2, 50.00}}},
        {"items of other programs are not reported",
         [&](TobWorld& t) {
             // "FL" is not one of the reported programs, and an empty result also shows that the
             // run copes with a week in which no line qualifies.
             t.item(106, "Chips", "FL");
             t.sale(1, 106, 2, 1.00);
         },
         {}},
    };
    for (const auto& c : cases) {
        // A new world per case, because the cases reuse item numbers such as 200 and 201 with
        // different fields.
        TobWorld t;
        c.setUp(t);
        t.extract();
        // Comparing the whole vectors also catches a line too many or too few, not just a wrong
        // value.
        EXPECT_EQ(reportedLines(t.db()), c.reported) << c.what;
    }
}

// The reported lines take their numbers (Line_ID, the order the files are written in) in the order of
// the week's lines, a deal's contents in the order they were entered, on both engines, whatever order
// an engine would find them in through its items.
TEST(Extraction, ReportedLinesAreNumberedInTheOrderOfTheWeeksLines)
{
    TobWorld t;
    for (const int item : {501, 502, 503, 601, 602})
        t.item(item, "Smokes", "PM");
    // Its line in units is made packs before the lines are copied: a server finds a row it changed
    // after the others.
    t.item(500, "Snuff", "US", {{QStringLiteral("Pack"), 10}});
    // Sold third in the week, yet its contents are expected after the last plain line: the
    // contents are numbered behind the lines reported as themselves.
    t.item(600, "Deal", "PM", {{QStringLiteral("Cig_Promo_Code"), 3}});
    // 602 is entered before 601 on purpose. Numbering by item number would give 601 first, and the
    // expected text would then differ.
    t.component(600, 602, 1);
    t.component(600, 601, 1);
    t.sale(1, 500, 20, 1.00, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
    // Customers and item numbers are out of step with the order of sale, so sorting by either one
    // would give another sequence than the expected 503, 501, 502, 503.
    t.sale(3, 503, 1, 1.00);
    t.sale(1, 600, 2, 4.00);
    t.sale(2, 501, 3, 1.00);
    t.sale(1, 502, 4, 1.00);
    t.sale(1, 503, 5, 1.00);
    t.extract();
    QStringList numbered;
    for (const db::Row& r :
         t.db().rows(QStringLiteral("SELECT Item_Number, Quantity_Shipped FROM PMExtractTable "
                                    "ORDER BY Line_ID")))
        numbered << QStringLiteral("%1x%2")
                        .arg(r.value(QStringLiteral("Item_Number")).toInt())
                        .arg(rowValue::number(r, QStringLiteral("Quantity_Shipped")));
    // 500x2 is the 20 units in packs of 10. The deal sold twice with one piece of either item
    // gives 602x2 and 601x2.
    EXPECT_EQ(numbered.join(QLatin1Char(' ')), QStringLiteral("500x2 503x1 501x3 502x4 503x5 602x2 601x2"));
}

TEST(Extraction, TheWeekIsTheSevenDaysThatEndOnTheEndingDate)
{
    TobWorld t;
    t.item(101, "Smokes", "PM");
    // The day of the month doubles as the quantity, so a reported line tells which date it came
    // from. The 24th and February 1 lie one day outside the week on either side.
    for (const QDate& d : {QDate(2026, 1, 24), QDate(2026, 1, 25), QDate(2026, 1, 31), QDate(2026, 2, 1)})
        t.sale(1, 101, d.day(), 1.00, {}, d);
    // The starting date of January 1 has no effect here; if it counted, the line of the 24th would
    // be reported too.
    const ExtractionResult r = t.extract({QDate(2026, 1, 1), QDate(2026, 1, 31)});
    // The week's first day is six days before its last, both included: the 25th through the 31st.
    EXPECT_EQ(weekStart(QDate(2026, 1, 31)), QDate(2026, 1, 25));
    EXPECT_EQ(reportedLines(t.db()),
              (std::vector<Line>{{"000000000101", 25, 1.00}, {"000000000101", 31, 1.00}}));
    EXPECT_EQ(r.reportableLines, 2);
}

// The item records: what is in stock, then what was sold, one record per SKU.
TEST(Extraction, ItemRecordsOfTheStockAndOfTheSales)
{
    TobWorld t;
    // Clears the class number first, so that the row inserted next is the one the item finds,
    // whatever the database started with.
    t.db().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 977"));
    t.db().insert(QStringLiteral("Price_Classes"),
                  {{QStringLiteral("Price_Class"), 977},
                   {QStringLiteral("Class_Desc"), QStringLiteral("PREMIUM BRANDS")}});
    // The deal gets no record of its own. Its 4 in stock are counted as contents: 4 x 2 = 8 of
    // item 201 and 4 x 4 = 16 of item 202.
    t.item(200, "Deal", "PM",
           {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Inventory_Onhand"), 4}});
    t.item(201, "A", "PM", {{QStringLiteral("Price_Class"), 977}, {QStringLiteral("Cig_Sticks"), 20}});
    t.item(202, "B", "US", {{QStringLiteral("MSA_Category_Code"), QStringLiteral("003211")}});
    t.component(200, 201, 2);
    t.component(200, 202, 4);
    // The text is entered on the deal but is expected on the records of both its contents.
    t.promotion(200, "Spring deal");
    // A plain item with components and two promotion rows is still one record.
    t.item(300, "Plain", "OT",
           {{QStringLiteral("Inventory_Onhand"), 6}, {QStringLiteral("Cig_Upc_Ref"), "AB12"}});
    t.component(300, 201, 1);
    t.component(300, 202, 1);
    t.promotion(300, "One");
    t.promotion(300, "Two");
    // Sold, not in stock.
    t.item(400, "Sold only", "PM",
           {{QStringLiteral("Upc_Number"), QStringLiteral("0123")},
            {QStringLiteral("Cig_Upc_Ref"), QStringLiteral("AB12")}});
    t.customer(1, "Corner Store");
    // The one sale does two things: it brings item 400 in with no stock, and it makes customer 1
    // the single outlet counted below.
    t.sale(1, 400, 1, 60.00);

    const ExtractionResult r = t.extract();
    // Items 201, 202 and 300 from the stock and 400 from the sales.
    EXPECT_EQ(r.itemRecords, 4);
    EXPECT_EQ(r.outlets, 1);
    // UIR_ID gives the order the records were written in, stock before sales; the expected table
    // below relies on it.
    const auto rows = t.db().rows(QStringLiteral(
        "SELECT SKU_Number, UPC_Number, Inventory, Promo_Code, Promo_Description, Sticks, Price_ClassDesc, "
        "MSA_Category_Code FROM PMUirTable ORDER BY UIR_ID"));
    // Has to stop the test on a mismatch, because the loop uses the row's index to read the four
    // expected entries.
    ASSERT_EQ(rows.size(), 4u);
    // The promotion code tells the kinds of record apart: "Y" for a deal's contents, empty for a
    // plain item in stock, one blank for an item known only from its sale. The reference "AB12" is
    // not a number: item 300 is written with "0", and item 400 with its own Upc_Number "0123".
    const struct {
        const char* sku;
        double inventory;
        const char* promoCode;
        const char* promoDescription;
        const char* upc;
    } expected[] = {{"000200000201", 8, "Y", "Spring deal", ""},
                    {"000200000202", 16, "Y", "Spring deal", ""},
                    {"000000000300", 6, "", "", "0"},
                    {"000000000400", 0, " ", "", "0123"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const db::Row& row = rows[i];
        EXPECT_EQ(row.value(QStringLiteral("SKU_Number")).toString(), QString::fromLatin1(expected[i].sku));
        EXPECT_DOUBLE_EQ(rowValue::number(row, QStringLiteral("Inventory")), expected[i].inventory);
        EXPECT_EQ(row.value(QStringLiteral("Promo_Code")).toString(),
                  QString::fromLatin1(expected[i].promoCode));
        EXPECT_EQ(row.value(QStringLiteral("Promo_Description")).toString(),
                  QString::fromLatin1(expected[i].promoDescription));
        EXPECT_EQ(row.value(QStringLiteral("UPC_Number")).toString(), QString::fromLatin1(expected[i].upc));
    }
    // The class text is cut to six characters, blanks included, and the sticks are padded with
    // zeros to four.
    EXPECT_EQ(rows[0].value(QStringLiteral("Price_ClassDesc")).toString(), QStringLiteral("PREMIU"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Sticks")).toString(), QStringLiteral("0020"));
    EXPECT_EQ(rows[0].value(QStringLiteral("MSA_Category_Code")).toString(), QStringLiteral("003231"));
    EXPECT_EQ(rows[1].value(QStringLiteral("MSA_Category_Code")).toString(), QStringLiteral("003211"));
}

// Route stock is part of the run's stock; the items' counted quantities are the users' and stay.
TEST(Extraction, RouteStockRaisesTheStockAndLeavesTheCountsAlone)
{
    // With the route stock on, 10 on hand + 5 + 2 give 17: the salesperson with -4 is left out,
    // otherwise it would be 13. With the quarter's stock chosen, the quarterly 3 is taken as it is
    // and the route stock adds nothing.
    const struct {
        bool route;
        bool quarter;
        double stock;
    } cases[] = {{false, false, 10}, {true, false, 17}, {true, true, 3}};
    for (const auto& c : cases) {
        TobWorld t;
        t.item(101, "Smokes", "PM",
               {{QStringLiteral("Inventory_Onhand"), 10},
                {QStringLiteral("Inventory_Counted"), 40},
                {QStringLiteral("Inventory_Quarterly"), 3}});
        // Gives the week a sale without selling item 101, whose record therefore comes from its
        // stock alone.
        t.item(102, "Other", "PM");
        for (const auto& [salesperson, onHand] : {std::pair{1, 5.0}, std::pair{2, 2.0}, std::pair{3, -4.0}})
            t.db().insert(QStringLiteral("Inventory_Salesman"), {{QStringLiteral("Item_Number"), 101},
                                                                 {QStringLiteral("S_Number"), salesperson},
                                                                 {QStringLiteral("OnHand"), onHand}});
        t.sale(1, 102, 1, 1.00);
        ExtractionRequest r;
        r.routeStock = c.route;
        r.quarter = c.quarter;
        t.extract(r);
        EXPECT_DOUBLE_EQ(t.db()
                             .scalar(QStringLiteral("SELECT Inventory FROM PMUirTable WHERE SKU_Number = "
                                                    "'000000000101'"))
                             .toDouble(),
                         c.stock)
            << c.route << c.quarter;
        // Reads the item itself, not the work table: the count of 40 must survive the run in each
        // of the three cases.
        EXPECT_DOUBLE_EQ(
            t.db()
                .scalar(QStringLiteral("SELECT Inventory_Counted FROM Inventory WHERE Item_Number = 101"))
                .toDouble(),
            40);
    }
}

// A run replaces the last one's tables whole; a run that fails halfway leaves them as they were.
TEST(Extraction, TheWorkTablesAreFilledInOneStep)
{
    TobWorld t;
    t.item(101, "Smokes", "PM", {{QStringLiteral("Inventory_Onhand"), 5}});
    t.customer(1, "Corner Store");
    t.sale(1, 101, 2, 50.00);
    t.extract();
    // The condition "1 = 1" holds for any row, so the first item record of the next run is
    // refused.
    kx::test::failWrites(t.db(), QStringLiteral("PMUirTable"), QStringLiteral("INSERT"),
                         QStringLiteral("1 = 1"));
    // A second sale makes the difference visible: had the failed run kept anything, PMExtractTable
    // would hold two lines instead of one.
    t.sale(1, 101, 3, 50.00);
    EXPECT_THROW(t.extract(), Error);
    // Lifts the block before the tables are read again.
    kx::test::allowWrites(t.db());
    // One row per table is what the first run left. PMPromoTotal is empty because no deal was
    // sold.
    for (const QString& table : workTables())
        EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(),
                  table == QLatin1String("PMPromoTotal") ? 0 : 1)
            << table.toStdString();
}

TEST(Extraction, NonReportedCustomersInAnyCase)
{
    TobWorld t;
    // The leading blank and the small letters are both deliberate: the status has to be trimmed
    // and compared without regard to case to be found.
    t.customer(7, "Gone Store", {{QStringLiteral("C_Status"), QStringLiteral(" nr")}});
    t.customer(8, "Open Store", {{QStringLiteral("C_Status"), QStringLiteral("A")}});
    const auto left = nonReportedCustomers(t.db());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].first, 7);
    EXPECT_EQ(left[0].second, QStringLiteral("Gone Store"));
}

} // namespace
} // namespace kx::manufacturers

namespace kx::manufacturers
{
namespace
{

// The manufacturer file window's run: the week as typed, the program's items alone, units turned into
// packs for "US" only, deals by their contents and every line by one path.
TEST(TrackingExtraction, SalesLinesOfTheProgram)
{
    const auto units = db::Row{{QStringLiteral("Delivery_Code"), QStringLiteral("U")}};
    const struct {
        const char* what;
        const char* code;
        std::function<void(TobWorld&)> setUp;
        std::vector<Line> reported;
    } cases[] = {
        {"a shipper of A and B sold once", "PM",
         [](TobWorld& t) {
             // Unlike in extract, "SHIPPER*" does not keep the shipper whole here. One shipper at
             // 10.00 with 2 + 3 pieces gives 2 and 3 at 2.00.
             t.item(200, "Shipper", "PM",
                    {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Size"), QStringLiteral("SHIPPER*")}});
             t.item(201, "A", "PM");
             t.item(202, "B", "PM");
             t.component(200, 201, 2);
             t.component(200, 202, 3);
             t.sale(1, 200, 1, 10.00);
         },
         {{"000200000201", 2, 2.00}, {"000200000202", 3, 2.00}}},
        {"units of smokeless become packs", "US",
         [&](TobWorld& t) {
             // Part packs are allowed: 25 units in packs of 10 are 2.5 at 11.00.
             t.item(101, "Snuff", "US", {{QStringLiteral("Pack"), 10}});
             t.sale(1, 101, 25, 1.10, units);
         },
         {{"000000000101", 2.5, 11.00}}},
        {"units of a PM run stay units", "PM",
         [&](TobWorld& t) {
             t.item(101, "Smokes", "PM", {{QStringLiteral("Pack"), 10}});
             t.sale(1, 101, 25, 1.10, units);
         },
         {{"000000000101", 25, 1.10}}},
        {"other programs' items are left out", "US",
         [](TobWorld& t) {
             // One item of each other program, both sold in the week, so the empty result comes
             // from the program's code and not from a lack of sales.
             t.item(101, "Smokes", "PM");
             t.item(102, "Cigar", "OT");
             t.sale(1, 101, 1, 1.00);
             t.sale(1, 102, 1, 1.00);
         },
         {}},
        {"a plain item with components is reported once, as itself", "PM",
         [](TobWorld& t) {
             // Having components is not enough to be split: without a promotion code the carton
             // stays one line under its own number, and the 10 packs in it play no part.
             t.item(300, "Carton", "PM");
             t.item(301, "Pack", "PM");
             t.component(300, 301, 10);
             t.sale(1, 300, 2, 50.00);
             t.sale(1, 300, 2, 50.00); // the same line of another invoice counts too
         },
         {{"000000000300", 2, 50.00}, {"000000000300", 2, 50.00}}},
        {"a promotional item with components likewise", "PM",
         [](TobWorld& t) {
             // Code 2 changes the SKU, as it does in extract, but does not open the item either.
             t.item(300, "Promo", "PM", {{QStringLiteral("Cig_Promo_Code"), 2}});
             t.item(301, "Pack", "PM");
             t.component(300, 301, 10);
             t.sale(1, 300, 1, 50.00);
         },
         {{"000300000300", 1, 50.00}}},
    };
    for (const auto& c : cases) {
        TobWorld t;
        c.setUp(t);
        t.extractFor(c.code);
        EXPECT_EQ(reportedLines(t.db()), c.reported) << c.what;
        // The shipper's pieces in all, 2 + 3. The case is recognized by its text, so this string
        // and the one in the table have to be changed together, or the check no longer runs.
        if (QLatin1String(c.what) == QLatin1String("a shipper of A and B sold once")) {
            EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT QuantityTotal FROM PMPromoTotal WHERE Item_Number = 200"))
                          .toDouble(),
                      5.0);
        }
    }
}

TEST(TrackingExtraction, TheWeekAsTypedAndOneProgramAtATime)
{
    TobWorld t;
    t.item(101, "Smokes", "PM");
    t.item(202, "Snuff", "US");
    // Three weeks before the ending date: a run that took seven days would miss it.
    t.sale(1, 101, 1, 1.00, {}, QDate(2026, 1, 10));
    t.sale(1, 202, 1, 1.00, {}, QDate(2026, 1, 31));
    EXPECT_EQ(t.extractFor("PM", {QDate(2026, 1, 1), QDate(2026, 1, 31)}).reportableLines, 1);
    // The second program replaces the first one's lines, so the tables hold the US line alone
    // afterwards.
    t.extractFor("US", {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    EXPECT_EQ(reportedLines(t.db()), (std::vector<Line>{{"000000000202", 1, 1.00}}));
    // An ending date before the starting date is an empty week.
    EXPECT_EQ(t.extractFor("PM", {QDate(2026, 1, 31), QDate(2026, 1, 1)}).reportableLines, 0);
}

TEST(TrackingExtraction, ItemRecordsOfTheProgram)
{
    const struct {
        const char* what;
        db::Row fields;
        // Set or not, AltDesc is filled in that case; the flag decides that the item's own
        // description wins. ignoreAltDesc has the same effect on its own.
        bool altItemNumbers;
        bool ignoreAltDesc;
        // Cig_Upc_Ref comes before Upc_Number, and a number with letters in it is written as "0".
        const char* upc;
        const char* description;
        // The MSA category where the item has one, else the first six characters of its class's
        // text ("Cigarettes" gives "Cigare"), else nothing.
        const char* classText;
    } cases[] = {
        {"the reference UPC, the other name, the MSA category",
         {{QStringLiteral("Cig_Upc_Ref"), QStringLiteral("0123456789")},
          {QStringLiteral("Upc_Number"), QStringLiteral("999")},
          {QStringLiteral("AltDesc"), QStringLiteral("MARL RED")},
          {QStringLiteral("MSA_Category_Code"), QStringLiteral("003231")}},
         false, false, "0123456789", "MARL RED", "003231"},
        {"a UPC with letters, the class's text",
         {{QStringLiteral("Upc_Number"), QStringLiteral("12AB34")}, {QStringLiteral("Price_Class"), 5}},
         false, false, "0", "Marlboro", "Cigare"},
        {"option 5008 keeps the description",
         {{QStringLiteral("AltDesc"), QStringLiteral("MARL RED")}}, true, false, "0", "Marlboro", ""},
        {"ignore_alt_desc.inf keeps the description",
         {{QStringLiteral("AltDesc"), QStringLiteral("MARL RED")}}, false, true, "0", "Marlboro", ""},
    };
    for (const auto& c : cases) {
        TobWorld t;
        t.db().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 5"));
        t.db().insert(QStringLiteral("Price_Classes"),
                      {{QStringLiteral("Price_Class"), 5}, {QStringLiteral("Class_Desc"), QStringLiteral("Cigarettes")}});
        db::Row fields = c.fields;
        t.item(101, "Marlboro", "PM", kx::test::withFields({{QStringLiteral("Inventory_Onhand"), 3}}, fields));
        // The item is now both in stock and sold, and must still end up as a single record.
        t.sale(1, 101, 1, 1.00);
        ExtractionRequest r;
        r.altItemNumbers = c.altItemNumbers;
        r.ignoreAltDesc = c.ignoreAltDesc;
        EXPECT_EQ(t.extractFor("PM", r).itemRecords, 1) << c.what;
        const auto rec = t.db().first(QStringLiteral("SELECT * FROM PMUirTable"));
        // Stops here if no record was written, since the lines below read through rec.
        ASSERT_TRUE(rec) << c.what;
        EXPECT_EQ(value::toText(rec->value(QStringLiteral("UPC_Number"))), QString::fromLatin1(c.upc)) << c.what;
        EXPECT_EQ(value::toText(rec->value(QStringLiteral("Item_Desc"))), QString::fromLatin1(c.description))
            << c.what;
        EXPECT_EQ(value::toText(rec->value(QStringLiteral("Price_ClassDesc"))), QString::fromLatin1(c.classText))
            << c.what;
    }
}

TEST(TrackingExtraction, TheQuarterStockAndAFailureNamingItsItem)
{
    TobWorld t;
    // The two items are opposites: 101 has stock on hand and none for the quarter, 102 the
    // reverse. Whichever stock a run uses shows in the records.
    t.item(101, "Smokes", "PM", {{QStringLiteral("Inventory_Onhand"), 5}, {QStringLiteral("Inventory_Quarterly"), 0}});
    t.item(102, "Lights", "PM", {{QStringLiteral("Inventory_Onhand"), 0}, {QStringLiteral("Inventory_Quarterly"), 7}});
    t.sale(1, 101, 1, 1.00);
    // With the quarter's stock, an item out of it is reported only as sold, with none in stock.
    ExtractionRequest quarter;
    quarter.quarter = true;
    EXPECT_EQ(t.extractFor("PM", quarter).itemRecords, 2);
    const auto stock = [&] {
        std::vector<std::pair<QString, double>> out;
        for (const db::Row& r : t.db().rows(QStringLiteral("SELECT SKU_Number, Inventory FROM PMUirTable ORDER BY UIR_ID")))
            out.emplace_back(r.value(QStringLiteral("SKU_Number")).toString(), rowValue::number(r, QStringLiteral("Inventory")));
        return out;
    };
    // Item 102 comes first, from the quarter's stock; 101 follows from its sale, with 0 although 5
    // are on hand.
    const std::vector<std::pair<QString, double>> expected{{"000000000102", 7}, {"000000000101", 0}};
    EXPECT_EQ(stock(), expected);

    // Sticks that do not fit their four characters fail the run on that item; the tables stay as they were.
    t.db().execute(QStringLiteral("UPDATE Inventory SET Cig_Sticks = 12345 WHERE Item_Number = 101"));
    try {
        // This run does not ask for the quarter's stock, so records left behind by it would show
        // other figures than the expected ones.
        t.extractFor("PM");
        ADD_FAILURE() << "no failure";
    } catch (const ItemRecordError& e) {
        EXPECT_EQ(e.item(), QStringLiteral("101"));
        EXPECT_EQ(e.number(), 3163);
    }
    EXPECT_EQ(stock(), expected);
}

} // namespace
} // namespace kx::manufacturers
