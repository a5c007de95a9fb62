#pragma once

#include "counter/register_closeout.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx::counter
{

// The check confirmation of a register close-out: the slips of one payment type, each ticked off
// against the drawer, with the total of all and of the ticked ones.
class POS_CashoutChecks : public QDialog
{
    Q_OBJECT
public:
    // The confirmed total saved; nullopt when the window was left without saving.
    static std::optional<Currency> confirm(Interaction& ui, db::Database& closeout,
                                           const CalculatorInput& input, QWidget* parent = nullptr);

    POS_CashoutChecks(Interaction& ui, db::Database& closeout, const CalculatorInput& input,
                      QWidget* parent = nullptr);
    const std::optional<Currency>& saved() const { return m_saved; }

    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr; // "TOTAL <type>:"
    QLabel* Label2 = nullptr; // its amount
    QLabel* Label3 = nullptr; // "Confirmed Total:"
    QLabel* Label4 = nullptr; // its amount
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    std::vector<bool> marks() const;
    void calculate();
    void save();
    void cancel();

    Interaction& m_ui;
    db::Database& m_closeout;
    CalculatorInput m_input;
    std::vector<CloseoutItem> m_items;
    std::optional<Currency> m_saved;
};

} // namespace kx::counter
