#pragma once

#include "filings/michigan/michigan_receipts.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <set>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "MI Reporting - Invoice Receipts": the purchase receipts the Michigan return declares, listed for a
// range of receiving dates, typed in by hand or taken from posted purchase orders. The Michigan window
// opens it with the return's period and its other-tobacco categories.
class MI_ManualReceipts : public QDialog
{
    Q_OBJECT
public:
    MI_ManualReceipts(Session& session, const QDate& start, const QDate& end,
                      const std::array<int, 13>& categoryFlags, QWidget* parent = nullptr);
    ~MI_ManualReceipts() override;

    QDate startDate;
    QDate endDate;

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command4 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuSetDate = nullptr;
    QAction* mnuChange = nullptr;
    QAction* mnuPrint = nullptr;

    // Shows the range and the receipts in it.
    void dateRangeDisp();

private:
    void addManual();
    void refreshData();
    void addInvoices();
    void setDateRange();
    void cellChanged(int row, int column);
    void removeRows(const std::set<int>& rows);

    Session& m_session;
    std::array<int, 13> m_categoryFlags;
    std::vector<MichiganVendorChoice> m_vendors;
    bool m_changeMode = false;
    bool m_filling = false;
};

} // namespace kx::filings
