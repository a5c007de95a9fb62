#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
struct Settings;
}

namespace kx::pricing
{

// The Customer fields the price engine reads, taken from the order's customer row when its price
// sources are loaded. Null reads as 0, False or empty.
struct PricingCustomer {
    std::int32_t C_Number = 0;
    std::int32_t C_PricingAccount = 0;
    bool C_AuthorizedOnly = false;
    bool C_CaseDiscount = false;
    std::int32_t PriceLevel_Default = 0;
    QString C_Status; // upper-cased: the codes compare that way
    std::int32_t C_Class = 0;
    QString C_RetailRounding;

    static PricingCustomer fromRow(const db::Row& row);
};

// One Cust_Pricing row: where a price class (or 1000 + a sales category) starts and how it is adjusted.
struct CustPricingRow {
    std::int32_t Price_Class = 0;
    std::int32_t Price_Level = 0;
    Currency Price_Adjustment;
    bool Price_Adj_Pct = false;
    std::int32_t Retail_Level = 0;
    Currency RetailAmount;

    static CustPricingRow fromRow(const db::Row& row);
    // What an item without a row of its own is priced by: level 1, no adjustment, retail level 1.
    static CustPricingRow neutral(std::int32_t priceClass = 0);
};

// One Cust_Authorized row: the contract price of an item.
struct CustAuthorizedRow {
    std::int32_t Item_Number = 0;
    double Item_Price = 0;
    bool Is_Percent = false;
    std::int32_t Item_UPC = 0; // contract option code 0 to 6
    Currency Item_Retail;

    static CustAuthorizedRow fromRow(const db::Row& row);
};

// Rows of one customer held in memory and searched by one number; the first row of a number wins,
// as a find-first on the rows in their order would.
template <class T> class FirstByKey
{
public:
    void add(std::int32_t key, T row)
    {
        if (!m_first.contains(key)) m_first.insert(key, static_cast<int>(m_rows.size()));
        m_rows.push_back(std::move(row));
    }
    const T* find(std::int32_t key) const
    {
        const auto it = m_first.constFind(key);
        return it == m_first.constEnd() ? nullptr : &m_rows[static_cast<std::size_t>(*it)];
    }
    const std::vector<T>& rows() const { return m_rows; }
    bool empty() const { return m_rows.empty(); }

private:
    std::vector<T> m_rows;
    QHash<std::int32_t, int> m_first;
};

// The customer's price sources: its own adjustment and contract rows and, with `pricingPlus`, its
// pricing account's behind them. Replaced whenever the order screen takes up a customer.
struct CustomerPricing {
    PricingCustomer customer;
    // By Price_Class: the customer's rows, or without pricingPlus its pricing account's instead.
    FirstByKey<CustPricingRow> rstCustPricing;
    // By Price_Class: with pricingPlus the pricing account's rows; otherwise empty.
    FirstByKey<CustPricingRow> rstCustPricingPlus;
    // By Item_Number: the customer's own contract rows, never the pricing account's alone.
    FirstByKey<CustAuthorizedRow> rstCustAuthorized;
    // By Item_Number: with pricingPlus the pricing account's contract rows; otherwise empty.
    FirstByKey<CustAuthorizedRow> rstCustAuthorizedPlus;
};

// Load the price sources of the customer in p.customer into p: its adjustment rows, then its contract
// rows. A customer without a pricing account (0) has no account rows: customer 0's rows are never read
// as an account's.
void getCustPricing(db::Database& db, const Settings& settings, CustomerPricing& p);
void getCustAuthorized(db::Database& db, const Settings& settings, CustomerPricing& p);

// The adjustment row that prices an item: the row of its price class, else the row of 1000 + its sales
// category, searched in the customer's set and then, with `pricingPlus` and a pricing account, in the
// account's. Without a matching row the neutral values (CustPricingRow::neutral()).
CustPricingRow findAdjustment(const CustomerPricing& p, bool pricingPlus,
                              std::optional<std::int32_t> priceClass, std::int32_t salesCategory);

// The contract row of an item: the customer's own, else with `pricingPlus` the pricing account's.
struct ContractFound {
    const CustAuthorizedRow* row = nullptr;
    bool own = false;
};
ContractFound findContract(const CustomerPricing& p, bool pricingPlus, std::int32_t item);

// The item's prices a contract row can name: levels 1 to 6 at 1 to 6, and its costs.
struct ContractBasis {
    std::array<double, 7> price{};
    double baseCost = 0;
    double netCost = 0;
};
// The price a contract row gives: level n (code 1 to 6 with a price of 0), a percent over base cost
// (code 1) or net cost (code 2), a percent off level 1 (any other code), else the price as stored. The
// percent prices are rounded to cents, up when `roundUp`; the levels to cents.
Currency contractPrice(const CustAuthorizedRow& row, const ContractBasis& item, bool roundUp);

} // namespace kx::pricing
