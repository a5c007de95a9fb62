#pragma once

#include "db/db.h"

#include <vector>

namespace kx::customers
{

// A price class as the class selection list shows it ("7: Cigarettes") and the number it answers.
struct PriceClassEntry {
    QString text;
    QString number;
};
// Every price class in class order.
std::vector<PriceClassEntry> priceClassEntries(db::Database& db);

} // namespace kx::customers
