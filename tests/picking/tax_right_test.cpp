#include "picking/tax_right.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

struct TaxRightFixture : ::testing::Test {
    test::TestWorld w;
    QString folder = w.root() + QStringLiteral("stamps/");

    TaxRightFixture()
    {
        QDir().mkpath(folder);
        test::addCustomer(w.main(), 77, QStringLiteral("CORNER MART"),
                          {{QStringLiteral("C_Address"), QStringLiteral("12 MAIN ST")},
                           {QStringLiteral("C_CoName"), QStringLiteral("CORNER MART LLC")},
                           {QStringLiteral("C_City"), QStringLiteral("ALBANY")},
                           {QStringLiteral("C_State"), QStringLiteral("NY")},
                           {QStringLiteral("C_Zip"), QStringLiteral("12207")},
                           {QStringLiteral("C_Phone"), QStringLiteral("518-555-0100")}});
        test::addOrder(w.main(), 10452, 77,
                       {{QStringLiteral("Invoice_Number"), 5001},
                        {QStringLiteral("Order_Date"), QStringLiteral("2026-12-03")},
                        {QStringLiteral("TaxCode"), 4}});
    }
    void line(int number, double ordered, double shipped, int category, const char* upc = "28200003577")
    {
        test::addOrderLine(
            w.main(), 10452, number, 500 + number, shipped,
            {{QStringLiteral("Quantity_Ordered"), ordered},
             {QStringLiteral("Sales_Category"), category},
             {QStringLiteral("UPC_Number"), QString::fromLatin1(upc)},
             {QStringLiteral("Description"), QStringLiteral("MARLBORO KS BOX ") + QString::number(number)}});
    }
    QByteArray written() const
    {
        QFile f(folder + QStringLiteral("10452.IMP"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TaxRightFixture, ThreeCigaretteLinesAmongOthersMatchTheGoldenFile)
{
    line(1, 10, 10, 1);
    line(2, 5, 5, 4); // not a cigarette
    line(3, 3, 0, 1); // nothing shipped: neither counted nor written
    line(4, 2, 1, 1, "1234");
    line(5, 25, 25, 1, "");
    const TaxRightFile file = createTaxRight(w.main(), folder, 10452);
    EXPECT_EQ(file.path, folder + QStringLiteral("10452.IMP"));
    EXPECT_TRUE(file.cuts.isEmpty());
    const QByteArray bytes = written();
    const QList<QByteArray> records = bytes.split('\n');
    ASSERT_EQ(records.size(), 5); // header, three details, and nothing after the last CR LF
    EXPECT_EQ(records[0].size(), 521);
    EXPECT_EQ(records[0].mid(87, 3), "003");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(records[i].size(), 79);
        EXPECT_EQ(records[i].mid(1, 3), QByteArray("00") + QByteArray::number(i));
    }
    QFile golden(QStringLiteral(KX_PICKING_GOLDEN "10452.IMP"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
}

TEST_F(TaxRightFixture, ALongNameIsCutToItsFieldAndTold)
{
    w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 77}},
                    {{QStringLiteral("C_Name"), QStringLiteral("THE VERY LONG NAMED CORNER MART IN TROY!")}});
    w.main().update(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), 10452}},
                    {{QStringLiteral("Invoice_Number"), 0}});
    line(1, 10, 10, 1);
    const TaxRightFile file = createTaxRight(w.main(), folder, 10452);
    EXPECT_EQ(file.cuts, QStringList{QStringLiteral("C_Name")});
    const QList<QByteArray> records = written().split('\n');
    EXPECT_EQ(records[0].size(), 521);
    EXPECT_EQ(records[0].mid(17, 30), "THE VERY LONG NAMED CORNER MAR");
    EXPECT_EQ(records[0].mid(47, 10), "0000000077");
    // Not invoiced: the invoice number and the date stay blank.
    EXPECT_EQ(records[0].mid(71, 16), QByteArray(16, ' '));
    EXPECT_EQ(records[0].mid(307, 13), QByteArray(10, ' ') + "999");
    EXPECT_NE(taxRightCutText(file).indexOf(QStringLiteral("C_Name")), -1);
}

TEST_F(TaxRightFixture, ALongUpcLosesOnlyItsLeadingZerosAndAnyOtherCutIsTold)
{
    struct Case {
        const char* upc;
        QByteArray field; // positions 5-16 of the detail record
        bool cut;
    };
    for (const Case& c : {Case{"0028200003577", "028200003577", false},
                          Case{"000028200003577", "028200003577", false},
                          Case{"028200003577", "028200003577", false},
                          Case{"4012345678901", "401234567890", true}}) {
        SCOPED_TRACE(c.upc);
        w.main().execute(QStringLiteral("DELETE FROM Order_Detail"));
        line(1, 10, 10, 1, c.upc);
        const TaxRightFile file = createTaxRight(w.main(), folder, 10452);
        EXPECT_EQ(file.cuts, c.cut ? QStringList{QStringLiteral("UPC_Number of line 1")} : QStringList{});
        const QList<QByteArray> records = written().split('\n');
        ASSERT_GE(records.size(), 2);
        EXPECT_EQ(records[1].size(), 79);
        EXPECT_EQ(records[1].mid(4, 12), c.field);
    }
}

TEST_F(TaxRightFixture, NothingShippedWritesNoFileAndLeavesAnEarlierOne)
{
    line(1, 10, 0, 1);
    line(2, 10, 4, 2);
    files::writeLinesAsNamed(folder + QStringLiteral("10452.IMP"), {QStringLiteral("EARLIER")});
    EXPECT_TRUE(createTaxRight(w.main(), folder, 10452).path.isEmpty());
    EXPECT_EQ(written(), "EARLIER\r\n");
}

} // namespace
} // namespace kx::picking
