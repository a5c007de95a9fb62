#pragma once

#include "platform/error.h"

#include "orders/invoice_payment.h"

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

namespace kx::orders
{

// "Invoice Payment Screen": the saved invoice paid in cash and/or by check in full (rows in AR_Log,
// batch "$"), or put on account where the customer's terms allow it or a manager overrides them. OK
// is the only way that hands a result back.
class Bundles2 : public QDialog
{
    Q_OBJECT
public:
    // managerOverride opens the manager-override prompt and says whether it was granted.
    Bundles2(Session& session, db::Database& db, PaymentScreenInput input,
             std::function<bool()> managerOverride, QWidget* parent = nullptr);

    const std::optional<PaymentResult>& result() const { return m_result; }
    // The failure that closed the screen while the payment was being written; the opener passes it on
    // so the invoice it belongs to is undone with it.
    const std::optional<Error>& failure() const { return m_failure; }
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
    db::Database& m_db;
    InvoicePayment m_payment;
    std::function<bool()> m_override;
    std::optional<PaymentResult> m_result;
    std::optional<Error> m_failure;
};

} // namespace kx::orders
