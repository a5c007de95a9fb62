#pragma once

#include "counter/counter_tender.h"
#include "platform/pole_display.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::counter
{

using devices::PoleDisplay;

// "Subtotal": the counter tender screen. The clerk tenders the amount due in one or more media or
// puts it on the customer's house account; the window answers the tender, or nothing when cancelled.
class oSubtotal_pos : public QDialog
{
    Q_OBJECT
public:
    static std::optional<invoicing::Tender> ask(Session& session, const TenderInput& input, PoleDisplay* pole,
                                                std::function<void()> openCashDrawer,
                                                QWidget* parent = nullptr);

    oSubtotal_pos(Session& session, const TenderInput& input, PoleDisplay* pole,
                  std::function<void()> openCashDrawer, QWidget* parent = nullptr);
    const std::optional<invoicing::Tender>& result() const { return m_tender.tender(); }
    CounterTender& tender() { return m_tender; }

    // Totals: Label3 invoice total, Label6 subtotal, Label7 sales tax; the optional lines with their
    // captions Label1_n: Label8 deposit (4), Label9 New York tax (5), Label20 other charge (0),
    // Label21 category tax (1), Label22 delivery (7).
    QLabel *Label3 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    QLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr;
    std::array<QLabel*, 8> Label1{};
    // "Tendered": cash, check, credit card, other, total and balance due.
    QFrame* Frame1 = nullptr;
    std::array<QLabel*, 6> Label10{};
    std::array<QLabel*, 5> Label16{}; // the key labels " F1 : CASH" to " F5 : Charge"
    QLabel* Label5 = nullptr;         // "Amt Received:"
    QLineEdit* Text1 = nullptr;
    QFrame* Frame2 = nullptr; // "Credit or Zero Amount Due"
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QAction *mnuCash = nullptr, *mnuCheck = nullptr, *mnuCredit = nullptr, *mnuOther = nullptr,
            *mnuHouse = nullptr;

    void reject() override;

protected:
    // A medium's key whose entry is off still tells the clerk when the customer may not use it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow(CounterTender::Step step);
    void render();

    CounterTender m_tender;
};

} // namespace kx::counter
