#pragma once

#include "session/session.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kx::items
{

// "Quick Item Add": a freshly added item as one editable row, refusing to finish while another item
// carries the same UPC; the row is saved when the window closes.
class Q_ItemAdd : public QDialog
{
    Q_OBJECT
public:
    // The grid's "Add New Item": the new-item window, then this one on the new item. True when an item
    // was added, so the grid reads its rows again.
    static bool addFromGrid(Session& session, QWidget* parent);

    Q_ItemAdd(Session& session, std::int32_t itemNumber, QWidget* parent = nullptr);
    // False when the window closes at once (the new-item window was cancelled).
    bool shows() const { return m_shows; }

    QTableWidget* DBGrid2 = nullptr;
    QPushButton* cmdReturn = nullptr;

    void done(int result) override;

private:
    void readRow();
    void finish();

    Session& m_session;
    std::int32_t m_item;
    bool m_shows = false;
};

} // namespace kx::items
