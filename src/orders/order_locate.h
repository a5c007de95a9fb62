#pragma once

#include "data/catalogue.h"

#include <QString>
#include <optional>

namespace kx::orders
{

// What the locate dialog says about a number: the message and its title.
struct LocateAnswer {
    QString text;
    QString title;
    bool operator==(const LocateAnswer&) const = default;
};

enum class LocateChoice { OrderNumber, InvoiceNumber };

// Where a typed number stands in the life of an order: still an order (open or invoiced), posted by
// the daily update as an invoice, deleted, or not found; "Invalid Number" for an entry that is not a
// number. The invoice-number choice looks nothing up and answers nothing (nullopt).
std::optional<LocateAnswer> findOrderLocation(db::Database& db, const QString& typed, LocateChoice choice);

// The fields of the posted invoices and deleted orders the search reads.
void addLocateTables(data::Catalogue& c);

} // namespace kx::orders
