#pragma once

#include "posting/daily_update.h"

// The per-line stage of the posting loop: the unsaleable-return movement, the item's sales statistics
// and its stock on hand.
namespace kx::posting
{

// Raises invoice.pickedLines for a sale whose item's stock it relieved.
void lineStock(PostingRun& run, InvoicePosting& invoice, const PostedLine& line);

// Loose units after selling `units` of an item with `loose` loose units and `pack` units to the case:
// the cases opened when the loose units do not cover the sale. A shortfall of an exact number of cases
// opens exactly that many; a small one of a big case may open none and leave the loose units below
// zero. Without a pack size no case can be opened and the loose units go below zero.
struct UnitSale {
    double casesOpened = 0;
    double looseUnits = 0;
};
UnitSale sellUnits(double loose, double pack, double units);

} // namespace kx::posting
