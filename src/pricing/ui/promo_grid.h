#pragma once

#include "pricing/promotion_cells.h"

#include <QObject>
#include <functional>
#include <set>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QTableWidget;

namespace kx
{
class Interaction;
class Session;
}

namespace kx::pricing
{

// A named entry box that takes at most `maxLength` characters, typed or put in.
QLineEdit* promoBox(const char* name, int maxLength);
// Tells a refused entry and puts the focus in its box (none when the problem names none).
void tellEntryProblem(Session& session, QWidget* window, const EntryProblem& p);

// A grid of whole rows, several of which can be selected; cells are typed into only when `editable`.
QTableWidget* promoTable(const char* name, bool editable);
// The button is enabled only while the grid has a selected row.
void enableWhileSelected(QTableWidget* grid, QPushButton* button);

// The tracking promotions after "Select Promotion (for tracking)", each carrying its number, the first
// selected; the list and its label are hidden when there are none.
void fillTrackingPromotions(Session& session, QComboBox* list, QLabel* label);

// The grid of a promotion screen: its rows keyed by their first field, each cell remembering the text
// it showed, so that a refused entry gets its old value back. `edited` runs once a cell was typed into.
class PromoGrid : public QObject
{
    Q_OBJECT
public:
    PromoGrid(QTableWidget* grid, std::vector<PromoColumn> columns);

    // The column's cells are shown only, never typed into.
    void setReadOnly(int column) { m_readOnly.insert(column); }
    // Locks or unlocks a column, the cells shown included.
    void setLocked(int column, bool locked);
    // Shows the rows (key first, then the columns' fields) and, when asked, an empty row to type in.
    void fill(const std::vector<db::Row>& rows, bool emptyRow = false);
    // The key of the row shown; invalid on the empty row.
    QVariant key(int row) const;
    // The keys of the selected stored rows, in row order.
    std::vector<QVariant> selectedKeys() const;
    // The selected rows, first selected first.
    std::vector<int> selectedRowsInOrder() const;
    // The cell's text as a whole number (0 when it holds none).
    std::int32_t wholeAt(int row, int column) const;
    // The text the cell showed before it was typed into.
    QString shown(int row, int column) const;
    // Shows a text without counting it as typed, and remembers it.
    void show(int row, int column, const QString& text);
    const PromoColumn& column(int column) const { return m_columns[static_cast<std::size_t>(column)]; }
    void setKey(int row, const QVariant& key);
    // Puts back the text the cell showed: a refused entry.
    void restore(int row, int column) { show(row, column, shown(row, column)); }
    // Writes a typed cell through `write`; the cell then shows the value stored, or its old text when
    // the write failed (told in the error box). Returns whether it was stored.
    bool store(Interaction& ui, int row, int column, const QString& text, const std::function<void()>& write);

    // The Delete key deletes the selected stored rows from the table, all or none; `after` then runs.
    void deleteOnKey(Session& session, const QString& table, const QString& keyField,
                     std::function<void()> after);

    std::function<void(int row, int column, const QString& typed)> edited;

private:
    void changed(int row, int column);

    QTableWidget* m_grid;
    std::vector<PromoColumn> m_columns;
    bool m_filling = false;
    std::set<int> m_readOnly;
};

} // namespace kx::pricing
