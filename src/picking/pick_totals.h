#pragma once

#include "db/db.h"

#include <QString>
#include <cstdint>

namespace kx
{
struct Settings;
namespace report
{
class ReportControl;
}
} // namespace kx

// The totals a pick list carries: pieces, cigarette cartons and the stamped-stock warning. Lines
// delivered already ("D") or by the manufacturer's representative ("M") count in none of them.
namespace kx::picking
{

// Pieces of the order: quantities shipped (changeLineQtyMode 1), shipped with a part of a piece counted
// as a whole one (2: a quantity whose one-decimal text does not end in 0 counts as its whole part plus
// 1), or ordered (any other value), over the lines whose counted quantity is 0 or more.
double getPieces(db::Database& db, std::int32_t order, std::int32_t changeLineQtyMode);
// Cigarette (sales category 1) quantities ordered, whatever changeLineQtyMode says.
double getCartons(db::Database& db, std::int32_t order);
// The stamped stock line entry noted on the lines with an ordered quantity of 0 or more.
double getStampedInventoryTotal(db::Database& db, std::int32_t order);

// The pick-list report's formulas 0 to 2, each "name='value'"; checkStamped stays empty while stamped
// stock is not kept.
struct PickFormulas {
    QString totPieces;
    QString totCartons;
    QString checkStamped;
    // Sets the three slots afresh (an empty one to nothing), so nothing carries over from an earlier order.
    void applyTo(report::ReportControl& control) const;
};
PickFormulas pickFormulas(db::Database& db, std::int32_t order, const Settings& s);

// A number as the report formulas carry it: plain decimal text ("6", "5.5").
QString plainNumber(double value);

} // namespace kx::picking
