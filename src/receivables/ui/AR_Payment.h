#pragma once

#include "receivables/receivables.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::receivables
{

class AmountBox;

// What the payment window shows: the customer of the receivables screen, the posting date, the
// reference choices and, from the quick payment, the amount and a note line.
struct PaymentInput {
    QString distributorName;
    AccountCustomer customer;
    QDate postingDate;
    QStringList references; // paymentReferenceChoices
    QString amountText = QStringLiteral("0");
    QString note; // Label10, shown when not empty
};
struct PaymentDraft {
    QString reference;
    Currency amount; // positive, rounded to cents
};
struct PostedPayment {
    std::int32_t pNumber = 0;
    Currency amount;
};
// Takes the entry number and books the payment; nullopt when no number was issued (nothing written).
using PostPayment = std::function<std::optional<std::int32_t>(const PaymentDraft&)>;

// "New Check/Cash Payment", laid out like a check. The first OK with a blank reference only moves to
// the reference; a text that is no amount is refused; otherwise the payment is booked and the window
// closes with it. Without an entry number the window stays open and nothing is booked.
class AR_Payment : public QDialog
{
    Q_OBJECT
public:
    AR_Payment(Interaction& ui, const PaymentInput& input, PostPayment post, QWidget* parent = nullptr);

    static std::optional<PostedPayment> ask(Interaction& ui, const PaymentInput& input, PostPayment post,
                                            QWidget* parent = nullptr);
    const std::optional<PostedPayment>& posted() const { return m_posted; }

    QLabel *lblDistrib = nullptr, *lblPayTo1 = nullptr, *Label4 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label9 = nullptr;
    QLabel *txtDate = nullptr, *Label10 = nullptr;
    AmountBox* txtAmount = nullptr;
    QLineEdit* txtRef = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ok();

    Interaction& m_ui;
    PostPayment m_post;
    int m_okCount = 0;
    std::optional<PostedPayment> m_posted;
};

} // namespace kx::receivables
