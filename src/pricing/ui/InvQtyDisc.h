#pragma once

#include <QDialog>
#include <cstdint>

class QAction;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Quantity Discounts": the item's break points in a grid, typed in the empty last row, changed in
// place, deleted together after one question, and put back in break-quantity order on request.
class InvQtyDisc : public QDialog
{
    Q_OBJECT
public:
    InvQtyDisc(Session& session, std::int32_t item, const QString& description, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdResort = nullptr;
    QPushButton* cmdOK = nullptr;
    QAction *mnuFileExit = nullptr, *mnuEditDelete = nullptr, *mnuEditResort = nullptr;

private:
    void reload();
    void addEmptyRow();
    void cellChanged(int row, int column);
    void selectionChanged();
    void deleteSelected();

    Session& m_session;
    std::int32_t nItem;
    bool m_filling = false;
};

} // namespace kx::pricing
