/*
 * Checks what itemTrackingRow makes of an invoice line, the invoice's tax codes, a pricing option
 * and a tax model number. line() supplies a complete row and a case names just the fields it
 * changes, so an unusual expected value traces back to those changes. The call has three results:
 * the returned row, the quantity left in the PostedLine, and the tax codes in the TrackingInvoice,
 * which it may rewrite. Because of the last one, the tests build a new invoice for each call.
 */
#include "posting/item_tracking.h"

#include <gtest/gtest.h>

namespace kx::posting
{
namespace
{

// A line with every field the tracking row reads, at the values of a plain taxable case line.
db::Row line(std::initializer_list<std::pair<QString, QVariant>> changes)
{
    // The cost fields hold different amounts (1.0, 0.9, 0.8, 0.95, 0.85), so a value taken from
    // the wrong field fails the checks.
    db::Row r{{QStringLiteral("Item_Number"), 4411},
              {QStringLiteral("Promo_Number"), 0},
              {QStringLiteral("Sales_Category"), 4},
              {QStringLiteral("Delivery_Code"), QString()},
              {QStringLiteral("Quantity_Shipped"), 3.0},
              {QStringLiteral("Quantity_Ordered"), 4.0},
              {QStringLiteral("Pack"), 10},
              {QStringLiteral("Price"), 2.0},
              {QStringLiteral("Price_Reference"), 1.75},
              {QStringLiteral("Cost"), 1.0},
              {QStringLiteral("NetCost"), 0.9},
              {QStringLiteral("BaseCost"), 0.8},
              {QStringLiteral("AvgCost"), 0.95},
              {QStringLiteral("Invoice_Cost"), 0.85},
              {QStringLiteral("OffInvoice_Amount"), 0.0},
              {QStringLiteral("OffInvoice_Cost"), 0.0},
              {QStringLiteral("Credit_ReturnToStock"), 0},
              {QStringLiteral("Taxable"), -1},
              {QStringLiteral("OTP_Level"), 0},
              {QStringLiteral("OTP_Amount_State"), 0.0},
              {QStringLiteral("OTP_Amount_County"), 0.0},
              {QStringLiteral("OTP_Amount_City"), 0.0},
              {QStringLiteral("TaxAddedToPrice"), 0},
              {QStringLiteral("TaxAddedToCost"), 0},
              {QStringLiteral("GL_Special"), 0},
              {QStringLiteral("TaxCalcType_State"), 1},
              {QStringLiteral("TaxCalcType_County"), 2},
              {QStringLiteral("TaxCalcType_City"), 3}};
    // Fills 18 fields, six groups by three places, from Cigarette_Tax_State to Other_Tax05_City,
    // so a line has a group tax only where its changes put one.
    for (const char* group : {"Cigarette_Tax", "Other_Tax01", "Other_Tax02", "Other_Tax03", "Other_Tax04", "Other_Tax05"})
        for (const char* place : {"State", "County", "City"})
            r.set(QStringLiteral("%1_%2").arg(QLatin1String(group), QLatin1String(place)), 0.0);
    // Has to come after the defaults, since a change overwrites the value set above. An empty
    // QVariant does so too, which is how the cases get empty columns.
    for (const auto& [name, value] : changes)
        r.set(name, value);
    return r;
}

// Tax_Info reads from the left as one level digit, two digits each for the state, county and city
// codes, then the price flag and the cost flag: 6, 01, 02, 03, 0, 1 is 601020301. It is stored as
// a number, so level 0 with the same codes and no flags, 001020300, compares as 1020300.
TEST(ItemTracking, TaxInfoPacksLevelCodesAndFlagsAsTheTaxReportsReadThem)
{
    struct Case {
        const char* proves;
        int model;
        db::Row line;
        QVariant state, county, city;
        qint64 taxInfo;
        double taxState, taxCounty, taxCity;
    };
    // Under model 0, category 1 or a cigarette amount gives level 6 and an amount in Other_Tax02
    // gives level 2. Under model 1 the line's OTP_Level is used. Model 2 packs no codes, so the
    // price flag alone leaves 10. An empty flag adds no digit, not even a 0, which makes the last
    // value two digits shorter: 6010203 instead of 601020300.
    const Case cases[] = {
        {"cigarette county tax gives level 6 and the codes", 0,
         line({{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Cigarette_Tax_County"), 0.50},
               {QStringLiteral("TaxAddedToCost"), 1}}),
         1, 2, 3, 601020301, 0, 0.50, 0},
        {"no amounts: the line's own level", 1,
         line({{QStringLiteral("OTP_Level"), 3}, {QStringLiteral("TaxAddedToPrice"), 1},
               {QStringLiteral("TaxAddedToCost"), 1}}),
         12, 0, 7, 312000711, 0, 0, 0},
        {"level 0 loses its leading zero", 1, line({}), 1, 2, 3, 1020300, 0, 0, 0},
        {"expanded model: amounts from the other-tobacco fields, no codes", 2,
         line({{QStringLiteral("OTP_Amount_State"), 1.20}, {QStringLiteral("TaxAddedToPrice"), 1},
               {QStringLiteral("Cigarette_Tax_State"), 9.0}}),
         1, 2, 3, 10, 1.20, 0, 0},
        {"the first group with an amount wins", 0,
         line({{QStringLiteral("Cigarette_Tax_State"), 0.7}, {QStringLiteral("Other_Tax02_City"), 0.3}}),
         1, 2, 3, 601020300, 0.7, 0, 0},
        {"other tobacco group 2", 0, line({{QStringLiteral("Other_Tax02_City"), 0.3}}), 5, 0, 0, 205000000, 0, 0, 0.3},
        {"an empty state code packs 00", 0, line({{QStringLiteral("Sales_Category"), 1}}), QVariant(), 2, 3, 600020300,
         0, 0, 0},
        {"empty flags add nothing", 0,
         line({{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("TaxAddedToPrice"), QVariant()},
               {QStringLiteral("TaxAddedToCost"), QVariant()}}),
         1, 2, 3, 6010203, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        TrackingInvoice invoice{7, 1001, QDate(2026, 5, 4), c.state, c.county, c.city};
        PostedLine posted;
        const db::Row r = itemTrackingRow(c.line, invoice, QString(), c.model, posted);
        EXPECT_EQ(r.value(QStringLiteral("Tax_Info")).toLongLong(), c.taxInfo);
        // The amounts come from the group that set the level. With Cigarette_Tax_State 0.7 and
        // Other_Tax02_City 0.3 on one line, the city amount stays 0.
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Tax_State")).toDouble(), c.taxState);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Tax_County")).toDouble(), c.taxCounty);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Tax_City")).toDouble(), c.taxCity);
    }
}

// An allowance comes off before posting and the result stops at 0: a price of 2.0 less 2.50 posts
// 0, and a cost of 1.0 less 0.25 posts 0.75. A price that is negative without an allowance is not
// raised to 0.
TEST(ItemTracking, QuantitiesPricesAndCostsAsPosted)
{
    struct Case {
        const char* proves;
        db::Row line;
        QString pricingOption;
        double shipped, ordered, price, cost, netCost, baseCost;
    };
    // Category 1 lines with delivery code U are divided by Pack and rounded to two places: 25 / 10
    // is 2.5 and 1 / 3 is 0.33. The ordered quantity takes the same value, so the base line's 4.0
    // disappears. An empty Pack posts 0 instead of being used as a divisor.
    const Case cases[] = {
        {"plain line copied", line({}), QString(), 3, 4, 2.0, 1.0, 0.9, 0.8},
        {"allowances floor price at 0 and take cost down",
         line({{QStringLiteral("OffInvoice_Amount"), 2.50}, {QStringLiteral("OffInvoice_Cost"), 0.25}}), QString(), 3,
         4, 0, 0.75, 0.65, 0.55},
        {"a negative price without allowance stays", line({{QStringLiteral("Price"), -2.0}}), QString(), 3, 4, -2.0, 1.0,
         0.9, 0.8},
        {"a return keeps its sign", line({{QStringLiteral("Quantity_Shipped"), -2.0}, {QStringLiteral("OffInvoice_Cost"), 5.0}}),
         QString(), -2, 4, 2.0, 0, 0, 0},
        {"cigarettes in units post cartons in both quantities",
         line({{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Delivery_Code"), QStringLiteral("U")},
               {QStringLiteral("Quantity_Shipped"), 25.0}}),
         QString(), 2.5, 2.5, 2.0, 1.0, 0.9, 0.8},
        {"one unit of three is 0.33 cartons",
         line({{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Delivery_Code"), QStringLiteral("U")},
               {QStringLiteral("Quantity_Shipped"), 1.0}, {QStringLiteral("Pack"), 3}}),
         QString(), 0.33, 0.33, 2.0, 1.0, 0.9, 0.8},
        {"no pack size posts 0",
         line({{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Delivery_Code"), QStringLiteral("U")},
               {QStringLiteral("Pack"), QVariant()}}),
         QString(), 0, 0, 2.0, 1.0, 0.9, 0.8},
        {"OKL cigarettes post the reference price", line({{QStringLiteral("Sales_Category"), 1}}),
         QStringLiteral("OKL"), 3, 4, 1.75, 1.0, 0.9, 0.8},
        {"OKL other categories post the price", line({{QStringLiteral("Sales_Category"), 2}}), QStringLiteral("OKL"), 3,
         4, 2.0, 1.0, 0.9, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        TrackingInvoice invoice{7, 1001, QDate(2026, 5, 4), 1, 2, 3};
        PostedLine posted;
        const db::Row r = itemTrackingRow(c.line, invoice, c.pricingOption, 0, posted);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Quantity_Shipped")).toDouble(), c.shipped);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Quantity_Ordered")).toDouble(), c.ordered);
        // The PostedLine carries the quantity after the carton conversion, 2.5 and not 25, in step
        // with the row.
        EXPECT_DOUBLE_EQ(posted.quantity, c.shipped);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Price")).toDouble(), c.price);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Cost")).toDouble(), c.cost);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("NetCost")).toDouble(), c.netCost);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("BaseCost")).toDouble(), c.baseCost);
        // Never reduced.
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("AvgCost")).toDouble(), 0.95);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Invoice_Cost")).toDouble(), 0.85);
    }
}

// A GL_Special of 300 is too large and is stored as 0; cutting it to its low byte would give 44.
TEST(ItemTracking, CodesGlSpecialAndTheRunsCopies)
{
    struct Case {
        QVariant gl;
        int stored;
    };
    for (const Case& c : {Case{300, 0}, Case{QVariant(), 0}, Case{255, 255}, Case{12, 12}}) {
        TrackingInvoice invoice{7, 1001, QDate(2026, 5, 4), 1, 2, 3};
        PostedLine posted;
        const db::Row r = itemTrackingRow(line({{QStringLiteral("GL_Special"), c.gl}}), invoice, QString(), 0, posted);
        EXPECT_EQ(r.value(QStringLiteral("GL_Special")).toInt(), c.stored) << c.gl.toString().toStdString();
    }
    // The per-level models turn an empty code into 0 in the run's copies, for the invoice's later steps.
    TrackingInvoice invoice{7, 1001, QDate(2026, 5, 4), QVariant(), -4, 3};
    PostedLine posted;
    db::Row r = itemTrackingRow(line({}), invoice, QString(), 0, posted);
    EXPECT_EQ(r.value(QStringLiteral("OTP_State_Code")).toInt(), 0);
    EXPECT_FALSE(invoice.stateCode.isNull());
    // The sign of a code is dropped, so -4 packs as 04. With the empty state code as 00, the
    // digits are 0, 00, 04, 03, 0, 0.
    EXPECT_EQ(invoice.countyCode.toInt(), 4);
    EXPECT_EQ(r.value(QStringLiteral("Tax_Info")).toLongLong(), 40300); // 000040300
    // The expanded model leaves them as read.
    TrackingInvoice expanded{7, 1001, QDate(2026, 5, 4), QVariant(), 2, 3};
    itemTrackingRow(line({}), expanded, QString(), 2, posted);
    EXPECT_TRUE(expanded.stateCode.isNull());
    // A code of three digits has no room in the packed field.
    TrackingInvoice wide{7, 1001, QDate(2026, 5, 4), 120, 2, 3};
    // Three digits in a two-digit place would shift the level and be read back as other codes, so
    // the call throws.
    EXPECT_THROW(itemTrackingRow(line({}), wide, QString(), 0, posted), Error);
}

} // namespace
} // namespace kx::posting
