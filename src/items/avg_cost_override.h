#pragma once

#include "items/item_screen.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kx::items
{

// The new average cost as typed: a number as the grid cells take it (a dollar sign, blanks and a
// sign allowed, empty not), read to four places (a half to the even digit) and rounded half away
// from zero to thousandths. Nothing when the text is no number.
std::optional<double> overrideAmount(const QString& typed);
// "$.000": 0.5 shows as "$.500", 12.345 as "$12.345".
QString millsText(double value);
// "Old Value: $.500" CR LF "New Value: $1.235" CR LF CR LF "OK to update item ?".
QString overrideQuestion(const QString& oldText, double newValue);
// The confirmed override as the item screen keeps it until it saves the item: the box's text and the
// two values of the log row.
AvgCostOverrideResult confirmedOverride(const QString& oldText, double newValue);

// The log row of an average-cost override (Code 0), written with the item when the item screen saves
// it; the date, time and the other fields take the table's defaults.
void writeAvgCostOverride(db::Database& main, std::int32_t item, const AvgCostOverrideResult& override,
                          std::int32_t userNumber, std::int32_t pack);

} // namespace kx::items
