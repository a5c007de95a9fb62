#pragma once

#include "counter/register_closeout.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::counter
{

// The cash calculator of a register close-out: the count of each bill and coin and the dollars of
// rolled and other cash, totalled, kept as the close-out's cash rows and printed as a summary.
class POS_CashoutCash : public QDialog
{
    Q_OBJECT
public:
    // The total saved; nullopt when the window was left without saving.
    static std::optional<Currency> count(Session& session, db::Database& closeout,
                                         const CalculatorInput& input, QWidget* parent = nullptr);

    POS_CashoutCash(Session& session, db::Database& closeout, const CalculatorInput& input,
                    QWidget* parent = nullptr);
    const std::optional<Currency>& saved() const { return m_saved; }

    std::array<QLineEdit*, kCashBoxes> Text1{};
    std::array<QLabel*, kCashBoxes> Label1{};
    QLabel* Label2 = nullptr; // "TOTAL CASH:"
    QLabel* Label3 = nullptr; // the total
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;

private:
    CashBoxes boxes() const;
    void calculate();
    void save();
    void cancel();
    void print();

    Session& m_session;
    db::Database& m_closeout;
    CalculatorInput m_input;
    std::optional<Currency> m_saved;
};

} // namespace kx::counter
