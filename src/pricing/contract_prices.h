#pragma once

#include "db/db.h"
#include "pricing/customer_pricing.h"

#include <QString>
#include <cstdint>
#include <vector>

// A customer's contract prices (`Cust_Authorized`) as the contract-price window keeps them.
namespace kx::pricing
{

// A contract row with the item fields its list shows.
struct ContractListRow {
    CustAuthorizedRow values;
    QString Description;
    QString Vendor_ItemNumberAlpha;
    double Pack = 0;
};
// The customer's contract rows of existing items, by item sequence or by description.
std::vector<ContractListRow> contractList(db::Database& db, std::int32_t customer, bool alphabetic);

// What the selection list shows of an item.
struct SelectionItem {
    std::int32_t Item_Number = 0;
    QString Description;
    QString Vendor_ItemNumberAlpha;
    double Pack = 0;
    QString Size;
    Currency Retail1;
};
// The items the selection list offers: category and class ranges, a vendor (-1 all) and a description
// pattern (empty or "*": all), which matches the start of the description with the search windows'
// wildcards.
struct ItemFilter {
    std::int32_t selCat1 = 1, selCat2 = 12, selClass1 = 1, selClass2 = 999, selVendor = -1;
    QString strDescriptionSelect;
};
std::vector<SelectionItem> selectionList(db::Database& db, const ItemFilter& filter, bool alphabetic);

// Adds a row (price 0, not a percent, code 0, retail 0) for each item the customer has no row of, in
// the order given; answers the items it had already.
std::vector<std::int32_t> addContracts(db::Database& db, std::int32_t customer,
                                       const std::vector<std::int32_t>& items);
void deleteContracts(db::Database& db, std::int32_t customer, const std::vector<std::int32_t>& items);
void deleteAllContracts(db::Database& db, std::int32_t customer);
// The edited price, percent flag, code and retail of the customer's row of the item.
void changeContract(db::Database& db, std::int32_t customer, const CustAuthorizedRow& values);
// Replaces the customer's rows by copies of the source's own rows, in one transaction.
void copyContracts(db::Database& db, std::int32_t source, std::int32_t target);

// Stores the customer's "Contract Price Only" flag (C_AuthorizedOnly).
void setAuthorizedOnly(db::Database& db, std::int32_t customer, bool on);

// The text of "Option Definitions".
QString contractOptionDefinitions();

} // namespace kx::pricing
