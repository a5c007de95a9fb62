#pragma once

#include "db/db.h"

#include <QDialog>
#include <array>
#include <vector>

class QAction;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Quick Equipment Maintenance": every piece of equipment with its customer's name in one editable
// grid, in a chosen order, with the status check and the duplicate serial number check.
class Q_EquipMaint : public QDialog
{
    Q_OBJECT
public:
    explicit Q_EquipMaint(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    std::array<QRadioButton*, 6> optSort{};
    QPushButton* cmdExit = nullptr;
    QAction *mnuDuplicates = nullptr, *mnuExit = nullptr;

    void refreshData();

private:
    void cellEdited(QTableWidgetItem* item);
    int sortOption() const;

    Session& m_session;
    std::vector<db::Row> m_rows;
    bool m_filling = false;
};

} // namespace kx::customers
