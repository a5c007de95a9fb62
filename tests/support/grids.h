#pragma once

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableWidget>

namespace kx::test
{

// The texts of one column of a grid, top to bottom.
inline QStringList columnTexts(QTableWidget* grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, column)->text();
    return texts;
}

// Adds a row to the grid's selection, as a click with Ctrl does.
inline void addToSelection(QAbstractItemView* grid, int row)
{
    grid->selectionModel()->select(grid->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace kx::test
