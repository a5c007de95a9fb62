#pragma once

#include "taxes/legacy_tax_codes.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::taxes
{

// "Sales Tax Codes/Rates": the legacy model's codes with their rates and options as columns, New
// York's prepaid sales tax, where cigarette tax is added and whether free goods carry it. It opens
// locked; "Selections Locked" unlocks the grid and the boxes.
class taxcodes : public QDialog
{
    Q_OBJECT
public:
    taxcodes(Session& session, QWidget* parent = nullptr);

    QPushButton* cmdPrint = nullptr;      // "&Print Tax Codes"
    QPushButton* cmdPrintRules = nullptr; // "Print &Rules"
    QPushButton* cmdSetRule = nullptr;    // "Set Rule"
    QPushButton* cmdExit = nullptr;       // "E&xit"
    QGroupBox* Frame1 = nullptr;          // "New York State Pre-Paid Sales Tax"
    std::array<QLineEdit*, 6> Text1{};    // descriptions of packs of 10, 20, 25, then their amounts
    QGroupBox* Frame2 = nullptr;          // "Tax Rate Information"
    QTableWidget* DBGrid1 = nullptr;
    QGroupBox* Frame3 = nullptr;      // the level choice and the flags
    QRadioButton* Option1 = nullptr;  // "STATE"
    QRadioButton* Option2 = nullptr;  // "COUNTY"
    QRadioButton* Option3 = nullptr;  // "CITY"
    QCheckBox* Check1 = nullptr;      // "Cost"
    QCheckBox* Check2 = nullptr;      // "Price"
    QCheckBox* Check3 = nullptr;      // free goods, state
    QCheckBox* Check4 = nullptr;      // county
    QCheckBox* Check5 = nullptr;      // city
    QAction* mnuLocked = nullptr;     // "Selections Locked"
    QAction* mnuOTPOptions = nullptr; // "View OTP Option Definitions"
    QAction* mnuOtherTaxSel = nullptr;

    Level level() const { return m_level; }

private:
    void build();
    void trapped(const std::function<void()>& body);
    void setLevel(Level level);
    void showRows();
    void cellChanged(QTableWidgetItem* item);
    void showCell(int row, int column);
    void toggleLocked();
    void setRule();
    void loadNewYork();
    void saveNewYork();
    void exitWindow();

    Session& m_session;
    Level m_level = Level::State;
    std::vector<LegacyRateRow> m_rows;
    bool m_loading = false;
    bool m_newYork = false; // the pricing option begins "NY"
};

// "Other Customer Tax Codes": two lists nothing fills and an OK that closes it.
class otherTaxSel : public QDialog
{
    Q_OBJECT
public:
    explicit otherTaxSel(QWidget* parent = nullptr);
};

} // namespace kx::taxes
