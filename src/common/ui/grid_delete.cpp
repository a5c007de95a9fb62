/*
 * Watches a grid for the Delete key with an event filter and passes the selected rows to a
 * callback. The filter is a child of the grid and goes with it, so the caller has nothing to
 * release.
 */
#include "common/ui/grid_delete.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace kx::common
{

namespace
{
class DeleteKeyFilter : public QObject
{
public:
    DeleteKeyFilter(QAbstractItemView* grid, std::function<void(const std::set<int>&)> remove)
        : QObject(grid), m_grid(grid), m_remove(std::move(remove))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_grid || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return false;
        std::set<int> rows;
        // selectedRows reports a row only when all its columns are selected; the set puts the
        // numbers in ascending order.
        for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
            rows.insert(i.row());
        if (!rows.empty()) m_remove(rows);
        // Delete is consumed even with no row selected, so the grid itself does not see the key.
        return true;
    }

private:
    QAbstractItemView* m_grid;
    std::function<void(const std::set<int>&)> m_remove;
};
} // namespace

void onDeleteKey(QAbstractItemView* grid, std::function<void(const std::set<int>& rows)> remove)
{
    grid->installEventFilter(new DeleteKeyFilter(grid, std::move(remove)));
}

} // namespace kx::common
