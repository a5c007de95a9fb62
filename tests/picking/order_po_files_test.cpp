/*
 * Checks the text files that list an order's items for purchasing, both for a single order and as
 * a summary over several orders. The fixture fills a test world with a customer, items and order
 * lines, and the tests compare the resulting lines by fixed column positions. The single-order
 * file is also compared byte for byte with a stored one. Summary quantities are worked out from
 * small orders, with and without stock taken off.
 */
#include "picking/order_po_files.h"
#include "picking/order_summary.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

// w is declared before folder because folder is built from its root. The distributor name set here
// must equal the one passed to orderPoFile below, or the two files compared there would differ.
struct PoWorld : ::testing::Test {
    test::TestWorld w;
    QString folder = w.root() + QStringLiteral("po/");

    PoWorld()
    {
        QDir().mkpath(folder);
        w.session->settings.orderPoPath = folder;
        w.session->settings.distributorName = QStringLiteral("ACME DISTRIBUTING");
        test::addCustomer(w.main(), 1234, QStringLiteral("CORNER MARKET"));
    }
    // Stock defaults to zero, so an item takes nothing off a summary unless a test gives it a
    // quantity on hand.
    void item(int number, const QString& upc, const QString& vendorItem, double cases = 0, double units = 0)
    {
        test::addItem(w.main(), number, QStringLiteral("ITEM %1").arg(number),
                      {{QStringLiteral("Upc_Number"), upc},
                       {QStringLiteral("Vendor_ItemNumberAlpha"), vendorItem},
                       {QStringLiteral("Inventory_Onhand"), cases},
                       {QStringLiteral("Inventory_UnitsOnhand"), units}});
    }
    // Does not add the item itself, so a test can order a number that has no inventory record, as
    // with 999.
    void line(int order, int number, int item, const QString& description, double ordered, const char* code,
              int pack, double price)
    {
        test::addOrderLine(w.main(), order, number, item, ordered,
                           {{QStringLiteral("Description"), description},
                            {QStringLiteral("Quantity_Ordered"), ordered},
                            {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)},
                            {QStringLiteral("Pack"), pack},
                            {QStringLiteral("Price"), price},
                            {QStringLiteral("Sales_Category"), 1}});
    }
    // Builds the summary in two steps: the default selection yields the SQL, its parameters and
    // the heading texts, then the file is made from them. The fixed date keeps the result the same
    // on any day.
    PoFile summary(bool deduct)
    {
        const OrderSummaryRun run = orderSummaryRun(reports::SummarySelection{});
        return orderSummaryPoFile(
            w.main(), run.poSql, run.poParams,
            {run.strSpecsPO, run.strSpecsPODates, QStringLiteral("ACME"), QDate(2024, 3, 5)}, deduct);
    }
};

TEST_F(PoWorld, TheOrdersFileHasTheImportsColumns)
{
    item(12, QStringLiteral("12345678"), QStringLiteral("V-100"));
    item(34, QString(), QString());
    test::addOrder(w.main(), 45678, 1234, {{QStringLiteral("Invoice_Number"), 0}});
    line(45678, 1, 12, QStringLiteral("CANDY BAR"), 10, "C", 24, 12.5);
    // This description has 40 characters, more than its column holds. It has to be cut in the file
    // and reported in full to the user.
    line(45678, 2, 34, QStringLiteral("CHOCOLATE COVERED PEANUTS, FAMILY SIZE 1"), 5, "U", 1, 0.75);
    line(45678, 3, 999, QStringLiteral("UNKNOWN ITEM"), 0, "C", 1, 0);

    // The date is passed in so that the bytes can match the stored file, whatever day the test
    // runs.
    const PoFile f = orderPoFile(w.main(), 45678, 1234, QStringLiteral("CORNER MARKET"),
                                 QStringLiteral("ACME DISTRIBUTING"), QDate(2024, 3, 5));
    const QString written = folder + QStringLiteral("golden.po");
    files::writeLinesAsNamed(written, f.lines);
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_EQ(test::fileBytes(written),
              test::fileBytes(QStringLiteral(KX_PICKING_GOLDEN "001234_045678_Sales.po")));
    EXPECT_EQ(poColumnHeading().size(), 96);
    EXPECT_EQ(f.lines[7].mid(60, 9), QStringLiteral("       5U")); // the cut description moved nothing
    // One cut for three lines: the empty UPC and vendor number of item 34 and the unknown item 999
    // are not reported.
    ASSERT_EQ(f.cuts.size(), 1);
    EXPECT_TRUE(f.cuts[0].startsWith(QStringLiteral("Item 000034: description"))) << f.cuts[0].toStdString();

    createOrderPO(*w.session, 45678, 1234);
    // Customer first, then order, both padded with zeros to six digits: 1234 and 45678 become
    // 001234_045678.
    const QString path = folder + QStringLiteral("001234_045678_Sales.po");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(test::fileBytes(path).mid(25), test::fileBytes(written).mid(25)); // all but today's date
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Created PO File: ") + path);
    EXPECT_EQ(shown[0].title, QStringLiteral("PO Export"));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("CHOCOLATE COVERED PEANUTS, FAMILY SIZE 1")));
}

// Orders 1 and 2 ask for 6 + 4 = 10 cases of item 50, and for 2 cases and 5 units of item 60.
// Cases and units of one item stay on separate lines and have separate totals. With 4 on hand,
// item 50 needs 10 - 4 = 6 and the case total is 6 + 2 = 8. With 12 on hand nothing is needed, so
// its line is left out and does not lower the total.
TEST_F(PoWorld, TheSummaryAddsUpEachItemAndDeductsTheStockOnHand)
{
    struct Case {
        const char* proves;
        double onHandCases;
        bool deduct;
        QStringList quantities; // columns 61 to 69 of the item lines, in order
        QString total;
    };
    const Case cases[] = {
        {"no deduction",
         4,
         false,
         {QStringLiteral("      10 "), QStringLiteral("       2 "), QStringLiteral("       5U")},
         QStringLiteral("      12")},
        {"4 on hand leaves 6",
         4,
         true,
         {QStringLiteral("       6 "), QStringLiteral("       2 "), QStringLiteral("       5U")},
         QStringLiteral("       8")},
        {"12 on hand leaves no line",
         12,
         true,
         {QStringLiteral("       2 "), QStringLiteral("       5U")},
         QStringLiteral("       2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // The passes share one world and reuse the same order and item numbers, so the rows of the
        // previous pass must go first. The customer stays.
        w.main().execute(QStringLiteral("DELETE FROM Order_Detail"));
        w.main().execute(QStringLiteral("DELETE FROM Order_Header"));
        w.main().execute(QStringLiteral("DELETE FROM Inventory"));
        item(50, QStringLiteral("5"), QStringLiteral("V50"), c.onHandCases);
        item(60, QStringLiteral("6"), QStringLiteral("V60"));
        test::addOrder(w.main(), 1, 1234, {{QStringLiteral("Invoice_Number"), 0}});
        test::addOrder(w.main(), 2, 1234, {{QStringLiteral("Invoice_Number"), 0}});
        line(1, 1, 50, QStringLiteral("AAA SODA"), 6, "C", 12, 4);
        line(2, 1, 50, QStringLiteral("AAA SODA"), 4, "C", 12, 4);
        line(1, 2, 60, QStringLiteral("BBB GUM"), 2, "C", 20, 9);
        line(2, 2, 60, QStringLiteral("BBB GUM"), 5, "U", 20, 9);
        const PoFile f = summary(c.deduct);
        // Guards the fixed indexes below: seven heading lines, 0 to 6, come before the first item.
        ASSERT_GE(f.lines.size(), 7);
        EXPECT_EQ(f.lines[1], QStringLiteral("Order #:     ORDER FILE SUMMARY"));
        EXPECT_EQ(f.lines[6], poColumnHeading());
        QStringList quantities;
        // Offset 60 is column 61: eight characters of right-aligned quantity, then U for units or
        // a blank for cases. The loop ends at the first total, so the number of item lines need
        // not be known.
        for (int i = 7; i < f.lines.size() && !f.lines[i].startsWith(QLatin1String("TOTAL")); ++i)
            quantities << f.lines[i].mid(60, 9);
        EXPECT_EQ(quantities, c.quantities);
        // Seven heading lines, the items and two totals; three item lines make 12.
        ASSERT_EQ(f.lines.size(), 7 + c.quantities.size() + 2);
        // TOTAL and its blank take 6 characters, and 54 more reach offset 60, so the total stands
        // under the quantities. TOTAL UNITS takes 11 and needs 49.
        EXPECT_EQ(f.lines[f.lines.size() - 2],
                  QStringLiteral("TOTAL ") + QString(54, QLatin1Char(' ')) + c.total);
        EXPECT_EQ(f.lines.last(), QStringLiteral("TOTAL UNITS") + QString(49, QLatin1Char(' ')) +
                                      QStringLiteral("       5U"));
    }
}

TEST_F(PoWorld, ASummaryWithoutRowsHasItsHeadingAndAZeroTotal)
{
    const PoFile f = summary(false);
    // Seven heading lines and the case total. The units total is missing here, as no units were
    // ordered.
    ASSERT_EQ(f.lines.size(), 8);
    EXPECT_EQ(f.lines[2],
              QStringLiteral("Selections:  Category: All   Class: 0   Salesman: 0   Vendor: 0   Rte: All  "
                             "Non-Invoiced"));
    EXPECT_EQ(f.lines[3], QStringLiteral("Date Range:  All Dates"));
    EXPECT_EQ(f.lines[7],
              QStringLiteral("TOTAL ") + QString(54, QLatin1Char(' ')) + QStringLiteral("       0"));
}

} // namespace
} // namespace kx::picking
