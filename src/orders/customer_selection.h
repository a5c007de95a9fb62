#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::orders
{

class LookupCache;

// The customer-selection dialog's data: what it lists and finds, without the window.

// Every active customer, with its salesperson's S_Desc (empty when there is none), by name; with a
// name pattern only the names that begin with it (any letter case, no character a wildcard).
std::vector<db::Row> loadCustList(db::Database& db, const QString& alphaPattern);

// The salesperson list: "name : 07" for each Salesman row in number order, each entry with its
// own number, so a gap in the numbering cannot give the wrong salesperson.
struct SalesmanEntry {
    QString text;
    std::int32_t number = 0;
};
std::vector<SalesmanEntry> salesmanEntries(db::Database& db);

// The minimum-price calculation list of a customer: only "N/A", or the delivered and pick-up bases
// with their cost-of-business percentages when the customer's state has unfair-trade pricing with a
// pick-up cost of business.
struct MinimumPricing {
    QStringList entries;
    bool offered = false;            // the list offers a choice (its frame is shown)
    std::int32_t unfairOptions = -1; // -1 none, 0 delivered
};
MinimumPricing checkMinimumPricing(const LookupCache& cache, const db::Row& customer);

// The customer panel's line: customer number, salesperson number and name.
QString customerLine(const db::Row& customer);

// Entry mode's OK: the position in the list of the customer the entry names (a number, or, with the
// lookup by code on, an alternate lookup code or phone number first). Says why when there is none.
std::optional<std::size_t> findEnteredCustomer(Interaction& ui, const std::vector<db::Row>& list,
                                               const QString& entry, bool passwordLookup);

} // namespace kx::orders
