#pragma once

#include "receivables/receivables.h"
#include "receivables/ui/AR_Payment.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx
{
class Interaction;
}

namespace kx::receivables
{

class AmountBox;

// What the order screen's payment window is shown with.
struct OrderPaymentInput {
    std::int32_t postingAccount = 0; // the account credited: the order's customer or its chain account
    Currency prevBalance;            // the customer's balance before the payment, for the receipt
    QString caption;                 // of the balance frame
    AccountCustomer customer;        // the order's customer
    QDate invoiceDate;               // the order's, which dates the payment
    QString distributorName;
    std::vector<ReceivableEntry> openItems; // accountOpenItems of postingAccount
};
// Prints the receipt of the payment once; a failure is shown, not thrown.
using PrintReceipt = std::function<void(const PaymentDraft&)>;

// "Order Entry:  Receive Payment": a payment on account at the order screen. The first OK with a blank
// reference only moves to the reference; an amount that is no number above 0 is refused; the payment
// is confirmed, then booked. Without an entry number nothing is booked and the window stays. After
// the booking the receipt is offered and printed until the user says it printed correctly.
class AR_PaymentOrders : public QDialog
{
    Q_OBJECT
public:
    AR_PaymentOrders(Interaction& ui, const OrderPaymentInput& input, PostPayment post, PrintReceipt print,
                     QWidget* parent = nullptr);

    static std::optional<PostedPayment> ask(Interaction& ui, const OrderPaymentInput& input, PostPayment post,
                                            PrintReceipt print, QWidget* parent = nullptr);
    const std::optional<PostedPayment>& posted() const { return m_posted; }

    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel *lblDistrib = nullptr, *lblPayTo1 = nullptr, *lblDate = nullptr, *txtDate = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label9 = nullptr;
    AmountBox* txtAmount = nullptr;
    QLineEdit* txtRef = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ok();
    void printReceipt(const PaymentDraft& draft);

    Interaction& m_ui;
    PostPayment m_post;
    PrintReceipt m_print;
    int m_okCount = 0;
    std::optional<PostedPayment> m_posted;
};

} // namespace kx::receivables
