#pragma once

#include "reports/data_selection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::reports
{

// "Data Selection", the newer record-selection screen: vendor, price class, customer, salesperson,
// category, route and class of trade chosen from lists, item sort and date ranges, a state.
class frmDataSel_new : public QDialog
{
    Q_OBJECT
public:
    explicit frmDataSel_new(Session& session, QWidget* parent = nullptr);

    QComboBox *Combo3, *Combo6, *Combo7, *Combo4, *Combo5, *Combo8, *Combo9, *Combo1;
    // The customer's state, county and city tax codes; each entry carries its code (-1: all).
    QComboBox *Combo12, *Combo13, *Combo14;
    QCheckBox* Check2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit *txtFromSeq, *txtToSeq, *txtFromDate, *txtToDate;
    QPushButton *cmdCust = nullptr, *cmdReturn = nullptr;
    // The saved price-class condition (on {cust_pricing.price_class}); empty when none is loaded.
    QString loadPcat;

    DataSelection selection() const;

private:
    void lookupCustomer();
    void loadCountyAndCity();
    Session& m_session;
};

} // namespace kx::reports
