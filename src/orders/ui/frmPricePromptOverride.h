#pragma once

#include "orders/line/price_prompt.h"

#include <QDialog>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// "Price Prompt / Override": the line's price with the customer's last price of the item; OK takes
// the price shown (rounded to cents), F1 the last price, F3 lets the price be changed.
class frmPricePromptOverride : public QDialog
{
    Q_OBJECT
public:
    explicit frmPricePromptOverride(Interaction& ui, QWidget* parent = nullptr);

    // One prompt: the price entered, or nothing when the user kept the calculated price (Cancel).
    static std::optional<double> ask(Interaction& ui, const PricePromptInput& in, QWidget* parent = nullptr);

    void fill(const PricePromptInput& in);
    std::optional<double> answer() const { return m_answer; }

    // F3: the price box takes typing.
    void editPrice();
    // F1: the last price, accepted at once.
    void useLastPrice();
    void okClicked();

    QLineEdit* Text1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnuOpt = nullptr;
    QAction *mnuLast = nullptr, *mnuEditP = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interaction& m_ui;
    std::optional<double> m_answer;
};

} // namespace kx::orders
