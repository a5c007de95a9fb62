/*
 * Reads customer, adjustment and contract rows into structs and works out from them which
 * adjustment and which contract price apply to an item. p.customer must be filled before
 * getCustPricing and getCustAuthorized run, since both take the customer and account numbers from
 * it. They fill four in-memory sets, and findAdjustment and findContract then search those sets
 * without touching the database. The lookups should get the same pricingPlus value the sets were
 * loaded with, because it decides whose rows each set holds.
 */
#include "pricing/customer_pricing.h"

#include "common/money.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::pricing
{

namespace rv = rowValue;

PricingCustomer PricingCustomer::fromRow(const db::Row& r)
{
    PricingCustomer c;
    c.C_Number = rv::whole(r, QStringLiteral("C_Number"));
    c.C_PricingAccount = rv::whole(r, QStringLiteral("C_PricingAccount"));
    c.C_AuthorizedOnly = rv::flag(r, QStringLiteral("C_AuthorizedOnly"));
    c.C_CaseDiscount = rv::flag(r, QStringLiteral("C_CaseDiscount"));
    c.PriceLevel_Default = rv::whole(r, QStringLiteral("PriceLevel_Default"));
    c.C_Status = rv::text(r, QStringLiteral("C_Status")).toUpper();
    c.C_Class = rv::whole(r, QStringLiteral("C_Class"));
    c.C_RetailRounding = rv::text(r, QStringLiteral("C_RetailRounding"));
    return c;
}

CustPricingRow CustPricingRow::fromRow(const db::Row& r)
{
    CustPricingRow p;
    p.Price_Class = rv::whole(r, QStringLiteral("Price_Class"));
    p.Price_Level = rv::whole(r, QStringLiteral("Price_Level"));
    p.Price_Adjustment = rv::money(r, QStringLiteral("Price_Adjustment"));
    p.Price_Adj_Pct = rv::flag(r, QStringLiteral("Price_Adj_Pct"));
    p.Retail_Level = rv::whole(r, QStringLiteral("Retail_Level"));
    p.RetailAmount = rv::money(r, QStringLiteral("RetailAmount"));
    return p;
}

CustPricingRow CustPricingRow::neutral(std::int32_t priceClass)
{
    CustPricingRow p;
    p.Price_Class = priceClass;
    p.Price_Level = 1;
    p.Retail_Level = 1;
    return p;
}

CustAuthorizedRow CustAuthorizedRow::fromRow(const db::Row& r)
{
    CustAuthorizedRow a;
    a.Item_Number = rv::whole(r, QStringLiteral("Item_Number"));
    // Read as a plain number rather than as money because the column holds a percent when
    // Is_Percent is set; contractPrice divides it by 100 then.
    a.Item_Price = rv::number(r, QStringLiteral("Item_Price"));
    a.Is_Percent = rv::flag(r, QStringLiteral("Is_Percent"));
    a.Item_UPC = rv::whole(r, QStringLiteral("Item_UPC"));
    a.Item_Retail = rv::money(r, QStringLiteral("Item_Retail"));
    return a;
}

namespace
{

FirstByKey<CustPricingRow> pricingRows(db::Database& db, std::int32_t cNumber)
{
    FirstByKey<CustPricingRow> set;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM Cust_Pricing WHERE C_Number = :c"),
                                    {{QStringLiteral(":c"), cNumber}})) {
        // The null test below has to ask the database row: once in the struct, a missing class
        // could not be told from class 0, and the row would be found for items of class 0.
        CustPricingRow p = CustPricingRow::fromRow(r);
        // A row without a class matches no item.
        if (!r.isNull(QStringLiteral("Price_Class"))) set.add(p.Price_Class, p);
    }
    return set;
}

FirstByKey<CustAuthorizedRow> authorizedRows(db::Database& db, std::int32_t cNumber)
{
    FirstByKey<CustAuthorizedRow> set;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM Cust_Authorized WHERE C_Number = :c"),
                                    {{QStringLiteral(":c"), cNumber}})) {
        CustAuthorizedRow a = CustAuthorizedRow::fromRow(r);
        set.add(a.Item_Number, a);
    }
    return set;
}

} // namespace

// For customer 500 with account 900, pricingPlus loads 500's rows with 900's behind them; without
// it only 900's rows are loaded and 500's own are not read.
void getCustPricing(db::Database& db, const Settings& settings, CustomerPricing& p)
{
    const std::int32_t account = p.customer.C_PricingAccount;
    if (settings.pricingPlus) {
        p.rstCustPricing = pricingRows(db, p.customer.C_Number);
        p.rstCustPricingPlus = account != 0 ? pricingRows(db, account) : FirstByKey<CustPricingRow>{};
    } else {
        p.rstCustPricing = pricingRows(db, account != 0 ? account : p.customer.C_Number);
        // Emptied explicitly so that rows of a customer loaded earlier into the same p do not stay
        // behind.
        p.rstCustPricingPlus = {};
    }
}

// Unlike the adjustment rows, the customer's own contract rows are loaded in both modes; the
// account never takes their place.
void getCustAuthorized(db::Database& db, const Settings& settings, CustomerPricing& p)
{
    const std::int32_t account = p.customer.C_PricingAccount;
    p.rstCustAuthorized = authorizedRows(db, p.customer.C_Number);
    // Without an account there are no account rows to fall back on: customer 0 is nobody's account.
    p.rstCustAuthorizedPlus =
        settings.pricingPlus && account != 0 ? authorizedRows(db, account) : FirstByKey<CustAuthorizedRow>{};
}

// For class 12 and sales category 3 the keys tried are 12 and 1003 in the customer's set, then 12
// and 1003 in the account's. A category row of the customer therefore beats a class row of the
// account.
CustPricingRow findAdjustment(const CustomerPricing& p, bool pricingPlus,
                              std::optional<std::int32_t> priceClass, std::int32_t salesCategory)
{
    const auto search = [&](const FirstByKey<CustPricingRow>& set) {
        // An item without a class goes straight to the category row, whereas class 0 is searched
        // as a class of its own.
        const CustPricingRow* row = priceClass ? set.find(*priceClass) : nullptr;
        return row ? row : set.find(1000 + salesCategory);
    };
    const CustPricingRow* row = search(p.rstCustPricing);
    if (!row && pricingPlus && p.customer.C_PricingAccount != 0) row = search(p.rstCustPricingPlus);
    return row ? *row : CustPricingRow::neutral();
}

// The pointer returned leads into the sets of p, so it must not be used after p is reloaded or
// gone. When neither set has the item, row is null and own is false.
ContractFound findContract(const CustomerPricing& p, bool pricingPlus, std::int32_t item)
{
    if (const CustAuthorizedRow* own = p.rstCustAuthorized.find(item)) return {own, true};
    if (pricingPlus) return {p.rstCustAuthorizedPlus.find(item), false};
    return {};
}

// The order of the tests matters: a price of 0 with code 1 to 6 names a level even when Is_Percent
// is set, so code 1 then gives the level 1 price and not base cost plus 0 percent.
Currency contractPrice(const CustAuthorizedRow& row, const ContractBasis& item, bool roundUp)
{
    const auto cents = [roundUp](double v) {
        return value::toCurrency(roundUp ? common::roundUpCents(v) : common::roundCents(v));
    };
    // The range test also keeps the index within the seven slots of price; slot 0 is not read
    // here. roundUp has no effect on a level price.
    if (row.Item_Price == 0 && row.Item_UPC >= 1 && row.Item_UPC <= 6)
        return value::toCurrency(common::roundCents(item.price[static_cast<std::size_t>(row.Item_UPC)]));
    // A stored price is converted as it is, without rounding to cents.
    if (!row.Is_Percent) return value::toCurrency(row.Item_Price);
    // With Item_Price 10, p is 0.10: code 1 on a base cost of 20.00 gives 22.00, while code 0 on a
    // level 1 price of 30.00 gives 27.00.
    const double p = row.Item_Price / 100;
    if (row.Item_UPC == 1) return cents(item.baseCost * p + item.baseCost);
    if (row.Item_UPC == 2) return cents(item.netCost * p + item.netCost);
    return cents(item.price[1] - item.price[1] * p);
}

} // namespace kx::pricing
