#pragma once

#include "platform/db.h"

#include <vector>

namespace kx::data
{
class Catalogue;
}

namespace kx::orders
{

class ImportTarget;

// Pre-books (`Inventory_Prebooks`): future order lines of a customer, kept until they become order
// lines. Here are the fields the order screen's pre-book processing reads; the pre-book window's
// own work completes the table.
void addPrebookTables(data::Catalogue& c);

// The pre-books waiting to become new orders: not yet ordered (Order_Number 0) and marked to be added
// as new orders, with the item's Description and the customer's C_Name (Null when either is gone),
// by customer, then description, then item, so that a customer's pre-books come together.
std::vector<db::Row> prebooksToProcess(db::Database& db);

// What the order screen hands the pre-book processing window: the pre-books offered and the order
// screen's services through which it makes their orders.
struct PrebookProcessInput {
    std::vector<db::Row> prebooks;
    ImportTarget* target = nullptr;
};

} // namespace kx::orders
