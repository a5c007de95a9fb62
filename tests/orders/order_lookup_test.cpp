/*
 * Opens the new-order dialog through the window registry, as a screen would, and plays the user
 * inside a dialog hook. The handler gets a Host, which lends its context, settings and cache to
 * the dialog and applies the created order to that context when the answer comes back. The tests
 * then compare the host's context with the header saved in the database. They cover list mode,
 * entry mode, the keyboard route, Cancel, and customers without a known salesperson.
 */
#include "common/ui/window_registry.h"
#include "orders/customer_selection.h"
#include "orders/lookup_cache.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "orders/ui/OrderLookup.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// A stand-in for the order screen: it lends its context and takes the dialog's answer.
class Host : public QWidget, public NewOrderHost
{
public:
    // The cache is read once, here, so rows that a test wants in it must be in the database before
    // the host is built.
    explicit Host(db::Database& db) : cache(LookupCache::load(db)) {}
    const OrderContext& orderContext() const override { return context; }
    const OrderScreenConfig& orderScreenConfig() const override { return config; }
    const LookupCache& lookupCache() const override { return cache; }
    void newOrderAnswered(const std::optional<NewOrderResult>& answer) override
    {
        // Counts each call, with or without an order in it, which lets a test see that Cancel also
        // reports back.
        ++answers;
        if (answer && std::holds_alternative<Created>(*answer))
            applyCreated(context, std::get<Created>(*answer));
    }

    OrderContext context;
    OrderScreenConfig config;
    LookupCache cache;
    int answers = 0;
};

// Fixture with three salespeople, two customers and one tax rate. A test installs its user script
// with onLookup first and then calls the registry handler, which runs the script before it
// returns.
class OrderLookupTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    common::WindowRegistry registry;

    void SetUp() override
    {
        registerOrderLookup(registry);
        // The numbers leave a gap before 5, so a salesperson's number cannot be mistaken for a
        // place in the order of insertion.
        for (auto [number, name] : {std::pair{1, "ANNE"}, std::pair{2, "BOB"}, std::pair{5, "EVE"}})
            test::nameSalesperson(w.main(), number, QString::fromLatin1(name));
        for (auto [number, name, salesman] :
             {std::tuple{10, "Able Foods", 1}, std::tuple{11, "Baker Mart", 2}})
            test::addCustomer(
                w.main(), number, QString::fromLatin1(name),
                {{QStringLiteral("C_Salesman"), salesman}, {QStringLiteral("C_SalesTaxCode"), 9}});
        // Tax code 9 becomes the only rate row. It has unfair trade switched on (-1 is the
        // engine's Yes) and two different cost rates, 2 and 6, which is what makes entry mode ask
        // for a basis.
        w.main().execute(QStringLiteral("DELETE FROM TaxRates"));
        w.main().insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 9},
                                                     {QStringLiteral("Unfair_Trade"), -1},
                                                     {QStringLiteral("CostOfBusiness_WS"), 2},
                                                     {QStringLiteral("CostOfBusiness_RET"), 6}});
    }

    // Runs the body on the dialog when it opens and hands the dialog's own result back to the
    // caller. The cast to a reference throws if a different dialog appears. An ASSERT inside the
    // body leaves only the body, so each test checks the host again afterwards.
    template <class Body> void onLookup(Body body)
    {
        w.ui.onDialog([body](QObject& d) {
            auto& dialog = dynamic_cast<OrderLookup&>(d);
            body(dialog);
            return dialog.result();
        });
    }
};

TEST_F(OrderLookupTest, ListModeOrderTakesTheChosenSalespersonByNumber)
{
    w.session->settings.salesmanFromCustomer = true;
    Host host(w.main());
    onLookup([](OrderLookup& d) {
        ASSERT_EQ(d.DBList1->count(), 2);
        EXPECT_EQ(d.DBList1->currentRow(), 0);
        EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("ANNE : 01")); // the customer's salesperson
        d.DBList1->setCurrentRow(1);
        EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("BOB : 02"));
        EXPECT_EQ(d.Combo2->itemText(4), QStringLiteral("EVE : 05"));
        // Entry 4 is salesperson 5, so the header must carry the number from the entry and not its
        // position. The choice also has to win over BOB, whom the customer brought along.
        d.Combo2->setCurrentIndex(4);
        d.Command1->click();
    });
    registry.handler(QStringLiteral("OrderLookup"))(&host, *w.session);
    EXPECT_EQ(host.answers, 1);
    ASSERT_TRUE(host.context.order.newOrder);
    const auto header = OrderRepository(w.main()).load(host.context.order.currentOrder);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->C_Number, 11);
    EXPECT_EQ(header->S_Number, 5);
    EXPECT_EQ(header->S_Name, QStringLiteral("EVE"));
    // List mode takes the delivered basis without asking.
    EXPECT_EQ(header->UPS_Reference, QStringLiteral("UNFAIR=0"));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(OrderLookupTest, EntryModeAsksForTheMinimumBasisOnceThenStartsTheOrder)
{
    // The lower-case letter checks that the mode is read without regard to case.
    w.session->settings.newOrderLookupMode = QStringLiteral("n");
    Host host(w.main());
    onLookup([this](OrderLookup& d) {
        EXPECT_FALSE(d.aLookup);
        d.Text1->setText(QStringLiteral("11"));
        // The first click only brings up the message and leaves the dialog open, so the basis can
        // be chosen and the button clicked again.
        d.Command1->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Select 'Minimum Fair Trade Calc Option' and click OK'"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Multiple Minimum Calculation Rates"));
        EXPECT_EQ(d.Combo3->itemText(1), QStringLiteral("PICK UP 6%"));
        // Entry 1 is the pick-up basis. It travels as 1 into unfairOptions and is kept in the
        // header as "UNFAIR=1".
        d.Combo3->setCurrentIndex(1);
        d.Command1->click();
    });
    registry.handler(QStringLiteral("OrderLookup"))(&host, *w.session);
    ASSERT_TRUE(host.context.order.newOrder);
    EXPECT_EQ(host.context.order.currentCustomer, 11);
    EXPECT_EQ(host.context.customerContext.unfairOptions, 1);
    EXPECT_EQ(host.context.order.header.UPS_Reference, QStringLiteral("UNFAIR=1"));

    // The dialog stays with its opener for the next order; Cancel answers nothing.
    onLookup([](OrderLookup& d) { d.Command2->click(); });
    // Without this reset, newOrder would still be true from the first order and the check after
    // Cancel would prove nothing.
    host.context.clear();
    registry.handler(QStringLiteral("OrderLookup"))(&host, *w.session);
    EXPECT_EQ(host.answers, 2);
    EXPECT_FALSE(host.context.order.newOrder);
    // One child dialog after two openings shows that the second opening reused the first dialog.
    EXPECT_EQ(host.findChildren<OrderLookup*>().size(), 1);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header")).toInt(), 1);
}

TEST_F(OrderLookupTest, EnterInTheListOrTheNumberBoxStartsTheOrder)
{
    // Qt reports the main and the keypad Enter as different keys, the latter with a modifier, so a
    // handler that knows only one of them fails half of these rounds.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const char* mode : {"A", "N"}) {
        // The second order goes through the same dialog, kept by its opener.
        Host host(w.main());
        for (const auto& [key, modifiers] : enters) {
            SCOPED_TRACE(std::string(mode) + (key == Qt::Key_Enter ? " keypad" : ""));
            w.session->settings.newOrderLookupMode = QString::fromLatin1(mode);
            host.context.clear();
            // The key and modifiers are copied by name because, before C++20, a lambda cannot
            // capture structured bindings directly.
            onLookup([&, key = key, modifiers = modifiers](OrderLookup& d) {
                // The widgets need a shown window: the focus check, the key clicks and the
                // isVisible test below depend on it.
                d.show();
                QWidget* box = d.aLookup ? static_cast<QWidget*>(d.DBList1) : d.Text1;
                EXPECT_EQ(d.focusWidget(), box);
                // Down moves from the first row to Baker Mart, and entry mode types 11, so both
                // modes end at the same customer.
                if (d.aLookup)
                    QTest::keyClick(box, Qt::Key_Down);
                else
                    QTest::keyClicks(box, QStringLiteral("11"));
                QTest::keyClick(box, key, modifiers);
                // Entry mode first asks for the minimum basis; Enter again takes the one chosen.
                if (!d.aLookup && d.isVisible()) QTest::keyClick(box, key, modifiers);
            });
            registry.handler(QStringLiteral("OrderLookup"))(&host, *w.session);
            EXPECT_TRUE(host.context.order.newOrder);
            EXPECT_EQ(host.context.order.currentCustomer, 11);
        }
    }
}

// A customer is listed and found whatever its salesperson: none, or a number no salesperson has.
TEST_F(OrderLookupTest, ACustomerWithoutASalespersonIsListedAndFound)
{
    test::addCustomer(w.main(), 12, QStringLiteral("Corner Shop"));
    test::addCustomer(w.main(), 13, QStringLiteral("Dock Store"), {{QStringLiteral("C_Salesman"), 77}});
    // An empty search text lists every customer, while "co" further down finds Corner Shop alone,
    // whatever the case.
    const auto list = loadCustList(w.main(), QString());
    QStringList names;
    for (const db::Row& r : list)
        names << r.value(QStringLiteral("C_Name")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Able Foods"), QStringLiteral("Baker Mart"),
                                  QStringLiteral("Corner Shop"), QStringLiteral("Dock Store")}));
    EXPECT_EQ(customerLine(list[0]), QStringLiteral("Customer: 10     Salesman: 1 - ANNE"));
    EXPECT_EQ(loadCustList(w.main(), QStringLiteral("co")).size(), 1u);
    for (const char* entry : {"12", "13"}) {
        // The result is a position in the list passed in, not a customer number, so it is valid
        // only for that same list.
        const auto found = findEnteredCustomer(w.ui, list, QString::fromLatin1(entry), false);
        ASSERT_TRUE(found.has_value()) << entry;
        EXPECT_EQ(list[*found].value(QStringLiteral("C_Number")).toString(), QString::fromLatin1(entry));
    }
    EXPECT_TRUE(w.ui.messages().empty());

    // Its order starts like any other.
    w.session->settings.newOrderLookupMode = QStringLiteral("N");
    Host host(w.main());
    // The test gives customer 12 no tax code, and one click is enough here: the question about the
    // minimum basis does not come up as it does for customer 11.
    onLookup([](OrderLookup& d) {
        d.Text1->setText(QStringLiteral("12"));
        d.Command1->click();
    });
    registry.handler(QStringLiteral("OrderLookup"))(&host, *w.session);
    ASSERT_TRUE(host.context.order.newOrder);
    EXPECT_EQ(host.context.order.currentCustomer, 12);
    EXPECT_TRUE(OrderRepository(w.main()).load(host.context.order.currentOrder).has_value());
}

} // namespace
} // namespace kx::orders
