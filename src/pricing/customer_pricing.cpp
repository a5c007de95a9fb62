#include "pricing/customer_pricing.h"

#include "platform/row_values.h"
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

CustAuthorizedRow CustAuthorizedRow::fromRow(const db::Row& r)
{
    CustAuthorizedRow a;
    a.Item_Number = rv::whole(r, QStringLiteral("Item_Number"));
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

void getCustPricing(db::Database& db, const Settings& settings, CustomerPricing& p)
{
    const std::int32_t account = p.customer.C_PricingAccount;
    if (settings.pricingPlus) {
        p.rstCustPricing = pricingRows(db, p.customer.C_Number);
        p.rstCustPricingPlus = account != 0 ? pricingRows(db, account) : FirstByKey<CustPricingRow>{};
    } else {
        p.rstCustPricing = pricingRows(db, account != 0 ? account : p.customer.C_Number);
        p.rstCustPricingPlus = {};
    }
}

void getCustAuthorized(db::Database& db, const Settings& settings, CustomerPricing& p)
{
    const std::int32_t account = p.customer.C_PricingAccount;
    p.rstCustAuthorized = authorizedRows(db, p.customer.C_Number);
    // Without an account there are no account rows to fall back on: customer 0 is nobody's account.
    p.rstCustAuthorizedPlus =
        settings.pricingPlus && account != 0 ? authorizedRows(db, account) : FirstByKey<CustAuthorizedRow>{};
}

} // namespace kx::pricing
