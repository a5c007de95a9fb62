#pragma once

#include "db/db.h"

#include <optional>

namespace kx::customers
{

// A customer's one bill-to address (`Cust_ShipTo`), where its invoices are billed.
struct BillTo {
    QString name, coName, address, city, state, zip;
};

std::optional<BillTo> loadBillTo(db::Database& db, long customer);
// Starts the customer's bill-to row with the customer's name; the address is typed in afterwards.
void addBillTo(db::Database& db, long customer, const QString& name);
void saveBillTo(db::Database& db, long customer, const BillTo& address);
void deleteBillTo(db::Database& db, long customer);

} // namespace kx::customers
