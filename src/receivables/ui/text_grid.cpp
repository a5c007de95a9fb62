/*
 * Builds table widgets for plain text and fills them from lists of strings. The captions given to
 * textGrid fix the column count, and fillTextGrid drops cells beyond it.
 */
#include "receivables/ui/text_grid.h"

#include "platform/ui/named.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kx::receivables
{

QTableWidget* textGrid(const char* name, const QStringList& captions)
{
    auto* g = named(new QTableWidget(0, static_cast<int>(captions.size())), name);
    g->setHorizontalHeaderLabels(captions);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

void fillTextGrid(QTableWidget* g, const std::vector<QStringList>& rows, const QList<int>& keys)
{
    g->clearSelection();
    g->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        const QStringList& cells = rows[static_cast<size_t>(r)];
        for (int c = 0; c < cells.size() && c < g->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // A cell carries the key of its row, whichever column it is in; with 3 rows and 2 keys
            // the third row gets no item data. The grid owns the cell after setItem.
            if (r < keys.size()) cell->setData(Qt::UserRole, keys[r]);
            g->setItem(r, c, cell);
        }
    }
}

} // namespace kx::receivables
