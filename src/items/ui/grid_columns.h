#pragma once

#include "items/quick_grid.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <vector>

// What the quick grid windows with selection fields and column commands share.
namespace kx::items
{

// The grid's wholly selected columns, left to right. Every row selected is a selection of rows, not
// of every column.
inline std::vector<int> selectedGridColumns(const QTableView& grid)
{
    std::vector<int> out;
    const int rows = grid.model()->rowCount();
    if (rows > 0 && grid.selectionModel()->selectedRows().size() == rows) return out;
    for (const QModelIndex& i : grid.selectionModel()->selectedColumns())
        out.push_back(i.column());
    std::sort(out.begin(), out.end());
    return out;
}

// "Hide Selected Columns": every column from the first selected to the last.
inline void hideSelectedGridColumns(QTableView& grid)
{
    const std::vector<int> columns = selectedGridColumns(grid);
    if (columns.empty()) return;
    for (int c = columns.front(); c <= columns.back(); ++c)
        grid.setColumnHidden(c, true);
}

// Selects the columns again after the rows were read anew.
inline void reselectGridColumns(QTableView& grid, const std::vector<int>& columns)
{
    for (int c : columns)
        grid.selectionModel()->select(grid.model()->index(0, c),
                                      QItemSelectionModel::Select | QItemSelectionModel::Columns);
}

inline void unhideAllGridColumns(QTableView& grid)
{
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        grid.setColumnHidden(c, false);
}

// The selection the category, class and vendor lists and the description box make. Every list entry
// carries its code, so a gap in the numbering selects what the entry shows.
inline QuickGridSelection fieldSelection(const QComboBox& categories, const QComboBox& classes,
                                         const QComboBox& vendors, const QLineEdit& description)
{
    QuickGridSelection s;
    if (vendors.currentIndex() > 0) s.vendor = vendors.currentData().toInt();
    const QString start = description.text().trimmed();
    if (!start.isEmpty() && start != QLatin1String("*")) s.descriptionStart = start;
    if (categories.currentIndex() > 0) s.cat1 = s.cat2 = categories.currentData().toInt();
    if (classes.currentIndex() > 0) s.class1 = s.class2 = classes.currentData().toInt();
    return s;
}

} // namespace kx::items
