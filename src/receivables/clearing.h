#pragma once

#include "db/db.h"

#include <QDate>
#include <cstdint>
#include <vector>

namespace kx::receivables
{

// Fully applied entries leave the main table for the archive's cust_receivables. An invoice still in
// Invoices (not yet posted) is held back, and so is a payment applied to an item that is still open or
// to an invoice not yet posted. Copy and delete are one transaction (the archive rows follow its
// commit), so a cleared entry is always in one of the two.

struct ClearingResult {
    int found = 0;   // fully applied entries up to the date
    int cleared = 0; // of them, not held back
};
// Every fully applied entry of the customer dated up to and including the purge date. The archive is
// read for the payments' applications.
ClearingResult clearAppliedEntries(db::Database& main, db::Database& archive, const QString& archivePath,
                                   std::int32_t customer, const QDate& purgeDate);

// The chosen entries that are fully applied and whose invoice is not open; the rest are passed over.
// Returns how many were cleared.
int clearSelectedEntries(db::Database& main, const QString& archivePath,
                         const std::vector<std::int32_t>& pNumbers);

} // namespace kx::receivables
