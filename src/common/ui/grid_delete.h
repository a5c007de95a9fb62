#pragma once

#include <functional>
#include <set>

class QAbstractItemView;

namespace kx::common
{

// Delete pressed in a grid (not in a cell being edited) hands `remove` the selected rows in ascending
// order; nothing happens when no row is selected.
void onDeleteKey(QAbstractItemView* grid, std::function<void(const std::set<int>& rows)> remove);

} // namespace kx::common
