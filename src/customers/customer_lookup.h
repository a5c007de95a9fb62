#pragma once

#include "db/db.h"

#include <optional>
#include <vector>

namespace kx::customers
{

struct NameEntry {
    long number = 0;
    QString name;
};

// Every customer in name order.
std::vector<NameEntry> allCustomerNames(db::Database& db);
// The customers whose name begins with the alpha prompt's pattern (apostrophes doubled, "*" for
// every customer that has a name), taken literally: no character of the pattern is a wildcard.
std::vector<NameEntry> customerNamesBeginning(db::Database& db, const QString& alphaPattern);
// The customers of one salesperson in name order (the pricing accounts).
std::vector<NameEntry> customersOfSalesperson(db::Database& db, long salesperson);

enum class EntryStatus { Found, NotNumeric, NotFound };
struct EntryLookup {
    EntryStatus status = EntryStatus::NotFound;
    long number = 0;
    QString name;
};
// A typed customer number; with the password lookup on, first an alternate lookup code, then a
// phone number, then a number, the first kind that matches winning (lowest customer number
// among several).
EntryLookup findByEntry(db::Database& db, const QString& text, bool passwordLookup);

} // namespace kx::customers
