/*
 * Builds the widgets shared by the promotion screens and wraps a table so that typed cells can be
 * stored or put back. A typed cell goes from cellChanged through changed() to the screen's
 * `edited` callback, which can hand it to store(); that runs the screen's write and then shows the
 * stored value or the old text. Cells keep their last shown text under kShownRole, and column 0
 * also carries the row's key under Qt::UserRole. m_filling marks changes made by code so they are
 * not taken for typing. fill() must have created a cell before shown(), show() or setKey() touches
 * it, since these do not test for a missing one.
 */
#include "pricing/ui/promo_grid.h"

#include "common/ui/dialog_support.h"
#include "common/ui/grid_delete.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "pricing/promotions.h"
#include "session/session.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <set>

namespace kx::pricing
{

namespace
{
// Kept apart from Qt::UserRole because a cell in column 0 holds both the row's key and its shown
// text.
constexpr int kShownRole = Qt::UserRole + 1;
}

QLineEdit* promoBox(const char* name, int maxLength)
{
    auto* box = common::named(new QLineEdit, name);
    box->setMaxLength(maxLength);
    return box;
}

void tellEntryProblem(Session& session, QWidget* window, const EntryProblem& p)
{
    session.interaction().message(p.text, p.title, Buttons::Ok);
    if (p.focus.isEmpty()) return;
    // The focus name is matched against object names, so a box must carry the name that the check
    // reports; an unmatched name leaves the focus where it was.
    if (auto* box = window->findChild<QWidget*>(p.focus)) box->setFocus();
}

QTableWidget* promoTable(const char* name, bool editable)
{
    auto* grid = common::named(new QTableWidget, name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (!editable) grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void enableWhileSelected(QTableWidget* grid, QPushButton* button)
{
    button->setEnabled(false);
    // The connection is to the selection model the table has now, and the button is its context
    // object, so the connection ends when the button is destroyed.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, button,
                     [grid, button] { button->setEnabled(grid->selectionModel()->hasSelection()); });
}

void fillTrackingPromotions(Session& session, QComboBox* list, QLabel* label)
{
    // The placeholder carries 0, so a chosen value of 0 means that no promotion is tracked.
    list->addItem(noTrackingPromotion(), 0);
    std::vector<TrackingPromotion> promotions;
    // A failed read leaves the vector empty, so the list and label are then hidden just as when
    // there are no promotions.
    trapErrors(session.interaction(), [&] { promotions = trackingPromotions(session.mainDb()); });
    for (const TrackingPromotion& p : promotions)
        list->addItem(p.text, p.number);
    list->setCurrentIndex(0);
    list->setVisible(!promotions.empty());
    label->setVisible(!promotions.empty());
}

// The table is the QObject parent and therefore deletes this wrapper along with itself; screens
// keep a plain pointer to it.
PromoGrid::PromoGrid(QTableWidget* grid, std::vector<PromoColumn> columns)
    : QObject(grid), m_grid(grid), m_columns(std::move(columns))
{
    // The column count comes first because header labels are set only on columns that exist.
    m_grid->setColumnCount(static_cast<int>(m_columns.size()));
    QStringList captions;
    for (const PromoColumn& c : m_columns)
        captions << c.caption;
    m_grid->setHorizontalHeaderLabels(captions);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_grid, &QTableWidget::cellChanged, this, &PromoGrid::changed);
}

void PromoGrid::fill(const std::vector<db::Row>& rows, bool emptyRow)
{
    m_filling = true;
    m_grid->clearContents();
    // With 3 rows and emptyRow set, the grid gets 4 rows; at r = 3 `row` is null, so the cells are
    // blank and without a key.
    m_grid->setRowCount(static_cast<int>(rows.size()) + (emptyRow ? 1 : 0));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const db::Row* row = r < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(r)] : nullptr;
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            const PromoColumn& col = column(c);
            const QString text = row ? promoCellText(col.kind, row->value(col.field)) : QString();
            auto* cell = new QTableWidgetItem(text);
            cell->setData(kShownRole, text);
            // The key is the first value of the database row, whatever field the first column
            // shows. Leaving it off the empty row is what makes key() invalid there and keeps that
            // row out of selections and deletions.
            if (row && c == 0) cell->setData(Qt::UserRole, row->values().value(0));
            if (m_readOnly.count(c)) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, cell);
        }
    }
    m_filling = false;
}

void PromoGrid::setLocked(int column, bool locked)
{
    // The set is what later fills consult, while the loop below brings the cells already in the
    // grid into line.
    if (locked)
        m_readOnly.insert(column);
    else
        m_readOnly.erase(column);
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (QTableWidgetItem* cell = m_grid->item(r, column))
            cell->setFlags(locked ? cell->flags() & ~Qt::ItemIsEditable : cell->flags() | Qt::ItemIsEditable);
}

QVariant PromoGrid::key(int row) const
{
    const QTableWidgetItem* cell = m_grid->item(row, 0);
    return cell ? cell->data(Qt::UserRole) : QVariant();
}

void PromoGrid::setKey(int row, const QVariant& key)
{
    // Writing item data raises cellChanged as typing does; without the flag a new key would be
    // treated as an edit.
    m_filling = true;
    m_grid->item(row, 0)->setData(Qt::UserRole, key);
    m_filling = false;
}

std::vector<QVariant> PromoGrid::selectedKeys() const
{
    // The ordered set is what puts the keys in row order, whatever order the rows were selected
    // in.
    std::set<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        rows.insert(i.row());
    std::vector<QVariant> keys;
    for (int r : rows)
        if (const QVariant k = key(r); k.isValid()) keys.push_back(k);
    return keys;
}

std::vector<int> PromoGrid::selectedRowsInOrder() const
{
    // The selection keeps its ranges in the order they were selected.
    std::vector<int> rows;
    std::set<int> seen;
    for (const QItemSelectionRange& range : m_grid->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (seen.insert(r).second && key(r).isValid()) rows.push_back(r);
    return rows;
}

std::int32_t PromoGrid::wholeAt(int row, int column) const
{
    const QTableWidgetItem* cell = m_grid->item(row, column);
    return cell ? value::toLong(QVariant(cell->text()), 0) : 0;
}

QString PromoGrid::shown(int row, int column) const
{
    return m_grid->item(row, column)->data(kShownRole).toString();
}

void PromoGrid::show(int row, int column, const QString& text)
{
    // Text and remembered text change together, so a later restore() returns to this text and not
    // to an older one.
    m_filling = true;
    m_grid->item(row, column)->setText(text);
    m_grid->item(row, column)->setData(kShownRole, text);
    m_filling = false;
}

void PromoGrid::deleteOnKey(Session& session, const QString& table, const QString& keyField,
                            std::function<void()> after)
{
    common::onDeleteKey(m_grid, [this, &session, table, keyField, after](const std::set<int>&) {
        // The rows passed by the key handler are ignored; the keys are read from the selection,
        // which drops the empty row. `after` runs even when the deletion failed, and the session
        // is captured by reference, so it must outlive the grid.
        const std::vector<QVariant> keys = selectedKeys();
        trapErrors(session.interaction(), [&] { deletePromoRows(session.mainDb(), table, keyField, keys); });
        after();
    });
}

bool PromoGrid::store(Interaction& ui, int row, int column, const QString& text,
                      const std::function<void()>& write)
{
    if (!trapErrors(ui, write)) {
        // Typing changed the cell's text but not its kShownRole data, so the old text is still
        // there to put back.
        restore(row, column);
        return false;
    }
    const PromoColumn& c = this->column(column);
    // The text is converted to a value and back, so the cell shows the column's own format and not
    // the operator's spelling of it.
    show(row, column, promoCellText(c.kind, promoCellValue(c.kind, text)));
    return true;
}

void PromoGrid::changed(int row, int column)
{
    if (m_filling || !edited) return;
    edited(row, column, m_grid->item(row, column)->text());
}

} // namespace kx::pricing
