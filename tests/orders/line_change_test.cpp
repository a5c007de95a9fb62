/*
 * Checks how an order line is opened, edited, saved and deleted, and how changes to the order
 * header reach its lines. An edit follows one path: findViewLine fetches the row,
 * prepareChangeLine turns it into input, checkLineChange yields either LineChanges or the refused
 * entry, and saveLineChange writes the result. ChangeWorld supplies order 500 and the shared
 * OrderContext, which carries the running total, the rights and the line view between these calls.
 * Header changes go from prepareHeaderChanges through checkHeaderEntries to applyHeaderChanges,
 * and successive calls build on the order type left by the one before.
 */
#include "orders/header_changes.h"
#include "orders/line/line_change.h"
#include "orders/order_context.h"
#include "orders/order_line.h"
#include "orders/order_lines.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

using Fields = std::vector<std::pair<QString, QVariant>>;

// Order 500 of customer 77 on screen, every line listed, lines added per test.
struct ChangeWorld {
    test::TestWorld w;
    OrderScreenConfig config;
    OrderContext ctx;

    ChangeWorld()
    {
        test::addCustomer(w.main(), 77, QStringLiteral("CORNER MARKET"),
                          {{QStringLiteral("C_SalesTaxCode"), 4}});
        OrderHeader h;
        h.Order_Number = 500;
        h.C_Number = 77;
        h.Order_Date = QDate(2026, 12, 17);
        // The header is stored as well as kept in the context, because the header test loads it
        // back from the database.
        OrderRepository(w.main()).create(h);
        ctx.order.header = h;
        ctx.order.currentOrder = 500;
        ctx.order.currentCustomer = 77;
        ctx.customerContext.row =
            w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 77"));
        // The view decides which lines findViewLine can find, so it is set before a test calls
        // open(). With all lines listed, short-shipped ones stay reachable until a test switches
        // to the confirmed view.
        setOrderDetail(ctx, settings(), LineView::All, true);
    }
    Settings& settings() { return w.session->settings; }

    void line(int number, const Fields& fields = {})
    {
        OrderLine l;
        l.Order_Number = 500;
        l.Line_Number = number;
        l.Item_Number = 10;
        l.Description = QStringLiteral("ITEM");
        l.Quantity_Ordered = 2;
        l.Quantity_Shipped = 2;
        l.Pack = 1;
        l.Sales_Category = 2;
        l.Price = Currency::fromDouble(5.25);
        l.Cost = Currency::fromDouble(4);
        // The given fields replace columns after the full row is built, so a test states only the
        // columns it is about.
        db::Row row = orderLineRow(l);
        for (const auto& [name, value] : fields)
            row.set(name, value);
        w.main().insert(QStringLiteral("Order_Detail"), row);
    }
    db::Row stored(int number)
    {
        // The line must exist, since the result is dereferenced at once.
        return *w.main().first(
            QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = 500 AND Line_Number = :l"),
            {{QStringLiteral(":l"), number}});
    }
    double field(int number, const char* name)
    {
        // A NULL column reads as 0 through QVariant, so a check for 0 does not tell the two apart.
        return stored(number).value(QString::fromLatin1(name)).toDouble();
    }
    ChangeLineInput open(int number)
    {
        // The line is looked up through the current view, so one that the confirmed view hides
        // cannot be opened this way.
        const auto row = findViewLine(w.main(), ctx, number);
        EXPECT_TRUE(row.has_value());
        return prepareChangeLine(*row, ctx, config, settings());
    }
    static ChangeLineEntries entriesOf(const ChangeLineInput& in)
    {
        // These are the entries of an operator who presses OK without typing; a test then changes
        // just the box it is about. Fields are copied one by one, so a new entry has to be added
        // here or it keeps its default.
        ChangeLineEntries e;
        e.size = in.size;
        e.description = in.description;
        e.pack = in.pack;
        e.price = in.price;
        e.cost = in.cost;
        e.netCost = in.netCost;
        // Retail is the one entry not copied as it is: an empty text becomes 0.
        e.retail = in.retail.isEmpty() ? QStringLiteral("0") : in.retail;
        e.priceReference = in.priceReference;
        e.message = in.message;
        e.quantityOrdered = in.quantityOrdered;
        e.quantityShipped = in.quantityShipped;
        e.itemCodeIndex = in.itemCodeIndex;
        e.taxable = in.taxable;
        return e;
    }
};

TEST(LineChange, OkStoresTheEntriesRoundedWithCostsInThreeDecimals)
{
    struct Case {
        const char* proves;
        const char* entry; // price, pack or cost
        const char* typed;
        const char* field;
        double stored;
    };
    // Rounding half to even takes 2.5 down to 2, where rounding half up would give 3. The cost of
    // 1.126 would turn into 1.13 if it were rounded to two decimals.
    const Case cases[] = {
        {"a pack of 0 is stored as 1", "pack", "0", "Pack", 1},
        {"a pack rounds half to even", "pack", "2.5", "Pack", 2},
        {"a cost keeps its three decimals", "cost", "1.126", "Cost", 1.126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        ChangeWorld x;
        x.line(1);
        const ChangeLineInput in = x.open(1);
        ChangeLineEntries e = ChangeWorld::entriesOf(in);
        const QString typed = QString::fromLatin1(c.typed);
        if (QLatin1String(c.entry) == QLatin1String("price")) e.price = typed;
        if (QLatin1String(c.entry) == QLatin1String("pack")) e.pack = typed;
        if (QLatin1String(c.entry) == QLatin1String("cost")) e.cost = typed;
        // The answer holds LineChanges when the entries pass and a ChangeLineEntry when one is
        // refused, so its type is asserted before std::get reads it.
        const auto answer = checkLineChange(x.w.ui, in, e);
        ASSERT_TRUE(std::holds_alternative<LineChanges>(answer));
        ASSERT_TRUE(saveLineChange(x.w.main(), x.ctx, x.settings(), 1, std::get<LineChanges>(answer)));
        EXPECT_DOUBLE_EQ(x.field(1, c.field), c.stored);
        EXPECT_TRUE(x.w.ui.messages().empty());
    }
    // A cost is filled up to three decimals, a price gets two and loses its leading zero, and a
    // quantity is rounded to two.
    EXPECT_EQ(costEntryText(QStringLiteral("1.126")), QStringLiteral("1.126"));
    EXPECT_EQ(costEntryText(QStringLiteral("1.5")), QStringLiteral("1.500"));
    EXPECT_EQ(priceEntryText(QStringLiteral("0.5")), QStringLiteral(".50"));
    EXPECT_EQ(quantityEntryText(QStringLiteral("2.555")), QStringLiteral("2.56"));
}

TEST(LineChange, EntriesAreCheckedInOrderAndThePriceNotBelowTheTobaccoTaxes)
{
    ChangeWorld x;
    x.line(1, {{QStringLiteral("OTP_Amount_State"), 0.60},
               {QStringLiteral("OTP_Amount_County"), 0.25},
               {QStringLiteral("OTP_Amount_City"), 0.20}});
    ChangeLineInput in = x.open(1);
    // The tobacco taxes add up to 0.60 + 0.25 + 0.20 = 1.05. The note gives the price without
    // them, 5.25 - 1.05 = 4.20, and then their sum.
    EXPECT_EQ(in.priceTaxNote, QStringLiteral("$4.20 / $1.05"));
    EXPECT_EQ(in.lineCaption, QStringLiteral("Line Number:  1"));

    // The row with price x and shipped y shows the order of the checks, as only Quantity Shipped
    // is named. For -0.80 the sign matters: 0.80 would be above the lowest price of 0.75 and pass.
    // 1E14 reads as a number, so it is refused for its size and not as invalid data.
    const struct {
        const char* proves;
        double tOTP;
        const char* price;
        const char* shipped;
        const char* pack;
        ChangeLineEntry refused;
        const char* message;
    } cases[] = {
        {"below the taxes", 0.75, "0.70", "2", "1", ChangeLineEntry::Price,
         "Price cannot be less than calculated tax amount."},
        {"equal to the taxes passes", 0.75, "0.75", "2", "1", ChangeLineEntry::None, ""},
        {"a negative price is refused, not made positive", 0.75, "-0.80", "2", "1", ChangeLineEntry::Price,
         "Price: enter it without a minus sign."},
        {"a negative pack likewise", 0, "1", "2", "-12", ChangeLineEntry::Pack,
         "Pack: enter it without a minus sign."},
        {"quantity shipped before price", 0.75, "x", "y", "1", ChangeLineEntry::QuantityShipped,
         "Invalid Data:  Quantity Shipped"},
        {"pack", 0, "1", "2", "z", ChangeLineEntry::Pack, "Invalid Data:  Pack"},
        {"a quantity no line carries", 0, "1", "99999999999", "1", ChangeLineEntry::QuantityShipped,
         "The quantity is too large: a line takes at most 99,999,999."},
        {"the largest quantity passes", 0, "1", "99999999", "1", ChangeLineEntry::None, ""},
        {"a price no line carries", 0, "1E14", "2", "1", ChangeLineEntry::Price,
         "The price is too large: a line takes a price of at most 999,999.99."},
        {"the largest price passes", 0, "999999.99", "2", "1", ChangeLineEntry::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        // The rows share one world because nothing is saved, but the messages have to go so that
        // the count below belongs to this row.
        x.w.ui.clear();
        // Replaces the 1.05 taken from the line, so each row sets its own lowest price.
        in.tOTP = Currency::fromDouble(c.tOTP);
        ChangeLineEntries e = ChangeWorld::entriesOf(in);
        e.price = QString::fromLatin1(c.price);
        e.quantityShipped = QString::fromLatin1(c.shipped);
        e.pack = QString::fromLatin1(c.pack);
        const auto answer = checkLineChange(x.w.ui, in, e);
        if (c.refused == ChangeLineEntry::None) {
            EXPECT_TRUE(std::holds_alternative<LineChanges>(answer));
            EXPECT_TRUE(x.w.ui.messages().empty());
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ChangeLineEntry>(answer));
        EXPECT_EQ(std::get<ChangeLineEntry>(answer), c.refused);
        // Checking stops at the first refused entry, so a single message appears even when two
        // entries are wrong.
        ASSERT_EQ(x.w.ui.messages().size(), 1u);
        EXPECT_EQ(x.w.ui.messages()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    }
}

TEST(LineChange, TheLineTaxComesFromTheCategoryRateOrGoesIntoTheOtherCharge)
{
    // The tax is worked out on the price less off-invoice: (10.00 - 1.00) x 0.06 = 0.54.
    // Multiplied by the quantity of 7 it would be 3.78, so 0.54 shows that the quantity is left
    // out.
    const struct {
        const char* proves;
        bool ticked;
        bool otherChargeLines;
        double salesTax;
        bool taxable;
        double otherCharge; // -1: kept as stored
    } cases[] = {
        {"taxed per unit, whatever the quantity", true, false, 0.54, true, -1},
        {"other-charge lines: the tax is the other charge", true, true, 0, false, 0.54},
        {"not ticked, other-charge lines still charge", false, true, 0, false, 0.54},
        {"not ticked: no tax", false, false, 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        ChangeWorld x;
        // The index is the line's Sales_Category, which line() sets to 2. The rate and the setting
        // below have to be in place before open(), which hands both to prepareChangeLine.
        x.config.categoryTaxRate[2] = 0.06;
        x.settings().otherChargeLines = c.otherChargeLines;
        x.line(1, {{QStringLiteral("Price"), 10.00},
                   {QStringLiteral("OffInvoice_Amount"), 1.00},
                   {QStringLiteral("Quantity_Ordered"), 7},
                   {QStringLiteral("Quantity_Shipped"), 7},
                   {QStringLiteral("Other_Charge"), 9.99},
                   {QStringLiteral("stax_state"), 0.3}});
        const ChangeLineInput in = x.open(1);
        ChangeLineEntries e = ChangeWorld::entriesOf(in);
        e.taxable = c.ticked;
        const auto answer = checkLineChange(x.w.ui, in, e);
        ASSERT_TRUE(saveLineChange(x.w.main(), x.ctx, x.settings(), 1, std::get<LineChanges>(answer)));
        EXPECT_DOUBLE_EQ(x.field(1, "Sales_Tax"), c.salesTax);
        EXPECT_EQ(x.field(1, "Taxable") != 0, c.taxable);
        // The calculation gives 0.54, so finding 9.99 again means that the other charge was left
        // alone.
        EXPECT_DOUBLE_EQ(x.field(1, "Other_Charge"), c.otherCharge < 0 ? 9.99 : c.otherCharge);
        // The stored state tax stays only where the line keeps a sales tax; in the other cases it
        // is cleared as well.
        EXPECT_DOUBLE_EQ(x.field(1, "stax_state"), c.ticked && !c.otherChargeLines ? 0.3 : 0);
    }
}

TEST(LineChange, TheCountMovesFromTheOldPiecesToTheNewAndTheSpecialGivesBackWhatTheLineNoLongerUses)
{
    ChangeWorld x;
    x.settings().changeLineQtyMode = 2;
    x.w.main().insert(QStringLiteral("Inventory_Specials"),
                      {{QStringLiteral("Item_Number"), 10}, {QStringLiteral("Units_Limit"), 20}});
    // Special_ID is read back from the table because the insert above does not set it.
    x.line(1, {{QStringLiteral("Quantity_Ordered"), 6},
               {QStringLiteral("Quantity_Shipped"), 2.5},
               {QStringLiteral("Special_Units"), 6},
               {QStringLiteral("Special_ID"),
                x.w.main().scalar(QStringLiteral("SELECT Special_ID FROM Inventory_Specials"))}});
    x.ctx.totals.runningTotal = Currency::fromDouble(10);
    const ChangeLineInput in = x.open(1);
    ChangeLineEntries e = ChangeWorld::entriesOf(in);
    // Ordering 4 instead of 6 frees 2 units of the special, so the line keeps 4 and the limit
    // rises from 20 to 22.
    e.quantityOrdered = QStringLiteral("4");
    e.quantityShipped = QStringLiteral("-2.5");
    // A negative shipped quantity makes checkLineChange ask, so the answer is queued first. The
    // reply then travels to the save inside LineChanges.
    x.w.ui.answer(Answer::Yes);
    const auto answer = checkLineChange(x.w.ui, in, e);
    ASSERT_TRUE(std::holds_alternative<LineChanges>(answer));
    EXPECT_TRUE(std::get<LineChanges>(answer).Credit_ReturnToStock);
    EXPECT_EQ(x.w.ui.messages().at(0).text, QStringLiteral("Return to stock ?"));
    EXPECT_EQ(x.w.ui.messages().at(0).title, QStringLiteral("Credit Item"));
    ASSERT_TRUE(saveLineChange(x.w.main(), x.ctx, x.settings(), 1, std::get<LineChanges>(answer)));
    // 10 - 3 (2.5 counts 3) + (-2) (-2.5 counts -2)
    EXPECT_EQ(x.ctx.totals.runningTotal, Currency::fromDouble(5));
    EXPECT_DOUBLE_EQ(x.field(1, "Special_Units"), 4);
    EXPECT_EQ(x.w.main().scalar(QStringLiteral("SELECT Units_Limit FROM Inventory_Specials")).toInt(), 22);

    // A line another workstation deleted meanwhile: nothing written, no count moved.
    x.w.main().execute(QStringLiteral("DELETE FROM Order_Detail"));
    // The changes are the ones that were saved above, so only the missing line can make this call
    // fail.
    EXPECT_FALSE(saveLineChange(x.w.main(), x.ctx, x.settings(), 1, std::get<LineChanges>(answer)));
    EXPECT_EQ(x.ctx.totals.runningTotal, Currency::fromDouble(5));
}

TEST(LineChange, OpeningFollowsRightsCodesAndTheLineView)
{
    ChangeWorld x;
    x.line(1,
           {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}, {QStringLiteral("OTP_CalcOption"), 2}});
    x.line(2,
           {{QStringLiteral("Delivery_Code"), QStringLiteral("X")}, {QStringLiteral("Quantity_Shipped"), 1}});
    // Set before open(), because prepareChangeLine gets the rights with the context and decides
    // there whether the price can be edited.
    x.ctx.rights.allowChangePrice = false;
    const ChangeLineInput unit = x.open(1);
    EXPECT_TRUE(unit.unitCode);
    EXPECT_EQ(unit.itemCodeIndex, 6);
    EXPECT_FALSE(unit.priceEnabled);
    EXPECT_FALSE(unit.costShown);
    EXPECT_FALSE(unit.referenceEnabled);
    ChangeLineEntries e = ChangeWorld::entriesOf(unit);
    // The delivery code travels as a list index, 6 for U, and the check turns it back into the
    // letter.
    EXPECT_EQ(std::get<LineChanges>(checkLineChange(x.w.ui, unit, e)).Delivery_Code, QStringLiteral("U"));

    const ChangeLineInput other = x.open(2);
    // X has no place in the list, so nothing is selected. An index of -1 has to keep the stored
    // code, or pressing OK without a change would lose it.
    EXPECT_EQ(other.itemCodeIndex, -1);
    e = ChangeWorld::entriesOf(other);
    EXPECT_EQ(std::get<LineChanges>(checkLineChange(x.w.ui, other, e)).Delivery_Code, QStringLiteral("X"));

    // Only the confirmed lines listed: line 2 (ordered 2, shipped 1) is not found.
    x.ctx.order.ORDER_CONFIRMATION_MODE = true;
    setOrderDetail(x.ctx, x.settings(), LineView::Confirmed, true);
    EXPECT_TRUE(findViewLine(x.w.main(), x.ctx, 1).has_value());
    EXPECT_FALSE(findViewLine(x.w.main(), x.ctx, 2).has_value());
}

TEST(LineDelete, TheLineGoesWithItsPiecesAndTheOthersKeepTheirNumbers)
{
    // The mode decides what a line counts for. With 4 ordered and 1.5 shipped, mode 2 counts the
    // shipped pieces as a whole 2, mode 1 takes the 1.5 as it is, and mode 0 takes the 4 ordered.
    const struct {
        int mode;
        double lowered;
    } cases[] = {{2, 2}, {1, 1.5}, {0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ChangeWorld x;
        x.settings().changeLineQtyMode = static_cast<std::int16_t>(c.mode);
        x.w.main().insert(QStringLiteral("Inventory_Specials"),
                          {{QStringLiteral("Item_Number"), 10}, {QStringLiteral("Units_Limit"), 20}});
        const QVariant special =
            x.w.main().scalar(QStringLiteral("SELECT Special_ID FROM Inventory_Specials"));
        for (int n = 1; n <= 3; ++n)
            x.line(n, {{QStringLiteral("Quantity_Ordered"), 4},
                       {QStringLiteral("Quantity_Shipped"), 1.5},
                       {QStringLiteral("Special_Units"), n == 2 ? 4 : 0},
                       {QStringLiteral("Special_ID"), n == 2 ? special : QVariant(0)}});
        x.ctx.totals.runningTotal = Currency::fromDouble(10);
        const DeleteLineInput shown = deleteLineInput(x.stored(2));
        EXPECT_EQ(shown.lineNumber, QStringLiteral("2"));
        EXPECT_EQ(shown.quantityOrdered, QStringLiteral("4"));
        // line() sets no size, and the dialog data shows that as a single blank.
        EXPECT_EQ(shown.size, QStringLiteral(" "));
        ASSERT_TRUE(deleteOrderLine(x.w.main(), x.ctx, x.settings(), 2));
        EXPECT_EQ(x.ctx.totals.runningTotal, Currency::fromDouble(10 - c.lowered));
        const auto left =
            x.w.main().rows(QStringLiteral("SELECT Line_Number FROM Order_Detail ORDER BY Line_Number"));
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[1].value(QStringLiteral("Line_Number")).toInt(), 3);
        EXPECT_EQ(x.w.main().scalar(QStringLiteral("SELECT Units_Limit FROM Inventory_Specials")).toInt(),
                  24);
        EXPECT_FALSE(deleteOrderLine(x.w.main(), x.ctx, x.settings(), 2));
    }
}

TEST(HeaderChanges, ChecksCorrectToZeroSalespeopleByNumberAndDirectShipMarksEveryLine)
{
    ChangeWorld x;
    for (int s : {1, 2, 5})
        test::nameSalesperson(x.w.main(), s, QStringLiteral("REP %1").arg(s));
    x.w.main().insert(QStringLiteral("routes"),
                      {{QStringLiteral("Route_Number"), QStringLiteral("104")},
                       {QStringLiteral("Route_Description"), QStringLiteral("NORTH")}});
    x.line(1);
    x.line(2, {{QStringLiteral("Quantity_Shipped"), 1}}); // hidden by the confirmed view below
    x.ctx.order.ORDER_CONFIRMATION_MODE = true;
    setOrderDetail(x.ctx, x.settings(), LineView::Confirmed, true);

    const HeaderChangesInput in =
        prepareHeaderChanges(x.w.main(), x.ctx.order.header, x.settings(), x.config);
    ASSERT_EQ(in.salespeople.size(), 30u);
    // The position in the list is the salesperson number less one. Index 2 is number 3, which was
    // given no name and still has its entry, and index 4 is number 5.
    EXPECT_EQ(in.salespeople[2].entry, QStringLiteral("03: "));
    EXPECT_EQ(in.salespeople[4].entry, QStringLiteral("05: REP 5"));
    EXPECT_EQ(in.routeIndex, 0);
    // The displayed text must lead back to the route number, as it is all that routeOfEntry is
    // given.
    EXPECT_EQ(routeOfEntry(in.routes.at(0).entry), QStringLiteral("104"));
    EXPECT_EQ(stopEntryText(QStringLiteral("12a")), QStringLiteral("0"));

    HeaderEntries e;
    e.truck = QStringLiteral(" 12 ");
    e.stop = QStringLiteral("12a");
    e.bundles = QStringLiteral("3");
    e.deliveryAmount = QStringLiteral("abc");
    e.reference = QStringLiteral(" ");
    e.salespersonIndex = 4;
    e.orderType = DirectShip;
    // Bad numbers do not stop a header change, unlike in checkLineChange. They are set to zero
    // with one message each, the stop before the delivery charge, and the correction is written
    // back into e, which is why e.stop reads 0 afterwards.
    const HeaderChanges c = checkHeaderEntries(x.w.ui, in, e);
    const auto shown = x.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Non-numeric stop number - set to zero"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Stop"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Non-numeric delivery charge - set to zero"));
    EXPECT_EQ(e.stop, QStringLiteral("0"));
    EXPECT_EQ(c.S_Number, 5);
    EXPECT_EQ(c.S_Name, QStringLiteral("REP 5"));

    applyHeaderChanges(x.w.main(), x.ctx, c);
    const auto header = OrderRepository(x.w.main()).load(500);
    EXPECT_EQ(header->C_Stop, 0);
    // Blanks around an entry are dropped: the truck loses them on both sides, and a reference of
    // one blank ends up empty.
    EXPECT_EQ(header->C_Truck, QStringLiteral("12"));
    EXPECT_EQ(header->Reference, QString());
    EXPECT_EQ(header->S_Number, 5);
    EXPECT_EQ(header->Order_Type, DirectShip);
    EXPECT_FALSE(header->Delivery_Charge);
    EXPECT_EQ(x.ctx.order.currentOrderType, DirectShip);
    EXPECT_EQ(
        x.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE DirectShip <> 0")).toInt(),
        2);

    // Between the other types the lines stay as they are; back from direct ship they are cleared.
    HeaderChanges toBackorder = c;
    toBackorder.Order_Type = Backorder;
    // The order is still direct ship from the call before, and leaving that type is what clears
    // the marks.
    applyHeaderChanges(x.w.main(), x.ctx, toBackorder);
    EXPECT_EQ(
        x.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE DirectShip <> 0")).toInt(),
        0);
    // One line is marked by hand so that a clearing would show. The order is a backorder by now,
    // so the change to PreBook has to leave the count at 1.
    x.w.main().execute(QStringLiteral("UPDATE Order_Detail SET DirectShip = -1 WHERE Line_Number = 1"));
    HeaderChanges toPreBook = c;
    toPreBook.Order_Type = PreBook;
    applyHeaderChanges(x.w.main(), x.ctx, toPreBook);
    EXPECT_EQ(
        x.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE DirectShip <> 0")).toInt(),
        1);
}

} // namespace
} // namespace kx::orders
