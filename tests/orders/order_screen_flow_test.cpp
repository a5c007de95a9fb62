/*
 * Covers the functions behind the order screen: resetting the context, searching and loading
 * customers, building the customer message, listing order lines and reading a typed price.
 * OrderContext is the state they share. A caller sets the current customer or order in it, the
 * functions read it from there and put their results or choices back, and clear() empties it
 * between orders. Problems reach the user as messages, which the tests read from the TestWorld,
 * while the return value or a flag tells the caller.
 */
#include "orders/order_context.h"
#include "orders/order_lines.h"
#include "orders/order_screen_flow.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <functional>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// The reset list: each row dirties one member as an order on screen would and says whether the reset
// takes it back to its empty state.
TEST(OrderContextClear, EmptiesWhatTheResetListNamesAndKeepsTheScreensOwnChoices)
{
    // The last member says what clear() is expected to do: true for a field that belongs to the
    // order, false for one that outlasts it.
    struct Row {
        const char* member;
        std::function<void(OrderContext&)> dirty;
        std::function<bool(const OrderContext&)> isEmpty;
        bool cleared;
    };
    // Empty does not mean zero everywhere. The basis in unfairOptions goes back to -1, because 0
    // and 1 are real choices, and a right counts as empty when it is granted, so its row dirties
    // it with false. The input area is represented by a single field of the line draft, and the
    // customer row by customer() finding nothing.
    const Row rows[] = {
        {"cigLicenseCat", [](auto& c) { c.customerContext.cigLicenseCat = 3; },
         [](const auto& c) { return c.customerContext.cigLicenseCat == 0; }, true},
        {"otherLicenseCat", [](auto& c) { c.customerContext.otherLicenseCat = 4; },
         [](const auto& c) { return c.customerContext.otherLicenseCat == 0; }, true},
        {"existingOrderRecall", [](auto& c) { c.order.existingOrderRecall = 9; },
         [](const auto& c) { return c.order.existingOrderRecall == 0; }, true},
        {"unfairOptions", [](auto& c) { c.customerContext.unfairOptions = 1; },
         [](const auto& c) { return c.customerContext.unfairOptions == -1; }, true},
        {"CreditCheck_Previous_Balance", [](auto& c) { c.totals.CreditCheck_Previous_Balance = Currency::fromRaw(5); },
         [](const auto& c) { return c.totals.CreditCheck_Previous_Balance == Currency(); }, true},
        {"ORDER_CONFIRMATION_MODE", [](auto& c) { c.order.ORDER_CONFIRMATION_MODE = true; },
         [](const auto& c) { return !c.order.ORDER_CONFIRMATION_MODE; }, true},
        {"SUBTOTAL_ONLY_810", [](auto& c) { c.order.SUBTOTAL_ONLY_810 = true; },
         [](const auto& c) { return !c.order.SUBTOTAL_ONLY_810; }, true},
        {"ePickFileOnly", [](auto& c) { c.order.ePickFileOnly = true; },
         [](const auto& c) { return !c.order.ePickFileOnly; }, true},
        {"ePickFileSkip", [](auto& c) { c.order.ePickFileSkip = true; },
         [](const auto& c) { return !c.order.ePickFileSkip; }, true},
        {"recallMode", [](auto& c) { c.order.recallMode = true; }, [](const auto& c) { return !c.order.recallMode; },
         true},
        {"POS_HouseCharge", [](auto& c) { c.totals.POS_HouseCharge = true; },
         [](const auto& c) { return !c.totals.POS_HouseCharge; }, true},
        {"POS_HouseChargeReceipt2", [](auto& c) { c.totals.POS_HouseChargeReceipt2 = true; },
         [](const auto& c) { return !c.totals.POS_HouseChargeReceipt2; }, true},
        {"input area (ClearInputArea)", [](auto& c) { c.lineDraft.itemSelect = true; },
         [](const auto& c) { return !c.lineDraft.itemSelect; }, true},
        {"noEdit (unlockAR)", [](auto& c) { c.order.noEdit = true; }, [](const auto& c) { return !c.order.noEdit; },
         true},
        {"hasBeenInvoiced (unlockAR)", [](auto& c) { c.order.hasBeenInvoiced = true; },
         [](const auto& c) { return !c.order.hasBeenInvoiced; }, true},
        {"depositOverride", [](auto& c) { c.totals.depositOverride = Currency::fromRaw(2); },
         [](const auto& c) { return c.totals.depositOverride == Currency(); }, true},
        {"runningTotal", [](auto& c) { c.totals.runningTotal = Currency::fromRaw(7); },
         [](const auto& c) { return c.totals.runningTotal == Currency(); }, true},
        {"runningTotalDollars", [](auto& c) { c.totals.runningTotalDollars = Currency::fromRaw(7); },
         [](const auto& c) { return c.totals.runningTotalDollars == Currency(); }, true},
        {"runningTotalDollars_BeforeOtherCharges",
         [](auto& c) { c.totals.runningTotalDollars_BeforeOtherCharges = Currency::fromRaw(7); },
         [](const auto& c) { return c.totals.runningTotalDollars_BeforeOtherCharges == Currency(); }, true},
        {"currentOrder", [](auto& c) { c.order.currentOrder = 12; },
         [](const auto& c) { return c.order.currentOrder == 0; }, true},
        {"currentOrderType", [](auto& c) { c.order.currentOrderType = DirectShip; },
         [](const auto& c) { return c.order.currentOrderType == 0; }, true},
        {"currentCustomer", [](auto& c) { c.order.currentCustomer = 5; },
         [](const auto& c) { return c.order.currentCustomer == 0; }, true},
        {"noDeliveryCharge", [](auto& c) { c.order.noDeliveryCharge = true; },
         [](const auto& c) { return !c.order.noDeliveryCharge; }, true},
        {"newOrder", [](auto& c) { c.order.newOrder = true; }, [](const auto& c) { return !c.order.newOrder; }, true},
        {"invoiceChanges", [](auto& c) { c.order.invoiceChanges = true; },
         [](const auto& c) { return !c.order.invoiceChanges; }, true},
        {"remoteCreate", [](auto& c) { c.order.remoteCreate = true; },
         [](const auto& c) { return !c.order.remoteCreate; }, true},
        {"service_charge_amount", [](auto& c) { c.order.service_charge_amount = Currency::fromRaw(3); },
         [](const auto& c) { return c.order.service_charge_amount == Currency(); }, true},
        {"customer row", [](auto& c) { c.customerContext.row = db::Row{{QStringLiteral("C_Number"), 5}}; },
         [](const auto& c) { return !c.customer(); }, true},
        // The screen's and the user's: they outlast the order.
        {"invoiceDate", [](auto& c) { c.order.invoiceDate = QDate(2024, 5, 1); },
         [](const auto& c) { return !c.order.invoiceDate.isValid(); }, false},
        {"rights", [](auto& c) { c.rights.allowChangePrice = false; },
         [](const auto& c) { return c.rights.allowChangePrice; }, false},
        {"report choices", [](auto& c) { c.reportChoices.tempCat = 4; },
         [](const auto& c) { return c.reportChoices.tempCat == 0; }, false},
    };
    for (const Row& r : rows) {
        // A new context for each row keeps one dirtied field from hiding behind another.
        OrderContext c;
        r.dirty(c);
        // Guards the row itself: if the change had no effect, the check after clear() would pass
        // without proving anything. Being an ASSERT, it ends the whole test.
        ASSERT_FALSE(r.isEmpty(c)) << r.member;
        c.clear();
        // Comparing with the expected value works in both directions, so a kept field that clear()
        // empties fails just like an order field that it forgets.
        EXPECT_EQ(r.isEmpty(c), r.cleared) << r.member;
    }
}

class OrderScreenFlowTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    OrderContext context;

    // Adds a customer with only the fields these tests vary. The inactive mark is written as -1 or
    // 0, the engine's Yes and No.
    void customer(int number, const char* name, bool inactive = false, const char* memo = "",
                  const char* status = "")
    {
        test::addCustomer(w.main(), number, QString::fromLatin1(name),
                          {{QStringLiteral("C_Inactive"), inactive ? -1 : 0},
                           {QStringLiteral("C_Memo"), QString::fromLatin1(memo)},
                           {QStringLiteral("C_Status"), QString::fromLatin1(status)}});
    }
};

TEST_F(OrderScreenFlowTest, TheNameSearchLooksAtActiveCustomersOnly)
{
    customer(1, "O'Neil Market");
    customer(2, "Zed Stores", true);
    struct Case {
        const char* pattern;
        bool match;
    };
    // The quote in the pattern comes already doubled, as it has to be inside SQL text, and the
    // case of the letters does not matter. A star or an empty pattern finds everybody, while a
    // percent sign is looked for as an ordinary character. "Zed" fails because that customer is
    // inactive.
    for (const Case& c : {Case{"o''neil", true}, Case{"Zed", false}, Case{"*", true}, Case{"", true},
                          Case{"%", false}}) {
        // Messages pile up in the world, so they are cleared to count only those of this case.
        w.ui.clear();
        // The flag starts at the opposite of the expected value, which forces the search to set it
        // as well as to reset it.
        context.order.noCustomerMatch = !c.match;
        verifyCustomers(w.main(), w.ui, context, QString::fromLatin1(c.pattern));
        EXPECT_EQ(context.order.noCustomerMatch, !c.match) << c.pattern;
        if (c.match) {
            EXPECT_TRUE(w.ui.messages().empty()) << c.pattern;
        } else {
            ASSERT_EQ(w.ui.messages().size(), 1u) << c.pattern;
            EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No customers were found matching your criteria"));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("New Order"));
        }
    }
}

TEST(CustomerMessage, ShowsTheMemoAfterTheGeneralMessage)
{
    struct Case {
        const char* proves;
        const char* main;
        const char* memo;
        const char* status;
        // Nothing at all and an empty text are different answers: the first means there is no
        // message, the second a message without words.
        std::optional<QString> shown;
    };
    // A memo counts when it starts with MSG: or when the status is MSG. With the mark, the text
    // runs from behind the colon to the tilde, so " msg:HELLO~X " gives HELLO; with the status,
    // the whole memo is used. A blank line separates it from the general message, and stays there
    // even when the memo is empty.
    const Case cases[] = {
        {"marked in lower case, cut at the tilde", "WELCOME", " msg:HELLO~X ", "",
         QStringLiteral("WELCOME\r\n\r\nHELLO")},
        {"no general message", "", "MSG:HELLO", "", QStringLiteral("HELLO")},
        {"status MSG shows the whole memo", "", "Call first", "msg", QStringLiteral("Call first")},
        {"status MSG with an empty memo", "WELCOME", "", "MSG", QStringLiteral("WELCOME\r\n\r\n")},
        {"status MSG, empty memo, no general message", "", "", "MSG", QStringLiteral("")},
        {"an ordinary memo is no message", "WELCOME", "Pays late", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const db::Row row{{QStringLiteral("C_Memo"), QString::fromLatin1(c.memo)},
                          {QStringLiteral("C_Status"), QString::fromLatin1(c.status)}};
        EXPECT_EQ(customerMessage(QString::fromLatin1(c.main), row), c.shown) << c.proves;
    }
    // Null columns read like empty ones, so such a customer has no message and the call does not
    // fail.
    EXPECT_EQ(customerMessage({}, db::Row{{QStringLiteral("C_Memo"), QVariant()},
                                         {QStringLiteral("C_Status"), QVariant()}}),
              std::nullopt);
}

TEST_F(OrderScreenFlowTest, GetCustPutsTheCustomerRowIntoTheContextOrSaysItIsMissing)
{
    customer(5, "ABLE");
    // The customer to load is passed through the context, not as an argument, so this must be set
    // before each call.
    context.order.currentCustomer = 5;
    EXPECT_TRUE(getCust(w.main(), w.ui, w.session->settings, context));
    ASSERT_TRUE(context.customer());
    EXPECT_EQ(context.customer()->value(QStringLiteral("C_Name")).toString(), QStringLiteral("ABLE"));

    // State 12, no county, city 305: the state's and the city's special rules, none for the county.
    for (auto [taxClass, code] : {std::pair{0, 12}, std::pair{1, 12}, std::pair{2, 305}, std::pair{0, 305}})
        w.main().insert(QStringLiteral("Taxrules"), {{QStringLiteral("TaxClass"), taxClass},
                                                     {QStringLiteral("Taxcode"), code},
                                                     {QStringLiteral("Taxrule"), QStringLiteral("R")}});
    // Class 0 is the state, 1 the county and 2 the city, and a rule needs both class and code to
    // match. The rows (1, 12) and (0, 305) are near misses: the first has the county's class with
    // the state's code, the second the state's class with the city's code.
    w.main().execute(QStringLiteral("UPDATE Customer SET C_SalesTaxCode = 12, C_Field01 = 0, C_Field02 = 305 "
                                    "WHERE C_Number = 5"));
    // The customer is loaded again because the context still holds the row, and the rules, from
    // before the update.
    EXPECT_TRUE(getCust(w.main(), w.ui, w.session->settings, context));
    // A reference into the context, so it shows the sets of the latest load; the checks on it come
    // before the next call.
    const CustomerTaxSets& sets = context.customerContext.taxSets;
    ASSERT_EQ(sets.rstSpecialTaxRules_State.size(), 1u);
    EXPECT_EQ(sets.rstSpecialTaxRules_State[0].Taxclass, 0);
    EXPECT_EQ(sets.rstSpecialTaxRules_State[0].Taxcode, 12);
    // The customer's county code is 0, which no rule carries, so the set stays empty.
    EXPECT_TRUE(sets.rstSpecialTaxRules_County.empty());
    ASSERT_EQ(sets.rstSpecialTaxRules_City.size(), 1u);
    EXPECT_EQ(sets.rstSpecialTaxRules_City[0].Taxclass, 2);
    EXPECT_EQ(sets.rstSpecialTaxRules_City[0].Taxcode, 305);

    context.order.currentCustomer = 6;
    // After a failed load the number in the context is 6 while the row is still that of customer
    // 5. A caller has to heed the false before it uses the row.
    EXPECT_FALSE(getCust(w.main(), w.ui, w.session->settings, context));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("FATAL ERROR - Customer 6 Not Found."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Customer Number"));
    EXPECT_EQ(context.customer()->value(QStringLiteral("C_Number")).toInt(), 5); // the previous one stays
}

TEST_F(OrderScreenFlowTest, LineViewsAndSorts)
{
    // line, category, description, ordered, shipped, confirmed
    const std::tuple<int, int, const char*, double, double, int> lines[] = {
        {1, 2, "ZETA", 5, 5, 0}, {2, 1, "BETA", 4, 2, -1}, {3, 1, "ALPHA", 1, 1, 0}};
    for (const auto& [line, category, description, ordered, shipped, confirmed] : lines)
        w.main().insert(QStringLiteral("Order_Detail"),
                        {{QStringLiteral("Order_Number"), 40}, {QStringLiteral("Line_Number"), line},
                         {QStringLiteral("Sales_Category"), category},
                         {QStringLiteral("Description"), QString::fromLatin1(description)},
                         {QStringLiteral("Quantity_Ordered"), ordered}, {QStringLiteral("Quantity_Shipped"), shipped},
                         {QStringLiteral("Price"), 2.5}, {QStringLiteral("Confirmed"), confirmed},
                         {QStringLiteral("Cigarette_Tax_State"), 0.5}});
    // Every tax field holds a number, as line creation writes them.
    for (const db::FieldDef& f : w.main().fields(QStringLiteral("Order_Detail")))
        if (f.name.contains(QLatin1String("_Tax")) || f.name.startsWith(QLatin1String("OTP_Amount"), Qt::CaseInsensitive))
            w.main().execute(QStringLiteral("UPDATE Order_Detail SET %1 = 0 WHERE %1 IS NULL").arg(f.name));

    Settings& s = w.session->settings;
    struct Case {
        // Two switches decide what confirmed means. In confirmation mode a line counts when it
        // shipped in full; otherwise a filled picking path makes the Confirmed mark decide. With
        // neither, the view does not filter.
        const char* proves;
        bool confirmation;
        const char* ePick;
        LineView view;
        bool byLine;
        std::vector<int> shown;
    };
    // Without the line-number order, lines sort by category and then description: ALPHA and BETA
    // of category 1, then ZETA of category 2, which gives 3, 2, 1.
    const Case cases[] = {
        {"all lines by line number", false, "", LineView::All, true, {1, 2, 3}},
        {"by category and description", false, "", LineView::All, false, {3, 2, 1}},
        {"no confirmation, no picking: the confirmed view shows every line", false, "", LineView::Confirmed, true,
         {1, 2, 3}},
        {"electronic picking: the confirmed mark", false, "/pick/", LineView::Confirmed, true, {2}},
        {"electronic picking: the unconfirmed", false, "/pick/", LineView::Unconfirmed, true, {1, 3}},
        {"confirmation mode uses the quantities, picking or not", true, "/pick/", LineView::Confirmed, true, {1, 3}},
        {"confirmation mode: the exceptions", true, "", LineView::Unconfirmed, true, {2}},
    };
    for (const Case& c : cases) {
        context.order.currentOrder = 40;
        context.order.ORDER_CONFIRMATION_MODE = c.confirmation;
        // The mode and the picking path must be in place before setOrderDetail, which is given
        // both and settles the view from them.
        s.ePickPath = QString::fromLatin1(c.ePick);
        // This call only records the view and the sort in the context. The rows are read by
        // refreshDetail, which gets nothing but the database and that context.
        setOrderDetail(context, s, c.view, c.byLine);
        std::vector<int> shown;
        const auto rows = refreshDetail(w.main(), context);
        for (const db::Row& r : rows)
            shown.push_back(r.value(QStringLiteral("Line_Number")).toInt());
        EXPECT_EQ(shown, c.shown) << c.proves;
        // Keeps rows[0] from being read when the list came back empty; the comparison above has
        // already failed in that case.
        if (!rows.empty()) {
            // The state cigarette tax of 0.5 is the only tax these lines carry. It makes up
            // otherTaxes by itself, and taken off the price of 2.5 it leaves 2.0.
            EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("otherTaxes")).toDouble(), 0.5) << c.proves;
            EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("PriceNoTax")).toDouble(), 2.0) << c.proves;
        }
    }
    // Order 0 means that no order is open. The view chosen last is still in the context, yet no
    // rows come back.
    context.order.currentOrder = 0;
    EXPECT_TRUE(refreshDetail(w.main(), context).empty());
}

TEST_F(OrderScreenFlowTest, GridPricesRoundToCentsAndLettersAreRefused)
{
    EXPECT_EQ(gridPrice(w.ui, QStringLiteral("1.236")), Currency::fromNumber(1.24));
    // A negative price is rounded by its size, so it mirrors the positive one and does not move up
    // to -1.23.
    EXPECT_EQ(gridPrice(w.ui, QStringLiteral("-1.236")), Currency::fromNumber(-1.24));
    // As a double, 1.005 lies slightly below its written value, and plain rounding of it to cents
    // would give 1.00. The half cent must be judged on the number as typed.
    EXPECT_EQ(gridPrice(w.ui, QStringLiteral("1.005")), Currency::fromNumber(1.01));
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(gridPrice(w.ui, QStringLiteral("abc")), std::nullopt);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Non-numeric Entry."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));

    // A price no line carries is refused as it is typed, before it could overflow a total.
    EXPECT_EQ(gridPrice(w.ui, QStringLiteral("-999999.99")), Currency::fromNumber(-999999.99));
    EXPECT_EQ(gridPrice(w.ui, QStringLiteral("1000000")), std::nullopt);
    // This is a valid number in exponent form, so it gets past the check for letters and has to be
    // caught by the limit.
    EXPECT_EQ(gridPrice(w.ui, QStringLiteral("1E300")), std::nullopt);
    // The list was not cleared: one message for the letters and one for each of the two large
    // prices, while the accepted price in between added none.
    ASSERT_EQ(w.ui.messages().size(), 3u);
    EXPECT_EQ(w.ui.messages()[2].text,
              QStringLiteral("The price is too large: a line takes a price of at most 999,999.99."));
    EXPECT_EQ(w.ui.messages()[2].title, QStringLiteral("Invalid Entry"));
}

} // namespace
} // namespace kx::orders
