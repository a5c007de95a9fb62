#pragma once

#include "pricing/promotion_cells.h"

#include <cstdint>

// The components of a shipper (an item of promotion type 3): the items it holds and how many of each
// (Inventory_Components).
namespace kx::pricing
{

// The shipper's components with their descriptions (empty for a component missing from the items),
// keyed by Component_ID, in the order they were added.
const std::vector<PromoColumn>& componentColumns();
std::vector<db::Row> shipperComponents(db::Database& db, std::int32_t shipper);

// The items that may become components: those of the shipper's sales category except the shipper,
// with their number, description, pack and size.
enum class CandidateOrder { BySortNumber, ByDescription };
const std::vector<PromoColumn>& candidateColumns();
std::vector<db::Row> componentCandidates(db::Database& db, std::int32_t shipper, std::int32_t category,
                                         CandidateOrder order);

// Adds the items as components of quantity 1, in one transaction; an item that already is a
// component of the shipper (or comes twice) is not added again. Returns the items left out.
std::vector<std::int32_t> addComponents(db::Database& db, std::int32_t shipper,
                                        const std::vector<std::int32_t>& items);
// The box that tells which items were left out.
QString componentsLeftOutText(const std::vector<std::int32_t>& items);

// The quantities of the shipper's components add up to 0 (also when it has none).
bool componentQuantityIsZero(db::Database& db, std::int32_t shipper);

// Every component of the shipper.
void deleteShipperComponents(db::Database& db, std::int32_t shipper);

} // namespace kx::pricing
