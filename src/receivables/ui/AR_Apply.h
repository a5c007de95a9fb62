#pragma once

#include "receivables/receivables.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::receivables
{

class AmountBox;

// "Amount to Apply": how much of the selected payment goes to one item (negative: taken back). It
// proposes the item's balance, or what is left of the payment when that is less, and answers the
// amount it accepts, rounded to cents; Cancel answers nothing. A text that is no number is 0.
class AR_Apply : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        ReceivableEntry item;
        Currency nPayBal; // the payment's balance, zero or negative
    };
    AR_Apply(Interaction& ui, const Input& input, QWidget* parent = nullptr);

    static std::optional<Currency> ask(Interaction& ui, const Input& input, QWidget* parent = nullptr);
    const std::optional<Currency>& amount() const { return m_amount; }

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    AmountBox* txtAmt = nullptr;
    QPushButton *cmdOK = nullptr, *Command1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ok();

    Interaction& m_ui;
    Input m_in;
    Currency m_proposal;
    std::optional<Currency> m_amount;
};

} // namespace kx::receivables
