/*
 * Checks the retail price stickers of an order down to single columns of the text that
 * RetailLabels builds. The fixture fills a test database with two customers and an order for each;
 * a test adds items and order lines, and printed() returns the document as a list of lines. An
 * order opens with a banner of six lines and a row of stickers takes six more, so the list indexes
 * follow from those sizes. Two tests also compare the whole text with golden files.
 */
#include "orders/order_context.h"
#include "picking/retail_labels.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

struct RetailFixture : ::testing::Test {
    test::TestWorld w;

    RetailFixture()
    {
        test::addCustomer(w.main(), 77, QStringLiteral("CORNER MARKET PLACE"),
                          {{QStringLiteral("C_Status"), QStringLiteral("crd")}});
        test::addCustomer(w.main(), 78, QStringLiteral("BOB"));
        test::addOrder(w.main(), 2001, 77, {{QStringLiteral("Order_Date"), QStringLiteral("2026-12-17")}});
        test::addOrder(w.main(), 2002, 78, {{QStringLiteral("Order_Date"), QStringLiteral("2026-12-18")}});
    }
    // An item with its sticker count (null: none entered).
    void item(int number, const QVariant& count, const char* vendor = "VND")
    {
        test::addItem(w.main(), number, QStringLiteral("ITEM"),
                      {{QStringLiteral("Vendor_ItemNumber"), count},
                       {QStringLiteral("Vendor_ItemNumberAlpha"), QString::fromLatin1(vendor)}});
    }
    // Location repeats the line number. The description starts with two blanks and is longer than
    // its 24 columns, so both the trimming and the cut show in the printed header.
    void line(int order, int number, int item, double ordered, double retail, int pack = 1,
              const char* section = "A")
    {
        test::addOrderLine(
            w.main(), order, number, item, 0,
            {{QStringLiteral("Quantity_Ordered"), ordered},
             {QStringLiteral("Retail"), retail},
             {QStringLiteral("Pack"), pack},
             {QStringLiteral("Section"), QString::fromLatin1(section)},
             {QStringLiteral("Location"), number},
             {QStringLiteral("Description"), QStringLiteral("  DESCRIPTION OF LINE ") +
                                                 QString::number(number) + QStringLiteral(" LONGER")}});
    }
    QStringList printed(std::initializer_list<int> orders, RetailLabels* run = nullptr)
    {
        RetailLabels own(w.main());
        RetailLabels& labels = run ? *run : own;
        for (const int o : orders)
            labels.printLabels(o);
        QStringList lines = labels.document().plainText().split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last line end
        return lines;
    }
    static QString golden(const char* name)
    {
        // Opened without text mode, so CR LF pairs stay as stored and match the text the tests
        // join again. A file that can't be opened is reported here and yields an empty string, so
        // the comparison fails too.
        QFile f(QStringLiteral(KX_PICKING_GOLDEN) + QString::fromLatin1(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return QString::fromLatin1(f.readAll());
    }
};

// A sticker has eight columns: the price right-aligned in seven, then a blank. With a star, the
// star takes the first column and leaves the price six. A price that is too wide isn't cut:
// 123456.50 with star and blank makes 11 columns. A null price leaves eight blanks.
TEST(RetailStickerPrice, TheMaskAndTheStarForm)
{
    const struct {
        QVariant retail;
        bool starred;
        const char* text;
    } cases[] = {
        {0.5, false, "    .50 "},        {0.5, true, "*   .50 "},     {12.99, false, "  12.99 "},
        {12.99, true, "* 12.99 "},       {1234.5, false, "1234.50 "}, {123456.5, true, "*123456.50 "},
        {QVariant(), false, "        "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(retailStickerPrice(c.retail, c.starred), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(RetailFixture, TwelveUnitsStartingARowFillItWithTheGapAfterTheEighthAndNothingFollows)
{
    item(4001, 1);
    // The header takes 3 positions and the units 12, which fills the row of 15: 15 * 8 columns and
    // the gap make 121.
    line(2001, 1, 4001, 12, 0.5);
    const QStringList lines = printed({2001});
    ASSERT_EQ(lines.size(), 12); // banner and one row
    EXPECT_EQ(lines.at(2),
              QStringLiteral("   CUSTOMER  77 : CORNER MARKET PLACE    Order: 2001 / 12-17-2026   "
                             "CARDBOARD "));
    for (int i = 6; i < 11; ++i)
        EXPECT_EQ(lines.at(i).size(), 121) << i;
    // the header's 3 positions, 5 stickers, the gap, then 7 stickers
    EXPECT_EQ(lines.at(7).mid(24 + 4 * 8, 8), QStringLiteral("004001  "));
    // Eight positions end at column 64, where the gap stands, so the ninth starts at 65 and the
    // fifteenth at 65 + 6 * 8 = 113.
    EXPECT_EQ(lines.at(7).mid(64, 1), QStringLiteral(" "));
    EXPECT_EQ(lines.at(8).mid(65, 8), QStringLiteral("CORNER  "));
    EXPECT_EQ(lines.at(9).mid(65, 8), QStringLiteral("MARKET  "));
    EXPECT_EQ(lines.at(10).mid(113, 8), QStringLiteral("    .50 "));
    EXPECT_EQ(lines.at(11), QStringLiteral(" "));
    EXPECT_EQ(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), golden("retail_2001.txt"));
}

TEST_F(RetailFixture, AHeaderArrivingAtThirteenStartsARowAndPacksAndCountsPrintTheStar)
{
    item(4001, 1);
    item(4002, 2, "VENDOR-NUMBER-OF-20C");
    item(4003, QVariant());            // no count: one sticker a unit, reported
    line(2001, 1, 4001, 10, 0.5, 12);  // 3 + 10 = 13 positions
    line(2001, 2, 4002, 1.5, 2.25);    // factor 2: 3 stickers
    line(2001, 3, 4003, 2.5, 1);       // factor 1, halves to even: 2
    line(2001, 4, 9999, 1, 3, 1, "B"); // not in Inventory: blank vendor line, factor 1
    line(2001, 5, 4001, 0, 3, 1, "C"); // a header alone
    RetailLabels run(w.main());
    const QStringList lines = printed({2001}, &run);
    // The rows hold 13, 15 and 3 positions. After 13 the next header would reach 16, so it starts
    // the second row, where 3 + 3, 3 + 2 and 3 + 1 make 15. The header without units stands alone
    // in the third.
    ASSERT_EQ(lines.size(), 6 + 6 * 3);
    // the first row ends at 13 positions: 104 columns and the gap
    EXPECT_EQ(lines.at(6).size(), 13 * 8 + 1);
    // Either reason gives the star: this item has pack 12 and count 1, item 4002 below has pack 1
    // and count 2.
    EXPECT_EQ(lines.at(10).mid(24, 8), QStringLiteral("*   .50 "));
    EXPECT_EQ(lines.at(12).left(24), QStringLiteral("004002     :2           "));
    EXPECT_EQ(lines.at(14).left(24), QStringLiteral("DESCRIPTION OF LINE 2 L "));
    EXPECT_EQ(lines.at(15).left(24), QStringLiteral("VENDOR-NUMBER-OF-20C    "));
    EXPECT_EQ(lines.at(16).mid(24, 8), QStringLiteral("*  2.25 "));
    // Item 9999 also falls back to factor 1 but isn't listed, since it has no Inventory record at
    // all.
    EXPECT_EQ(run.itemsWithoutCount(), (std::vector<std::int32_t>{4003}));
    EXPECT_EQ(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), golden("retail_2001_rows.txt"));
}

TEST_F(RetailFixture, AnOrderWithoutLinesPrintsItsBannerAndARunKeepsOrdersInOneDocument)
{
    const QStringList lines = printed({2002, 2002});
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.at(0), QString(120, QLatin1Char('*')));
    EXPECT_EQ(lines.at(2), QStringLiteral("   CUSTOMER  78 : BOB    Order: 2002 / 12-18-2026   PLASTIC   "));
    EXPECT_EQ(lines.mid(6), lines.mid(0, 6));
}

TEST_F(RetailFixture, AHeaderThatFillsTheRowLeavesAnEmptyRowAtTheOrdersEnd)
{
    item(4001, 1);
    line(2002, 1, 4001, 9, 1); // 3 + 9 = 12
    line(2002, 2, 4001, 0, 1); // its header fills the row
    // 3 + 9 + 3 fills the 15 positions with a header last. A further row is then printed though
    // nothing goes into it, unlike the row that stickers filled with 12 units above.
    const QStringList lines = printed({2002});
    ASSERT_EQ(lines.size(), 6 + 6 * 2);
    EXPECT_EQ(lines.at(6).size(), 121);
    for (int i = 12; i < 17; ++i)
        EXPECT_TRUE(lines.at(i).isEmpty()) << i;
}

TEST_F(RetailFixture, TheCurrentOrderPrintsOnTheReportPrinterAndNoOrderIsRefused)
{
    w.session->settings.reportPrinterIndex = 2;
    item(4003, QVariant());
    line(2002, 1, 4003, 1, 1);
    orders::OrderContext context;
    printCurrentRetailLabels(*w.session, context);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().at(0).text, QStringLiteral("No current order"));
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Invalid Selection"));
    EXPECT_TRUE(w.printers.jobs().empty());
    w.ui.clear();
    context.order.currentOrder = 2002;
    printCurrentRetailLabels(*w.session, context);
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs().at(0).deviceName, QStringLiteral("Warehouse Label"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Retail Labels"));
    // A missing sticker count doesn't stop the print job; the message names the item instead.
    EXPECT_TRUE(w.ui.messages().at(0).text.endsWith(QStringLiteral("4003")));
}

} // namespace
} // namespace kx::picking
