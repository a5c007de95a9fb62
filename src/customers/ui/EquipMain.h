#pragma once

#include "db/db.h"

#include <QDialog>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Equipment Information": one piece of equipment at a time, with its customer and supplier, status
// and placement date; adds, deletes, assigns and prints the equipment lists.
class EquipMain : public QDialog
{
    Q_OBJECT
public:
    explicit EquipMain(Session& session, QWidget* parent = nullptr);
    ~EquipMain() override;

    QLineEdit *SerialNum, *PropTag, *Model, *Supplier, *Text1, *txtStatus, *C_Number;
    QLineEdit *Text3, *Text2, *Text5, *Text6, *Text7, *Text4;
    QComboBox* Combo1 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast;
    QAction *mnuLookupEquip, *mnuLookupCust, *mnuAdd, *mnuDelete, *mnuUnassign, *mnuQuick;
    std::vector<QAction*> mnuReport;

    // The current row's id; nullopt when the table is empty.
    std::optional<long long> currentId() const;
    void moveTo(long long id);
    void move(int index);

    void lookupEquipment();
    void lookupCustomer();
    void addEquipment();
    void deleteEquipment();
    void setStatus();
    void unassign();

protected:
    void done(int r) override;

private:
    void reload(std::optional<long long> show);
    void showRow();
    bool saveRow();
    void customerChanged();
    void supplierChanged();
    long customerNumber() const;

    Session& m_session;
    std::vector<db::Row> m_rows;
    int m_index = -1;
    bool m_showing = false;
};

} // namespace kx::customers
