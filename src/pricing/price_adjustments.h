#pragma once

#include "db/db.h"
#include "pricing/customer_pricing.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A customer's price adjustments (`Cust_Pricing`) as the adjustment windows keep them: one row per
// price class, or per sales category as 1000 + the category.
namespace kx::pricing
{

// An entry of the list of classes that can be added: "005: Snacks" with its class, then each sales
// category as "1003: 03 | Candy" with 1000 + the category. Classes described "UNASSIGNED" are left out.
struct AdjustmentChoice {
    QString text;
    std::int32_t code = 0;
};
std::vector<AdjustmentChoice> adjustmentChoices(db::Database& db, bool byDescription);

// A row of the adjustments grid with its description: the class's, else "CATEGORY " and the category.
struct AdjustmentGridRow {
    CustPricingRow values;
    QString description;
};
// The customer's own rows by class.
std::vector<AdjustmentGridRow> customerAdjustments(db::Database& db, std::int32_t customer);
// A pricing account's rows of a price class (its category rows have no class and are not listed).
std::vector<AdjustmentGridRow> accountAdjustments(db::Database& db, std::int32_t account);

// Adds a row at the table's defaults for every code the customer has none of, in the order given;
// answers the codes it had already, which are left alone.
std::vector<std::int32_t> addAdjustments(db::Database& db, std::int32_t customer,
                                         const std::vector<std::int32_t>& codes);
void deleteAdjustments(db::Database& db, std::int32_t customer, const std::vector<std::int32_t>& classes);

// The edited values of the customer's row of values.Price_Class. A price level outside 1 to 19 fails
// with 3317 "Valid Entries: 1 thru 19 - 'ESC' to Cancel", a retail level outside 0 to 99 (100 would
// divide the margin retail by zero) with 3317 "Valid Entries: 0 thru 99 - 'ESC' to Cancel"; nothing is
// written then.
void changeAdjustment(db::Database& db, std::int32_t customer, const CustPricingRow& values);

// The customer a copy takes its rows from, or the box that refuses it.
struct CopySource {
    std::optional<QString> name; // the source's C_Name when the copy may go on
    QString refusal;
    QString title;
};
CopySource copySource(db::Database& db, std::int32_t current, std::int32_t source);

// Replaces the customer's rows by copies of the source's own rows, in one transaction.
void copyAdjustments(db::Database& db, std::int32_t source, std::int32_t target);

// The first item of a price class (by item number), with its own prices.
struct ClassFirstItem {
    std::int32_t Item_Number = 0;
    QString Description;
    std::array<double, 5> price{}; // Price1 to Price4 at 1 to 4
    double BaseCost = 0;
};
std::optional<ClassFirstItem> firstItemOfClass(db::Database& db, std::int32_t priceClass);
// The box text of the first item, under the chosen list entry.
QString firstItemText(const QString& entry, const ClassFirstItem& item);

// The name the pricing-account view gives an account: "N/A" for no customer, "N/A - Same as current
// account" for the customer itself, else the account's name.
QString pricingAccountName(db::Database& db, std::int32_t account, std::int32_t current);

// The customer's pricing account (C_PricingAccount; empty reads as 0) and name, when the customer exists.
struct AdjustmentCustomer {
    std::int32_t number = 0;
    QString name;
    std::int32_t pricingAccount = 0;
    bool authorizedOnly = false;
};
std::optional<AdjustmentCustomer> adjustmentCustomer(db::Database& db, std::int32_t customer);

} // namespace kx::pricing
