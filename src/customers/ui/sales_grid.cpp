/*
 * Makes and fills the six-column sales table. newSalesGrid builds it without rows, and showSales
 * can then be called repeatedly, each call replacing all the rows with the given lines.
 */
#include "customers/ui/sales_grid.h"

#include "platform/format.h"
#include "platform/ui/named.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kx::customers
{

QTableWidget* newSalesGrid(QWidget* parent)
{
    auto* grid = named(new QTableWidget(0, 6, parent), "DBGrid1");
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Category"), QStringLiteral("Sales"),
                                     QStringLiteral("Cost"), QStringLiteral("Profit"),
                                     QStringLiteral("% Profit")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return grid;
}

void showSales(QTableWidget* grid, const std::vector<CategorySales>& lines)
{
    // Filling would otherwise emit cellChanged for the items, which an owner that handles edits
    // could take for typing.
    const QSignalBlocker quiet(grid);
    grid->setRowCount(static_cast<int>(lines.size()));
    // The second section is for negative amounts: 1234.5 reads $1,234.50 and -1234.5 reads
    // ($1,234.50).
    const QString money = QStringLiteral("$#,##0.00;($#,##0.00)");
    for (int r = 0; r < grid->rowCount(); ++r) {
        const CategorySales& l = lines[size_t(r)];
        const QStringList cells{QString::number(l.category),
                                l.description,
                                value::formatNumber(l.sales, money),
                                value::formatNumber(l.cost, money),
                                value::formatNumber(l.profit, money),
                                value::formatNumber(l.profitShare, QStringLiteral("0.00%"))};
        for (int c = 0; c < cells.size(); ++c) {
            // The grid takes ownership in setItem and deletes the item it replaces. As the items
            // are new on every call, editing that an owner has allowed must be allowed again
            // afterwards.
            auto* item = new QTableWidgetItem(cells[c]);
            // Only an unlocked grid's Sales and Cost take typing; the owner says which.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
}

} // namespace kx::customers
