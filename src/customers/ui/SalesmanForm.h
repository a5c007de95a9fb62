#pragma once

#include "common/ui/window_registry.h"
#include "customers/salespeople.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::customers
{

// "Salesperson Information ": one salesperson at a time with the sales figures of each category for
// the week, month or year to date and the commission rates beside them; the salespeople's reports and
// the commission processing.
class SalesmanForm : public QDialog
{
    Q_OBJECT
public:
    SalesmanForm(Session& session, const common::WindowRegistry* windows, QWidget* parent = nullptr);

    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QTableWidget* DBGrid1 = nullptr; // sales
    QTableWidget* DBGrid2 = nullptr; // rates
    QAction *mnuMainMenu = nullptr, *mnuSalesSummary = nullptr, *mnuCompanySummary = nullptr,
            *mnuCompare = nullptr, *mnuCommission = nullptr, *mnuPromoList = nullptr,
            *mnuPromoReport = nullptr, *mnuEditSales = nullptr;

    bool salesUnlocked() const { return m_unlocked; }

    void done(int result) override;

private:
    void showSalesperson();
    void moveBy(int step);
    void saveName();
    void rereadSales();
    void rereadRates();
    SalesPeriod period() const;
    void editSales();
    void salesEdited(int row, int column);
    void rateEdited(int row);
    void printReport(const QString& file, const QString& selection = {});
    void companySummary();
    void processCommission();
    void promotionReport();
    void openRegistered(const char* window);

    Session& m_session;
    const common::WindowRegistry* m_windows;
    std::vector<Salesperson> m_people;
    size_t m_at = 0;
    std::vector<CategorySales> m_sales;
    std::vector<CategoryRate> m_rates;
    bool m_unlocked = false;
    bool m_filling = false;
};

} // namespace kx::customers
