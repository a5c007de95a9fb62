#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kx::purchasing
{

// Takes a PO waiting for the daily update back to released. 3021 when the PO no longer waits (posted or
// reset meanwhile by another workstation).
void resetToReleased(db::Database& main, long po);

// The posted POs with their vendor names, for correcting their invoice number and date.
enum class PostedOrder { Vendor, PostingDate, PONumber };
QString postedOrderClause(PostedOrder order);
std::vector<db::Row> postedPOInvoices(db::Database& main, PostedOrder order);
// Stores a corrected invoice date (nullopt: none) or number of a posted PO.
void saveInvoiceDate(db::Database& main, long po, const std::optional<QDate>& date);
void saveInvoiceNumber(db::Database& main, long po, const QString& number);

// Makes the vendor the primary vendor of every item, in one transaction: a failure changes no item.
void setPrimaryVendor(db::Database& main, long vendor, const std::vector<long>& items);

} // namespace kx::purchasing
