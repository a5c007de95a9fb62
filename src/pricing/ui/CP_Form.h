#pragma once

#include "pricing/price_adjustments.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Customer Price Adjustments": the customer's own adjustment rows by class or sales category, added
// from the list, typed into the grid, deleted, or replaced by a copy of another customer's.
class CP_Form : public QDialog
{
    Q_OBJECT
public:
    CP_Form(Session& session, const AdjustmentCustomer& customer, QWidget* parent = nullptr);

    std::int32_t currCust = 0;
    std::int32_t currCust_PricingAccount = 0;
    bool firstLoad = true;

    QListWidget* List1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel *Text1 = nullptr, *Label6 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QAction *mnuCopyPrice = nullptr, *mnuSPA = nullptr, *mnuDisp = nullptr;

    // On the first activation: the pricing account's view, when the customer has an account.
    void activated();
    // The contract-only flag the contract window handed back on "Return to Adjustment Screen".
    const std::optional<bool>& authorizedOnly() const { return m_authorizedOnly; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void loadList();
    void refresh();
    void addSelected();
    void deleteSelected();
    void clearSelections();
    void cellChanged(int row, int column);
    void copyPricing();
    void showFirstItem();
    void showAccount();
    void contractPricing();

    Session& m_session;
    AdjustmentCustomer m_customer;
    std::optional<bool> m_authorizedOnly;
};

// "PRICING ACCOUNT - Price Adjustments": the pricing account's class adjustments and contract prices,
// read-only.
class CP_FormView : public QDialog
{
    Q_OBJECT
public:
    CP_FormView(Session& session, std::int32_t account, std::int32_t current, QWidget* parent = nullptr);

    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kx::pricing
