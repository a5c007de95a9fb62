#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kx::orderimport
{

class ImportTarget;

// The choices of the processing window's list.
struct PrebookProcessFilter {
    enum class Sort { Customer, ShipDate, Item } sort = Sort::Customer;
    std::int32_t vendor = 0;    // 0 = all vendors
    std::int32_t promotion = 0; // 0 = all promotions and trade shows
    QString shipDate = QStringLiteral("ALL");
    QString customer = QStringLiteral("ALL");
};

// The pending pre-books to be made into new orders under the filter; nothing when the ship date or
// the customer box holds something else than a date (a number), "ALL" or nothing: then why is told.
std::optional<std::vector<db::Row>> prebooksToProcess(db::Database& db, Interaction& ui,
                                                      const PrebookProcessFilter& filter);

// "All Vendors", then each vendor as its trimmed description, " : " and its five-digit number; and
// the number read back from an entry (0 for the first).
QStringList vendorEntries(db::Database& db);
std::int32_t vendorOfEntry(const QString& entry);

struct PrebookRun {
    std::int32_t ordersCreated = 0;
    bool completed = false; // false: a customer was missing or no order number was left
};

// The selected pre-books, in selection order, made into new orders of the target: each run of
// consecutive pre-books of one customer is one order, saved with its lines and its pre-books' order
// numbers in one transaction (an order before a failure stays whole). A pre-book whose item is gone
// or whose line was not added stays pending; one another run took meanwhile is not added again, and
// an order that would get nothing but such pre-books is not made. Notices are told once each order is
// saved; "Process Complete" once all are.
PrebookRun processPrebooksIntoOrders(db::Database& db, Interaction& ui, ImportTarget& target,
                                     const std::vector<db::Row>& selected);

} // namespace kx::orderimport
