#pragma once

#include "pricing/contract_prices.h"
#include "pricing/price_adjustments.h"

#include <QDialog>
#include <optional>

class QAction;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Authorized Items:  <name>": the customer's contract prices, typed into the contract grid, added
// from a filtered item list or by lookup, deleted, or replaced by a copy of another customer's list.
class frmCustAuthnw : public QDialog
{
    Q_OBJECT
public:
    frmCustAuthnw(Session& session, const AdjustmentCustomer& customer, QWidget* parent = nullptr);

    // The selection list's ranges, vendor and description pattern, as "Select Category / Class" set them.
    ItemFilter selection;
    // The "Contract Price Only" flag, handed back by "Return to Adjustment Screen" only.
    std::optional<bool> authorizedOnly;

    QTabWidget* SSTab1 = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    QCheckBox* Check2 = nullptr;
    QRadioButton *Option1_0 = nullptr, *Option1_1 = nullptr;
    QAction *mnuReturn = nullptr, *mnuName = nullptr, *mnuNumLookup = nullptr, *mnuCopy = nullptr,
            *mnuDelete = nullptr, *mnuSA = nullptr, *mnuDef = nullptr;

    // Rebuilds the selection list and the contract list from the selection and the sort option.
    void refreshData();

private:
    bool alphabetic() const;
    void refreshContracts();
    void selectCategory();
    void addSelected();
    void addOne(std::int32_t item);
    void alphaLookup();
    void numberLookup();
    void deleteSelected();
    void deleteAll();
    void copyContracts();
    void returnToAdjustments();
    void cellChanged(int row, int column);
    void selectAll();

    Session& m_session;
    AdjustmentCustomer m_customer;
};

} // namespace kx::pricing
