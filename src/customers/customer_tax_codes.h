#pragma once

#include "customers/customer_lists.h"

#include <optional>
#include <vector>

namespace kx::customers
{

// Filter entries for customers whose state or city is missing, or blanks only.
inline QString nullEntry()
{
    return QStringLiteral("<Null>");
}
inline QString blankEntry()
{
    return QStringLiteral("<Blank>");
}

enum class AddressPart { State, City };
// "All States" ("All Cities"), then each distinct stored state (city) as a filter entry.
QStringList addressFilterList(db::Database& db, AddressPart part);

// "Select State" (code 0), then "05 : Ohio" per state tax code.
CodeList stateCodeChoices(db::Database& db);

// The customers whose state and city match the chosen filter entries (nullopt: any), by name.
struct TaxCodeRow {
    long number = 0;
    QString name, address, city, state;
    long stateCode = 0, countyCode = 0, cityCode = 0;
};
std::vector<TaxCodeRow> customersByAddress(db::Database& db, const std::optional<QString>& state,
                                           const std::optional<QString>& city);

// Gives every listed customer the three codes, all in one transaction.
void setCustomerTaxCodes(db::Database& db, const std::vector<long>& customers, long stateCode,
                         long countyCode, long cityCode);

} // namespace kx::customers
