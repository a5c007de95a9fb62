#pragma once

#include "pricing/customer_promotions.h"
#include "pricing/ui/promotion_windows.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

class PromoGrid;

// "Customer Item Promotions - Item Setup": one item's customer promotions, added from the boxes,
// edited in the grid and deleted with their customers' assignments.
class frmSpecialXI : public QDialog
{
    Q_OBJECT
public:
    // The item, as the item special's window takes it.
    using Input = InvPromo::Input;
    frmSpecialXI(Session& session, Input input, QWidget* parent = nullptr);

    QLineEdit *Text3 = nullptr, *Text4 = nullptr, *Text1 = nullptr, *Text2 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr;
    QCheckBox* Check1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr, *cmddelete = nullptr,
                *Command2 = nullptr, *Command1 = nullptr;

private:
    void reload();
    void addPromo();
    void retrieveLast();
    void lookup();
    void deleteSelected();
    void cellEdited(int row, int column, const QString& typed);

    Session& m_session;
    Input m_input;
    PromoGrid* m_grid = nullptr;
};

// "Customer Item Promotions - Customer Setup": the customer's assignments beside every item
// promotion; the selected promotions are given to the customer, the selected assignments removed.
class frmSpecialXC : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t cNum = 0;
        QString cName;
    };
    frmSpecialXC(Session& session, Input input, QWidget* parent = nullptr);

    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *cmddelete = nullptr, *cmdAdd = nullptr, *Command2 = nullptr, *Command1 = nullptr;

private:
    void reloadAssignments();
    void setSQL();
    void addSelected();
    void deleteSelected();

    Session& m_session;
    Input m_input;
    PromoGrid* m_assignments = nullptr;
    PromoGrid* m_promotions = nullptr;
};

} // namespace kx::pricing
