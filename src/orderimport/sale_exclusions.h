#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx::orderimport
{

// Why the order's customer may not buy an item, as its message box says it.
struct ExclusionRefusal {
    QString text;
    QString title;
};

// The answer of the grid and input-screen windows' sale check: a refusal, or a pass with the item's
// category taxable for the customer or not.
struct ExclusionCheck {
    std::optional<ExclusionRefusal> refusal;
    bool Cust_Cat_Taxable = false;
    bool exclusionsOK() const { return !refusal; }
};

// checkExclusions: whether the customer (its Customer row, nothing when it is gone) may buy the item
// (its Inventory row) on an order of that invoice date. The category flags, the vendor, state, ZIP and
// price-class exclusions are tried in that order and the first that refuses ends the check. Unlike
// keyed entry's saleRefusal, no category is exempt (licences play no part) and a state row refuses
// whatever its ThisStateOnly flag says; the titles name the item. Kept apart on purpose: each window
// family keeps its own rules.
ExclusionCheck checkExclusions(db::Database& db, const db::Row& item, const std::optional<db::Row>& customer,
                               std::int32_t currentCustomer, const QDate& invoiceDate,
                               bool taxableCategories);

} // namespace kx::orderimport
