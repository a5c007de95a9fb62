#include "picking/text_picklist.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

struct TextPickFixture : ::testing::Test {
    test::TestWorld w;
    const QDate today{2026, 12, 18};

    TextPickFixture()
    {
        test::addCustomer(w.main(), 77, QStringLiteral("CORNER MART"),
                          {{QStringLiteral("C_Address"), QStringLiteral("12 MAIN ST")},
                           {QStringLiteral("C_CoName"), QStringLiteral("CORNER MART LLC")},
                           {QStringLiteral("C_City"), QStringLiteral("ALBANY ")},
                           {QStringLiteral("C_State"), QStringLiteral("NY")},
                           {QStringLiteral("C_Zip"), QStringLiteral("12207")}});
        test::addOrder(w.main(), 2001, 77,
                       {{QStringLiteral("Order_Date"), QStringLiteral("2026-12-17")},
                        {QStringLiteral("Invoice_Number"), 0},
                        {QStringLiteral("Picklist_Printed"), 0},
                        {QStringLiteral("Message"), QStringLiteral("LEAVE AT BACK DOOR")}});
    }
    void line(int number, double ordered, double shipped, const char* section, int category = 2,
              const QVariant& code = {}, const QVariant& promotion = {})
    {
        test::addOrderLine(
            w.main(), 2001, number, 4000 + number, shipped,
            {{QStringLiteral("Quantity_Ordered"), ordered},
             {QStringLiteral("Sales_Category"), category},
             {QStringLiteral("Section"), QString::fromLatin1(section)},
             {QStringLiteral("Location"), 10 + number},
             {QStringLiteral("Size"), QStringLiteral("20CT")},
             {QStringLiteral("Description"), QStringLiteral("ITEM ") + QString::number(number)},
             {QStringLiteral("Delivery_Code"), code},
             {QStringLiteral("Promotion"), promotion}});
    }
};

TEST_F(TextPickFixture, AnOrderPrintsItsSectionsLinesAndCartonsAsTheGoldenFile)
{
    test::addItem(w.main(), 4001, QStringLiteral("ITEM 1"),
                  {{QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("VND-0000001-LONGER")}});
    line(1, 12, 12, "A", 1);
    line(2, 0.5, 0.5, "A", 2, QStringLiteral("U"), QStringLiteral("BUY 2 GET 1"));
    line(3, 4, 4, "B", 1, QStringLiteral("V")); // not printed, counted in the cartons
    line(4, 2, 2, "B", 2, QStringLiteral("u"));
    line(5, 0, 0, "C");                         // not printed; its section still opens
    line(6, 3, 3, "D", 1, QStringLiteral("d")); // not printed, not counted
    const QString text = printPicklistCustom(w.main(), 2001, today).plainText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(13).mid(6, 7), QStringLiteral("   12.0"));
    EXPECT_EQ(lines.at(14).mid(6, 10), QStringLiteral("    0.5 U "));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Total Cartons:  16.0\r\n")));
    QFile golden(QStringLiteral(KX_PICKING_GOLDEN "picklist_2001.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, QString::fromLatin1(golden.readAll()));
}

TEST_F(TextPickFixture, AnOrderWithoutLinesPrintsHeaderAndFooterAndAPrintedOneSaysReprint)
{
    w.main().update(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), 2001}},
                    {{QStringLiteral("Picklist_Printed"), -1}, {QStringLiteral("Invoice_Number"), 9001}});
    const print::TextDocument doc = printPicklistCustom(w.main(), 2001, today);
    const QStringList lines = doc.pageLines(0);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines.at(3), QStringLiteral("    Order: 2001    Order Date: 12-17-2026    Invoice: 9001"));
    EXPECT_EQ(lines.at(4), QStringLiteral("    REPRINT"));
    EXPECT_EQ(lines.at(8), QString(22, QLatin1Char(' ')) + QStringLiteral("ALBANY,NY 12207") +
                               QString(15, QLatin1Char(' ')));
    EXPECT_EQ(lines.at(13), QStringLiteral("LEAVE AT BACK DOOR"));
    EXPECT_EQ(lines.at(14),
              QStringLiteral("Checked by _______________  Picked by _______________  Total Cartons:  0.0"));
}

TEST_F(TextPickFixture, APageBreaksOnceTheCounterReachesTheDetailLines)
{
    for (int n = 1; n <= 50; ++n)
        line(n, 1, 1, "A");
    const print::TextDocument doc = printPicklistCustom(w.main(), 2001, today);
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = doc.pageLines(0);
    // 12 header lines, the section's blank line, 47 items (counter 14 + 1 + 47 = 62), the mark.
    EXPECT_EQ(first.size(), 12 + 1 + 47 + 2);
    EXPECT_EQ(first.last(), QString(55, QLatin1Char(' ')) + QStringLiteral("CONTINUED ....") +
                                QString(6, QLatin1Char(' ')));
    EXPECT_EQ(doc.pageLines(1).at(1).right(6), QStringLiteral("Page 2"));
    EXPECT_EQ(doc.pageLines(1).size(), 12 + 3 + 3);
}

} // namespace
} // namespace kx::picking
