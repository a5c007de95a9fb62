/*
 * Checks delivery charges, route resequencing, the adding of routes and delivery types, and the
 * updating and export of orders by route. Tests that need stored data create a TestWorld of their
 * own, then read its database and recorded messages, so a call is judged by what it left behind as
 * well as by what it returned. RouteWorld adds four customers for the small resequencing tests;
 * the larger tests insert hundreds of rows and work out the expected result beside them. The
 * exclusive-use test also starts a helper process and must see its ready line before it
 * resequences.
 */
#include "customers/routes.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/test_world.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace kx::customers
{
namespace
{

TEST(DeliveryCharge, BreakPointsOrderAmountAndCredits)
{
    // Each limit is inclusive, and the lowest one that reaches T decides: 100 still costs 15,
    // while 100.01 passes the 100 point and takes the 250 point's 7.5.
    const std::vector<DeliveryBreakPoint> points = {
        {500, Currency::fromNumber(0)}, {250, Currency::fromNumber(7.5)}, {100, Currency::fromNumber(15)}};
    const Currency five = Currency::fromNumber(5), none;
    // The order amount steps in when the points yield no charge: 300 falls to the 500 point, whose
    // charge is 0, and 700 lies above every point, so both expect the order's own 5.
    struct Case {
        double T;
        Currency orderAmount;
        double expected;
    } cases[] = {{80, five, 15}, {100, five, 15}, {100.01, five, 7.5},
                 {300, five, 5}, {700, five, 5},  {300, none, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(deliveryChargeFor(points, c.T, true, c.orderAmount), Currency::fromNumber(c.expected))
            << c.T;
    EXPECT_EQ(deliveryChargeFor({}, 80, true, Currency::fromNumber(3.5)), Currency::fromNumber(3.5));
    // A negative T gives an empty optional, which is not the same as a charge of 0.
    EXPECT_EQ(deliveryChargeFor(points, -1, true, five), std::nullopt);
    EXPECT_EQ(deliveryChargeFor(points, 80, false, five), std::nullopt);
}

TEST(DeliveryCharge, DefaultChargeIsRoundedAndKeptInItsOptionRow)
{
    test::TestWorld w;
    auto& m = w.main();
    auto stored = [&] {
        return m.scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 5083"))
            .toString();
    };
    EXPECT_EQ(stored(), QStringLiteral("0")); // a new database has the row
    EXPECT_TRUE(setDefaultDeliveryCharge(*w.session, QStringLiteral("2.345")));
    // 2.345 is a tie at two decimals and goes up to 2.35; rounding to the even digit would give
    // 2.34.
    EXPECT_EQ(stored(), QStringLiteral("2.35"));
    EXPECT_EQ(w.session->settings.defaultDeliveryAmount, Currency::fromNumber(2.35));

    EXPECT_FALSE(setDefaultDeliveryCharge(*w.session, QStringLiteral("abc")));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Delivery Amount"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Non-Numeric Data"));
    EXPECT_EQ(stored(), QStringLiteral("2.35"));

    // With the row gone, an update alone would change nothing, so the call has to create it again,
    // complete with description and a nonzero Protected. Negative amounts are accepted.
    m.execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 5083"));
    EXPECT_TRUE(setDefaultDeliveryCharge(*w.session, QStringLiteral("-1")));
    const auto row = m.first(QStringLiteral("SELECT * FROM Options_Other WHERE ID_Number = 5083"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Description")).toString(),
              QStringLiteral("Delivery Charge Default"));
    EXPECT_EQ(row->value(QStringLiteral("Option_Value")).toString(), QStringLiteral("-1"));
    EXPECT_NE(row->value(QStringLiteral("Protected")).toInt(), 0);
}

// Customer 1 is on route 5B at stop 3. Customer 2 has it on the second pair, also at stop 3, and
// again on the fourth at 99. Customer 3 has it as 5b at stop 7, and customer 4 is not on it.
struct RouteWorld {
    test::TestWorld w;
    RouteWorld()
    {
        w.main().execute(QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_Truck, C_Stop, C_Truck02, "
                                        "C_Stop02, C_Truck03, C_Stop03, "
                                        "C_Truck04, C_Stop04) VALUES "
                                        "(1, 'A', '5B', 3, '', 0, '', 0, '', 0), "
                                        "(2, 'B', '9Z', 40, '5B', 3, '', 0, '5B', 99), "
                                        "(3, 'C', '5b', 7, '', 0, '', 0, '', 0), "
                                        "(4, 'D', '9Z', 1, '', 0, '', 0, '', 0)"));
    }
    // A column name cannot be a bound parameter, so it goes into the SQL text. Rows come in
    // customer order: index 0 is customer 1.
    std::vector<int> stops(const char* field)
    {
        std::vector<int> out;
        for (const db::Row& r : w.main().rows(
                 QStringLiteral("SELECT %1 FROM Customer ORDER BY C_Number").arg(QString::fromLatin1(field))))
            out.push_back(r.values().value(0).toInt());
        return out;
    }
};

TEST(Routes, ResequenceRenumbersTheFirstPairOfEachCustomerInStopOrder)
{
    RouteWorld x;
    // The result counts customers, so customer 2 adds one although two of its pairs are on the
    // route.
    EXPECT_EQ(resequenceRoute(*x.w.session, QStringLiteral("5B"), 5), 3);
    // Customers 1 and 2 were both at 3, customer 3 (route in other letter case) at 7.
    const auto first = x.stops("C_Stop");
    const auto second = x.stops("C_Stop02");
    EXPECT_EQ(first[2], 15);
    // The two tied customers share the first two places, 5 and 10; comparing sets accepts either
    // order.
    EXPECT_EQ(std::set<int>({first[0], second[1]}), std::set<int>({5, 10}));
    EXPECT_EQ(x.stops("C_Stop04")[1], 99); // only the first pair on the route changes
    EXPECT_EQ(first[1], 40);               // nor another route's stop
    EXPECT_EQ(first[3], 1);
    EXPECT_EQ(resequenceRoute(*x.w.session, QStringLiteral("NONE"), 10), 0);
}

TEST(Routes, ResequenceNeedsTheCustomerFileToItself)
{
    // Another workstation writing customers, or one that merely has a customer screen open.
    const QStringList holders[] = {{QStringLiteral("hold-write"), QStringLiteral("Customer")},
                                   {QStringLiteral("hold-customer-file")}};
    for (const QStringList& how : holders) {
        SCOPED_TRACE(how.first().toStdString());
        RouteWorld x;
        QProcess holder;
        holder.start(test::helperProgram(), QStringList{how.first(), x.w.mainDbPath()} + how.mid(1));
        // Waiting for the ready line makes sure the hold is in place; otherwise the run could
        // start first and go through.
        ASSERT_TRUE(holder.waitForReadyRead(20000));
        ASSERT_EQ(holder.readLine().trimmed(), "ready");
        try {
            resequenceRoute(*x.w.session, QStringLiteral("5B"), 10);
            ADD_FAILURE() << "the run went ahead";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3262);
            EXPECT_EQ(e.description(), QStringLiteral("This process requires exclusive use of the customer"
                                                      " file.  Get everyone out of 'Customers' and try"
                                                      " again."));
        }
        // A refused run leaves no stop renumbered: both columns still hold what RouteWorld
        // inserted.
        EXPECT_EQ(x.stops("C_Stop"), (std::vector<int>{3, 40, 7, 1}));
        EXPECT_EQ(x.stops("C_Stop02"), (std::vector<int>{0, 3, 0, 0}));
        // Once the holder is gone, however it went, the run goes through: on a server, as soon as the
        // server has noticed the killed workstation's connection drop.
        holder.kill();
        holder.waitForFinished();
        std::optional<int> moved;
        // Tries again every 50 ms for about ten seconds. Only error 3262 is worth repeating;
        // another error, or 3262 after the deadline, is passed on and fails the test. The empty
        // optional keeps "not run yet" apart from a result of 0.
        for (QDeadlineTimer patience(10000); !moved;) {
            try {
                moved = resequenceRoute(*x.w.session, QStringLiteral("5B"), 10);
            } catch (const Error& e) {
                if (e.number() != 3262 || patience.hasExpired()) throw;
                QThread::msleep(50);
            }
        }
        EXPECT_EQ(*moved, 3);
        EXPECT_EQ(x.stops("C_Stop")[2], 30);
    }
}

// More customers than one statement renumbers, the route on any of their five pairs: each gets the stop
// of its place in the old stop order (ties by number), on its first pair that carries the route only.
TEST(Routes, ResequenceOfAManyCustomerRouteGivesEachItsPlaceInStopOrder)
{
    test::TestWorld w;
    const char* trucks[] = {"C_Truck", "C_Truck02", "C_Truck03", "C_Truck04", "C_Truck05"};
    const char* stops[] = {"C_Stop", "C_Stop02", "C_Stop03", "C_Stop04", "C_Stop05"};
    QStringList fields{QStringLiteral("C_Number"), QStringLiteral("C_Name")};
    for (int p = 0; p < 5; ++p)
        fields << QString::fromLatin1(trucks[p]) << QString::fromLatin1(stops[p]);
    constexpr int kCustomers = 900;
    std::vector<QVariantList> rows;
    std::vector<std::pair<std::pair<int, int>, int>> order; // ((old stop, number), pair) of the route's
    for (int c = 1; c <= kCustomers; ++c) {
        // Every third customer is on another route; the route's pair, with a later pair on it as well.
        const bool onRoute = c % 3 != 0;
        // Takes 0 to 3, so the fifth pair is never a customer's first one and can serve as the
        // later pair that must keep its stop.
        const int pair = c % 4;
        // Old stops run from 0 to 249 and repeat every 250 customers, which forces ties: customers
        // 250 and 500 are both on the route at old stop 0, so they take 5 and 10 by number.
        const int oldStop = (c * 37) % 250;
        QVariantList row{c, QStringLiteral("C%1").arg(c)};
        for (int p = 0; p < 5; ++p) {
            const bool carries = onRoute && (p == pair || p == 4);
            // Odd customers carry the route as 7a and even ones as 7A, so matching has to ignore
            // case. The 999 lies above every old stop, so sorting by a wrong pair would upset the
            // order.
            row << (carries ? (c % 2 ? QStringLiteral("7a") : QStringLiteral("7A")) : QStringLiteral("9"))
                << (p == pair ? oldStop : 999);
        }
        rows.push_back(row);
        if (onRoute) order.push_back({{oldStop, c}, pair});
    }
    w.main().insertMany(QStringLiteral("Customer"), fields, rows);
    // Nested pairs compare from the left, so this sorts by old stop, then by customer number.
    // Numbers are unique, so the pair index never decides.
    std::sort(order.begin(), order.end());
    ASSERT_EQ(resequenceRoute(*w.session, QStringLiteral("7A"), 5), static_cast<int>(order.size()));
    std::map<int, std::pair<int, int>> wanted; // number -> (pair, new stop)
    for (size_t i = 0; i < order.size(); ++i)
        wanted[order[i].first.second] = {order[i].second, static_cast<int>(5 * (i + 1))};
    for (const db::Row& r : w.main().rows(QStringLiteral("SELECT * FROM Customer ORDER BY C_Number"))) {
        const int c = r.value(QStringLiteral("C_Number")).toInt();
        const auto found = wanted.find(c);
        for (int p = 0; p < 5; ++p) {
            const int stop = r.value(QString::fromLatin1(stops[p])).toInt();
            // Only the first pair on the route may hold a new stop. For customers on the route the
            // other pairs expect 999; the old stop in the else branch applies to customers off the
            // route.
            if (found != wanted.end() && found->second.first == p)
                EXPECT_EQ(stop, found->second.second) << c;
            else
                EXPECT_EQ(stop, p == c % 4 ? (c * 37) % 250 : 999) << c << " pair " << p;
        }
    }
}

TEST(Routes, AddRefusesEmptyCodeOrDescription)
{
    test::TestWorld w;
    EXPECT_EQ(addRoute(w.main(), w.ui, QStringLiteral("  "), QStringLiteral("North")),
              DefinitionAdd::CodeRefused);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a route number"));
    EXPECT_EQ(addRoute(w.main(), w.ui, QStringLiteral("101"), QStringLiteral(" ")),
              DefinitionAdd::DescriptionRefused);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a route description"));
    EXPECT_EQ(addRoute(w.main(), w.ui, QStringLiteral(" 101 "), QStringLiteral(" North ")),
              DefinitionAdd::Added);
    // A single entry means that neither refused call stored a route, and its text shows that the
    // blanks around code and description are gone.
    const auto list = routeList(w.main());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text(), QStringLiteral("101: North"));
}

TEST(OrderRoutes, StopsUpdatesAndTheExportFile)
{
    // Ties round to the even number, so 2.5 gives 2 and 3.5 gives 4. A leading zero is accepted,
    // while trailing letters and a value too large for int give no stop.
    struct Case {
        const char* typed;
        std::optional<int> stop;
    } cases[] = {{"010", 10}, {"2.5", 2}, {"3.5", 4}, {"12a", std::nullopt}, {"9999999999", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(stopFromText(QString::fromLatin1(c.typed)), c.stop) << c.typed;

    test::TestWorld w;
    auto& m = w.main();
    m.execute(
        QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_Address, C_City, C_State, C_Zip, C_Phone, "
                       "C_Fax) VALUES (7, 'CORNER MARKET', '1 MAIN ST', 'ALBANY', 'NY', '12207', "
                       "'5185550100', ''), (8, 'BODEGA', '', '', '', '', '', '')"));
    // On route 101 the stops run against the order numbers, so a list sorted by number would be
    // noticed. Orders 2 and 3 have invoice number 0, which the export leaves blank.
    m.execute(QStringLiteral("INSERT INTO Order_Header (Order_Number, C_Number, Order_Date, C_Truck, C_Stop, "
                             "Invoice_Number) VALUES (1, 7, '2026-12-16', '101', 20, 55), "
                             "(2, 8, '2026-12-17', '101', 10, 0), (3, 7, '2026-12-17', '202', 5, 0)"));
    m.execute(
        QStringLiteral("INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number, C_Number, Invoice_Date, "
                       "Invoice_Total) VALUES (55, 1, 7, '2026-12-16', 0.75)"));
    const auto route101 = orderRouteList(m, {QStringLiteral("101"), false});
    ASSERT_EQ(route101.size(), 2u);
    EXPECT_EQ(route101[0].value(QStringLiteral("Order_Number")).toInt(), 2); // stop 10 before 20
    EXPECT_EQ(orderRouteList(m, {std::nullopt, true}).size(), 1u);
    EXPECT_EQ(orderRouteList(m, {}).size(), 3u);

    const QString path = exportOrders(orderRouteList(m, {}), w.dataFolder(),
                                      QDateTime(QDate(2026, 12, 17), QTime(14, 25, 30)));
    EXPECT_EQ(path, w.dataFolder() + QStringLiteral("Orders_20261217_142530.TXT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Rows follow route, then stop: order 2 at stop 10, order 1 at stop 20, then order 3 on route
    // 202 although its stop is 5. Missing values leave empty fields between the separators, and
    // 0.75 is written as $.75 without a leading zero.
    EXPECT_EQ(
        f.readAll(),
        QByteArray(
            "Name~Address~City~State~Zip~Phone~Fax~Order Date~Order Number~Invoice Date~"
            "Invoice Number~Invoice Total~Route\r\n"
            "BODEGA~~~~~~~12/17/2026~2~~~~101\r\n"
            "CORNER MARKET~1 MAIN ST~ALBANY~NY~12207~5185550100~~12/16/2026~1~12/16/2026~55~$.75~101\r\n"
            "CORNER MARKET~1 MAIN ST~ALBANY~NY~12207~5185550100~~12/17/2026~3~~~~202\r\n"));

    updateOrderRoutes(m, {2, 3}, QStringLiteral("303"), 15);
    EXPECT_EQ(orderRouteList(m, {QStringLiteral("303"), false}).size(), 2u);
    // An empty route means that the route stays as it is, not that it is cleared.
    updateOrderRoutes(m, {1}, std::nullopt, 1);
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT C_Truck FROM Order_Header WHERE Order_Number = 1")).toString(),
              QStringLiteral("101"));
}

// Orders by the hundred: every listed order takes what is set, and only that; an order not listed keeps
// its route and stop.
TEST(OrderRoutes, ManyOrdersTakeTheRouteTheStopOrBoth)
{
    const struct {
        std::optional<QString> route;
        std::optional<int> stop;
    } cases[] = {{QStringLiteral("303"), 15}, {QStringLiteral("404"), std::nullopt}, {std::nullopt, 8}};
    test::TestWorld w;
    auto& m = w.main();
    constexpr int kOrders = 800;
    int first = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route.value_or(QStringLiteral("-")).toStdString());
        // The case's own orders, and the one after them left out of the list.
        std::vector<QVariantList> headers;
        std::vector<std::int32_t> listed;
        // The loop includes its upper bound, so 801 orders are stored and the last one stays off
        // the list.
        for (int o = first; o <= first + kOrders; ++o) {
            // Each stop starts as the order's own number, so a stop that must not change can be
            // checked against that number.
            headers.push_back({o, 7, QStringLiteral("101"), o});
            if (o < first + kOrders) listed.push_back(o);
        }
        m.insertMany(QStringLiteral("Order_Header"),
                     {QStringLiteral("Order_Number"), QStringLiteral("C_Number"), QStringLiteral("C_Truck"),
                      QStringLiteral("C_Stop")},
                     headers);
        updateOrderRoutes(m, listed, c.route, c.stop);
        for (const db::Row& r :
             m.rows(QStringLiteral("SELECT Order_Number, C_Truck, C_Stop FROM Order_Header "
                                   "WHERE Order_Number >= :f ORDER BY Order_Number"),
                    {{QStringLiteral(":f"), first}})) {
            const int o = r.value(QStringLiteral("Order_Number")).toInt();
            const bool set = o < first + kOrders;
            EXPECT_EQ(r.value(QStringLiteral("C_Truck")).toString(),
                      set && c.route ? *c.route : QStringLiteral("101"))
                << o;
            EXPECT_EQ(r.value(QStringLiteral("C_Stop")).toInt(), set && c.stop ? *c.stop : o) << o;
        }
        // A case uses kOrders + 1 numbers, so the second starts at 802 and the third at 1603.
        first += kOrders + 1;
    }
}

TEST(DeliveryTypes, AddChecksAndRounding)
{
    test::TestWorld w;
    auto& m = w.main();
    EXPECT_EQ(addDeliveryType(m, w.ui, QStringLiteral("xx"), QStringLiteral("Truck")),
              DefinitionAdd::CodeRefused);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a numeric ID number"));
    EXPECT_EQ(addDeliveryType(m, w.ui, QStringLiteral("7"), QStringLiteral("   ")),
              DefinitionAdd::DescriptionRefused);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a delivery description"));
    EXPECT_EQ(addDeliveryType(m, w.ui, QStringLiteral("12"), QStringLiteral(" Truck ")),
              DefinitionAdd::Added);
    // Fractional IDs round with ties to even, 2.5 to 2 and 3.5 to 4, as the ID list below
    // confirms.
    EXPECT_EQ(addDeliveryType(m, w.ui, QStringLiteral("2.5"), QStringLiteral("Van")), DefinitionAdd::Added);
    EXPECT_EQ(addDeliveryType(m, w.ui, QStringLiteral("3.5"), QStringLiteral("Pickup")),
              DefinitionAdd::Added);
    // A taken ID gives Failed rather than a refusal, and the error number reaches the user in the
    // message title.
    EXPECT_EQ(addDeliveryType(m, w.ui, QStringLiteral("12"), QStringLiteral("Again")), DefinitionAdd::Failed);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error: 3022"));
    std::vector<int> ids;
    for (const db::Row& r :
         m.rows(QStringLiteral("SELECT Delivery_ID FROM Delivery_Types ORDER BY Delivery_ID")))
        ids.push_back(r.value(QStringLiteral("Delivery_ID")).toInt());
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 12}));
    // The second call with ID 12 did not replace the first description, which was stored without
    // its blanks.
    EXPECT_EQ(
        m.scalar(QStringLiteral("SELECT Delivery_Description FROM Delivery_Types WHERE Delivery_ID = 12"))
            .toString(),
        QStringLiteral("Truck"));
}

} // namespace
} // namespace kx::customers
