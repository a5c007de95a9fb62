#pragma once

#include "customers/customer_add.h"

#include "common/ui/dialog_support.h"

#include <QDialog>

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Add New Customer": offers the first ten free numbers above a start number and adds the customer
// whose number the user picks or types. `added` holds the new number once it closes with one;
// `showFirstCustomer` tells the customer screen to go back to its first row (after a duplicate or
// a failure), as it did before the window stayed open for another try.
class frmCustAdd : public QDialog, public common::FreeNumberControls
{
    Q_OBJECT
public:
    frmCustAdd(Session& session, long pricingAccount, QWidget* parent = nullptr);

    std::optional<long> added;
    bool showFirstCustomer = false;

    void PopulateCombo1(long start);

private:
    void okClicked();
    Session& m_session;
    long m_pricingAccount;
};

} // namespace kx::customers
