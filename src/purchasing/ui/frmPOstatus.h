#pragma once

#include "purchasing/po_housekeeping.h"
#include "purchasing/po_recall.h"
#include "session/session.h"

#include <QDialog>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx::purchasing
{

// "Purchase Order: Change Posted Status": the POs waiting for the daily update, one of which can be
// taken back to released.
class frmPOstatus : public QDialog
{
    Q_OBJECT
public:
    explicit frmPOstatus(Session& session, QWidget* parent = nullptr);

    void sortOrder();
    void sortCust();
    void showSelectedPO();
    void Command3_Click();
    void Command4_Click();

    QListWidget* DBList1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label7 = nullptr; // PO number, vendor, date, invoice, status, "Backordered from: "
    QPushButton *Command3 = nullptr, *Command4 = nullptr, *Command2 = nullptr;

private:
    void load(bool byVendor);
    void selectLast();
    void showRow(const RecallRow& row);

    Session& m_session;
    std::vector<RecallRow> m_rows;
    bool sortByOrder = true;
    long m_current = 0; // the PO the reset takes back
};

} // namespace kx::purchasing
