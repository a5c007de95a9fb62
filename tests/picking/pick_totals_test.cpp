/*
 * Checks the piece and carton totals of a pick list, first as numbers and then as the formula
 * texts passed to the report. The lines all go on order 10 and differ in quantities, category and
 * delivery code, so each expected total shows which lines count and which quantity is taken.
 */
#include "picking/pick_totals.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

struct TotalsFixture : ::testing::Test {
    test::TestWorld w;
    void line(int number, double ordered, double shipped, int category, const QVariant& code = {},
              const QVariant& stamped = {})
    {
        test::addOrderLine(w.main(), 10, number, 100 + number, shipped,
                           {{QStringLiteral("Quantity_Ordered"), ordered},
                            {QStringLiteral("Sales_Category"), category},
                            {QStringLiteral("Delivery_Code"), code},
                            {QStringLiteral("Inventory_Stamped"), stamped}});
    }
};

TEST_F(TotalsFixture, PiecesFollowTheQuantityModeAndLeaveOutDeliveredLines)
{
    test::addOrder(w.main(), 10, 1);
    line(1, 3, 2.5, 1);
    line(2, 4, 3.0, 2);
    line(3, 9, 9, 1, QStringLiteral("D"));
    line(4, 9, 9, 2, QStringLiteral("m"));
    line(5, -2, -1, 2);
    line(6, 1, 1.04, 3, QStringLiteral("U")); // "1.0": counted as it is
    // Mode 1 adds shipped quantities, modes 0 and 7 ordered ones. Mode 2 takes the shipped
    // quantity unless it shows a fraction at one decimal: 2.5 gives way to the ordered 3, while
    // 3.0 and 1.04 stay. Codes D and m and the negative line count in none.
    const struct {
        int mode;
        double pieces;
    } cases[] = {{2, 3 + 3.0 + 1.04}, {1, 2.5 + 3.0 + 1.04}, {0, 3 + 4 + 1}, {7, 3 + 4 + 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(getPieces(w.main(), 10, c.mode), c.pieces) << c.mode;
    EXPECT_DOUBLE_EQ(getCartons(w.main(), 10), 3);
}

TEST_F(TotalsFixture, TheDoneWhenCasesOfTheFormulas)
{
    test::addOrder(w.main(), 10, 1);
    line(1, 3, 2.5, 2);
    line(2, 3, 3.0, 2);
    Settings& s = w.session->settings;
    s.changeLineQtyMode = 2;
    // The ordered 3 replaces 2.5, and 3.0 is added.
    EXPECT_EQ(pickFormulas(w.main(), 10, s).totPieces, QStringLiteral("totPieces='6'"));
    s.changeLineQtyMode = 1;
    const PickFormulas f = pickFormulas(w.main(), 10, s);
    EXPECT_EQ(f.totPieces, QStringLiteral("totPieces='5.5'"));
    EXPECT_EQ(f.totCartons, QStringLiteral("totCartons='0'")); // no category-1 line
    EXPECT_EQ(f.checkStamped, QString());                      // stamped stock not kept
    s.stampedInventoryEnabled = true;
    EXPECT_EQ(pickFormulas(w.main(), 10, s).checkStamped, QStringLiteral("checkStamped=''"));
    line(3, 1, 1, 1, {}, 12.0);
    EXPECT_EQ(pickFormulas(w.main(), 10, s).checkStamped,
              QStringLiteral("checkStamped='** Check Stamped **'"));
    // An order without lines counts 0 everywhere.
    const PickFormulas none = pickFormulas(w.main(), 99, s);
    EXPECT_EQ(none.totPieces, QStringLiteral("totPieces='0'"));
    EXPECT_EQ(none.checkStamped, QStringLiteral("checkStamped=''"));
}

} // namespace
} // namespace kx::picking
