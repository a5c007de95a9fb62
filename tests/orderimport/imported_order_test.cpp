/*
 * Builds order headers from a customer row and an imported order and checks which source each
 * header field takes its value from. The tests go through header(), which rewrites customer 120,
 * reloads the lookup cache and calls importedOrderHeader. Settings live in the session, so a test
 * changes them before that call, and they stay changed for later calls in the same test.
 */
#include "orderimport/imported_order.h"
#include "orders/lookup_cache.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{

// Salesperson 1 ("ANNE"), a Wednesday invoice date and a customer made per case.
class ImportedOrderTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    // The two dates differ by a day so that a test can tell which of them reached Order_Date.
    QDate invoiceDate{2026, 12, 16};
    QDate today{2026, 12, 17};

    void SetUp() override
    {
        // With the table emptied, no rate already in the test database can reach a header. The
        // blanks around the name below show that S_Name comes out trimmed.
        w.main().execute(QStringLiteral("DELETE FROM TaxRates"));
        test::nameSalesperson(w.main(), 1, QStringLiteral(" ANNE "));
    }

    OrderHeader header(db::Row fields, const ImportedOrder& in = {})
    {
        fields.set(QStringLiteral("C_Number"), 120);
        if (!fields.contains(QStringLiteral("C_Salesman"))) fields.set(QStringLiteral("C_Salesman"), 1);
        // A test may call header() twice, so the earlier customer 120 has to go before the new one
        // is added. The cache is loaded after that, once the rows it may read are in place.
        w.main().execute(QStringLiteral("DELETE FROM Customer"));
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"), fields);
        const db::Row customer =
            *w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
        const LookupCache cache = LookupCache::load(w.main());
        return importedOrderHeader(w.session->settings, cache, customer, in, invoiceDate, today);
    }
};


TEST_F(ImportedOrderTest, RouteByWeekdayTakesTheFirstTruckOfTheNextDayWithOne)
{
    w.session->settings.routeByWeekday = true;
    // Two truck and stop pairs are on offer. The header takes 5A with stop 7 rather than 2B with
    // stop 9, and never mixes the pairs.
    const OrderHeader h = header({{QStringLiteral("C_Truck"), QStringLiteral("5A")},
                                  {QStringLiteral("C_Stop"), 7},
                                  {QStringLiteral("C_Truck02"), QStringLiteral("2B")},
                                  {QStringLiteral("C_Stop02"), 9}});
    EXPECT_EQ(h.C_Truck, QStringLiteral("5A"));
    EXPECT_EQ(h.C_Stop, 7);
    EXPECT_EQ(h.Order_Date, today);
}

TEST_F(ImportedOrderTest, DeliveryAmountSalespersonAndUserStamps)
{
    Settings& s = w.session->settings;
    s.defaultDeliveryAmount = Currency::fromDouble(3.5);
    s.signedOnUserNumber = 12;
    ImportedOrder remote;
    remote.laptopOrder = true;
    remote.tMessage = QString(60, u'M');
    remote.tReference = QStringLiteral("REF4567890XY");
    // A charge that is switched on with amount 0 falls back to the default of 3.50. Number 44 is
    // kept although no such salesperson exists; only the name becomes Invalid.
    const OrderHeader h = header({{QStringLiteral("Delivery_Charge"), 1},
                                  {QStringLiteral("Delivery_Amount"), 0},
                                  {QStringLiteral("C_Salesman"), 44}}, // past the salespeople
                                 remote);
    EXPECT_TRUE(h.Delivery_Charge);
    EXPECT_EQ(h.Delivery_Amount, Currency::fromDouble(3.5));
    EXPECT_EQ(h.S_Number, 44);
    EXPECT_EQ(h.S_Name, QStringLiteral("Invalid"));
    EXPECT_FALSE(h.Wand_Order);
    // The user number is offset by the kind of order: 900 + 12 = 912 for a laptop order, 800 + 12
    // = 812 for a handheld one in the next test. The message is cut to 50 characters and the
    // reference to 10, which drops XY.
    EXPECT_EQ(h.OrderTakenBy_ID, 912);
    EXPECT_EQ(h.Message, QString(50, u'M'));
    EXPECT_EQ(h.Reference, QStringLiteral("REF4567890"));
}

TEST_F(ImportedOrderTest, AHandheldOrderIsAWandOrderOfTodayEvenUnderTheTelxonOption)
{
    Settings& s = w.session->settings;
    s.signedOnUserNumber = 12;
    s.remoteFileTelxon = true;
    ImportedOrder handheld;
    handheld.tMessage = QStringLiteral("not for handhelds");
    const OrderHeader h = header({}, handheld);
    EXPECT_TRUE(h.Wand_Order);
    EXPECT_EQ(h.OrderTakenBy_ID, 812);
    EXPECT_EQ(h.S_Name, QStringLiteral("ANNE"));
    EXPECT_EQ(h.Message, QString());
    EXPECT_EQ(h.Order_Date, today);

    ImportedOrder po;
    po.laptopOrder = true;
    po.orderDate = QDate(2026, 12, 1);
    // An order that brings its own date keeps it, ahead of both today and the invoice date.
    EXPECT_EQ(header({}, po).Order_Date, QDate(2026, 12, 1));
}

TEST_F(ImportedOrderTest, StampsFollowTheirOwnCodesAndTheNsRule)
{
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{QStringLiteral("TaxCode"), 3},
                     {QStringLiteral("CigTaxRate"), 0.1},
                     {QStringLiteral("TaxDescription"), QStringLiteral("COOK")}});
    w.main().insert(QStringLiteral("TaxRates_City"),
                    {{QStringLiteral("TaxCode"), 4},
                     {QStringLiteral("CigTaxRate"), 0.2},
                     {QStringLiteral("TaxDescription"), QStringLiteral("TOWN*ns")}});
    // County and city are found by their own codes, 3 and 4, so a sales tax code of 0 does not
    // stop them. The *ns in the city's description leaves the flag set but the stamp name empty.
    const OrderHeader h = header({{QStringLiteral("C_SalesTaxCode"), 0},
                                  {QStringLiteral("C_Field01"), 3},
                                  {QStringLiteral("C_Field02"), 4}});
    EXPECT_EQ(h.TaxRate, 0);
    EXPECT_FALSE(h.Stamps_State);
    EXPECT_TRUE(h.Stamps_County);
    EXPECT_EQ(h.STMP_County, QStringLiteral("COOK"));
    EXPECT_TRUE(h.Stamps_City);
    EXPECT_EQ(h.STMP_City, QString());
}

} // namespace
} // namespace kx::orderimport
