#pragma once

#include "invoicing/invoice_payment.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::invoicing
{

// "Invoice Payment Screen": the invoice about to be saved paid in cash and/or by check in full, or put
// on account where the customer's terms allow it or a manager overrides them. OK is the only way that
// hands a result back; the screen writes nothing (the invoice run records the payment with the invoice).
class Bundles2 : public QDialog
{
    Q_OBJECT
public:
    // managerOverride opens the manager-override prompt and says whether it was granted.
    Bundles2(Session& session, PaymentScreenInput input, std::function<bool()> managerOverride,
             QWidget* parent = nullptr);

    const std::optional<PaymentResult>& result() const { return m_result; }
    const InvoicePayment& payment() const { return m_payment; }
    void setManagerOverride(std::function<bool()> managerOverride)
    {
        m_override = std::move(managerOverride);
    }

    QLabel *Label3 = nullptr, *Label8 = nullptr, *Label10 = nullptr, *Label13 = nullptr, *Label14 = nullptr,
           *Label15 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    QCheckBox* Check1 = nullptr;
    QFrame *Frame2 = nullptr, *Frame3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QAction *mnuRefresh = nullptr, *mnuOver = nullptr;

    // F5 and the cash box.
    void switchCash(bool wantCash);
    // "Refresh (F9)" and "Refresh Total".
    void refreshTotals();
    // "Manager Override" (F3).
    void managerOverride();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PaymentTyped typed() const;
    void focusOn(InvoicePayment::Box box);
    void showState();
    void ok();

    Session& m_session;
    InvoicePayment m_payment;
    std::function<bool()> m_override;
    std::optional<PaymentResult> m_result;
};

} // namespace kx::invoicing
