#pragma once

#include "accounting/qb_bill_entry.h"
#include "accounting/qb_bills.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::accounting
{

// "Create QB Invoice from PO": the pending bill of one purchase order, its category amounts locked
// until "Modify Costs"; "Create Invoice" writes it under a fresh reference and closes the window.
class QB_CreateInvoice : public QDialog
{
    Q_OBJECT
public:
    QB_CreateInvoice(Session& session, const BillForm& form, QWidget* parent = nullptr);

    // Opens the window modally over a fresh form; when the order has a bill already the user is asked
    // first, and No opens nothing. The old bill goes only when the new one is written.
    static void offer(QWidget* parent, Session& session, const BillForm& form);
    // "Current PO" of the purchase-order screen: its refusal, or the offer of its bill.
    static void fromCurrentOrder(QWidget* parent, Session& session, const CurrentOrderBill& order);

    // The boxes as they now read.
    BillForm form() const;

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    std::array<QLabel*, kBillCategories> lblCat{};
    std::array<QLineEdit*, kBillCategories> txtCatCost{};
    std::array<QLineEdit*, kBillCategories> txtPOCost{};
    QLineEdit *Text6 = nullptr, *Text7 = nullptr, *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLabel *Label8 = nullptr, *Label9 = nullptr;
    QLineEdit* Text8 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton *Command4 = nullptr, *Command3 = nullptr, *Command1 = nullptr, *Command2 = nullptr;

private:
    void fill(const BillForm& form);
    QLineEdit* boxOf(BillBox box, int index) const;
    void refresh();
    void createInvoice();

    Session& m_session;
    BillForm m_form; // what the boxes do not hold: the order, its vendor and the special account
};

} // namespace kx::accounting
