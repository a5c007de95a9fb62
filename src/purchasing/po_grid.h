#pragma once

#include "purchasing/po_screen.h"

#include <QString>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::purchasing
{

// The line grid's query (setPODetail): every PO_Detail field of the PO on screen with the ordered
// extension Expr1 and the received extension Expr2 (quantity × (cost + prepaid tax) × pack), in
// confirmation mode only the lines of the view, in the order of the screen's sort.
struct PODetailQuery {
    QString sql;
    db::Params params;
};
PODetailQuery setPODetail(const POScreenState& state);
std::vector<db::Row> poGridLines(db::Database& main, const POScreenState& state);

// The grid's columns by position, and which of them may be typed into.
constexpr int poGridColumnCount = 20;
QString gridCaption(int column);
QString gridField(int column);
enum class GridLock { Cleared, Entered, Released };
// columnLockNew (Entered) and columnLockReleased (Released); nothing is typed into a cleared grid.
bool columnFree(GridLock lock, int column);
// The columns whose typed text must be a number.
bool numericColumn(int column);

// A cell typed into the grid, stored into its line. Refused ("Non-numeric Entry." titled "Invalid
// Entry") when a numeric column gets text that is no number: false, nothing stored.
bool storeGridCell(Interaction& ui, db::Database& main, long po, long line, int column, const QString& text);

} // namespace kx::purchasing
