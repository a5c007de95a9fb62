#pragma once

#include "pricing/calc_formulas.h"

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Price Calculation Formulas": the saved calculation formulas of one kind at a time, changed in
// place, and their list printed.
class itemPriceFormulas : public QDialog
{
    Q_OBJECT
public:
    explicit itemPriceFormulas(Session& session, QWidget* parent = nullptr);

    // ITEM, SALES CATEGORY, PRICE CLASS, VENDOR, in the window's order.
    std::array<QRadioButton*, 4> optKind{};
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdExit = nullptr;

    FormulaKind kind() const;

private:
    void refreshData();
    void cellChanged(int row, int column);
    void print();

    Session& m_session;
    bool m_filling = false;
};

} // namespace kx::pricing
