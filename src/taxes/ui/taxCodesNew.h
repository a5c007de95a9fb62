#pragma once

#include "taxes/tax_codes.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

namespace kx
{
class Session;
}

namespace kx::taxes
{

// "Tax Rate Management": the expanded model's OTP and cigarette rates of every state, county and city
// code, the county and city codes themselves, the codes' descriptions and sales-tax rates, and New
// York's prepaid sales tax.
class taxCodesNew : public QDialog
{
    Q_OBJECT
public:
    taxCodesNew(Session& session, QWidget* parent = nullptr);

    // Rate grid columns.
    enum RateColumn {
        ColRef,
        ColDescription,
        ColRate,
        ColOption,
        ColPct,
        ColState,
        ColCounty,
        ColCity,
        ColSpecialRule,
        ColBreakPoint,
        ColRate2,
        RateColumns
    };

    // Selection area.
    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;     // "STATE:"
    QComboBox* Combo2 = nullptr;     // "COUNTY:"
    QComboBox* Combo3 = nullptr;     // "CITY:"
    QPushButton* Command1 = nullptr; // "Edit Tax Rates"
    QLabel* Label4 = nullptr;        // the caption line of the selection
    QGroupBox* Frame2 = nullptr;     // code-adding area
    QLineEdit* Text1 = nullptr;      // code
    QLineEdit* Text2 = nullptr;      // description
    QPushButton* Command2 = nullptr; // "Add"
    QPushButton* Command3 = nullptr; // "Cancel"
    // Rate area.
    QGroupBox* Frame3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QComboBox* Combo4 = nullptr;     // "Classification"
    QLineEdit* Text3 = nullptr;      // "Rate ( .10 = 10%)"
    QComboBox* Combo5 = nullptr;     // "Option"
    QPushButton* Command4 = nullptr; // "Add"
    QPushButton* Command5 = nullptr; // "Cancel"
    // List area.
    QGroupBox* Frame4 = nullptr;
    QRadioButton* Option1 = nullptr; // "STATE"
    QRadioButton* Option2 = nullptr; // "COUNTY"
    QRadioButton* Option3 = nullptr; // "CITY"
    QTableWidget* DBGrid2 = nullptr;
    QPushButton* Command6 = nullptr; // "Exit"
    // New York area.
    QGroupBox* Frame5 = nullptr;
    QLineEdit* Text4 = nullptr;      // Desc10
    QLineEdit* Text5 = nullptr;      // Desc20
    QLineEdit* Text6 = nullptr;      // Desc25
    QLineEdit* Text7 = nullptr;      // Tax10
    QLineEdit* Text8 = nullptr;      // Tax20
    QLineEdit* Text9 = nullptr;      // Tax25
    QPushButton* Command7 = nullptr; // "Exit"
    // Menus.
    QAction* mnuExit = nullptr;
    QMenu* mnuReports = nullptr;
    QAction* mnuCurrent = nullptr;    // "Current Selection"
    QAction* mnuAllState = nullptr;   // "All Tax Codes" > "State"
    QAction* mnuAllCounty = nullptr;  // "All Tax Codes" > "County"
    QAction* mnuAllCity = nullptr;    // "All Tax Codes" > "City"
    QAction* mnuSalesState = nullptr; // "Sales Tax Rate List" > "State"
    QAction* mnuSalesCounty = nullptr;
    QAction* mnuSalesCity = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuDelete = nullptr;   // "Delete Selected Tax Record"
    QAction* mnuEditDesc = nullptr; // "Edit Tax Descriptions / Sales Tax Rates"
    QAction* mnuNYS = nullptr;      // "NYS Prepaid Sales Tax"

    const Selection& selection() const { return m_sel; }

private:
    void build();
    void buildMenus(QVBoxLayout* outer);
    void trapped(const std::function<void()>& body);
    static int codeOf(const QComboBox* list);
    void fillList(QComboBox* list, const std::vector<CodeEntry>& entries);

    void loadState();
    void loadCounty();
    void loadCity();
    void resetCombo();
    void disableCombo(int which);
    void resetRateWindow();
    void stateChosen();
    void countyChosen();
    void cityChosen();
    void editRates();
    void getRates();
    void rateCellChanged(QTableWidgetItem* item);
    void addNewSelection();
    void deleteSelected();
    void addSetup(Level level);
    void addRestore();
    void addNewTaxCode();
    void setTaxList(Level level);
    void codeListCellChanged(QTableWidgetItem* item);
    void showListArea();
    void showNewYorkArea();
    void saveNewYork();
    void backToSelection();
    void printCurrent();
    void print(const RateListRun& run);

    Session& m_session;
    Selection m_sel;
    std::vector<RateLine> m_lines;
    std::vector<CodeListLine> m_codeLines;
    Level m_listLevel = Level::State;
    Level m_adding = Level::County;
    bool m_loading = false;
};

} // namespace kx::taxes
