#pragma once

#include "db/db.h"
#include "purchasing/po_lines.h"
#include "reports/quick_select.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace kx::purchasing
{

// The items "Quick Item Entry" lists for the PO's vendor, as a condition on Inventory (joined with
// Inventory_Xref for alternate items) beginning " Where ", every value bound: the vendor's primary
// items (with the vendors grouped under it when asked for) or the items cross-referenced to it, the
// chosen category and class codes (else categories 1 to 12 and classes 1 to 999), active items unless
// inactive ones are asked for, and never an item of section "DISC" in any letter case; an item without
// a section is listed.
struct QuickItemCondition {
    QString sql;
    db::Params params;
};
QuickItemCondition quickItemCondition(db::Database& main, long vendor, const reports::PoSelection& selection);

// A vendor's lead time or order interval in weeks as the grid's caption shows it: the whole weeks and
// the days / 7 rounded half away from zero to two decimals ("2.43" for 1 week and 10 days, "2" for 2
// weeks). Empty fields count as 0.
QString weeksText(const QVariant& weeks, const QVariant& days);

// The weeks the suggestion covers: lead time and order interval as their captions read, each rounded to
// a whole number, half to even (2.5 and 1.5 give 4).
int coverWeeks(const QString& leadTime, const QString& orderInterval);

// What the suggested-quantity rule reads of one row; nullopt stands for an empty field.
struct SuggestionInput {
    std::optional<double> onHand, onOrder, reorderLevel, caseCount;
    std::vector<std::optional<double>> weeks; // the week sales used
    int coverWeeks = 0;
};
// The quantity to order in purchase cases: need = cover × average − on hand − on order + reorder level
// in whole units, turned into cases of the case count (0 counts as 1); 0 for no need, a negative
// reorder level or an empty on hand, on order or reorder level; nullopt (an empty quantity) when units
// are needed and the case count is empty. An empty week makes the average 0.
std::optional<double> suggestedQuantity(const SuggestionInput& in);

// A quantity typed or suggested in the grid for one item.
struct GridQuantity {
    long item = 0;
    std::optional<double> qty;
};
// "&Process Quantities Entered": one line through addNewItem per row with a non-zero quantity, in the
// grid's order. A row whose item is no longer in Inventory is skipped; after the transfer those items
// are told in one message ("These items were not found and were not added to the PO:" and their
// numbers, titled "Create Purchase Order"). Returns the number of lines added.
int processGridQuantities(Session& session, POScreenState& state, const std::vector<GridQuantity>& rows,
                          const LineHooks& hooks = {});

} // namespace kx::purchasing
