#pragma once

#include "invoicing/order_totals_display.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::invoicing
{

// What both "Order Totals" dialogs share: the figures the opener worked out with their labels, the
// off-invoice discount frame of pricing option "LHJ" and OK, which answers the new deposit override.
class OrderTotalsDialog : public QDialog
{
    Q_OBJECT
public:
    const invoicing::OrderTotalsResult& result() const { return m_result; }
    void okClicked();

    // The display of each figure, in the order of TotalsFigure, and its fixed label.
    std::array<QLabel*, invoicing::kTotalsFigures> displays{};
    std::array<QLabel*, invoicing::kTotalsFigures> captions{};
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    // names: the design name of each figure's display ("Label4", "Label12_10", ...).
    OrderTotalsDialog(Session& session, const invoicing::OrderTotalsInput& input,
                      const std::array<const char*, invoicing::kTotalsFigures>& names, QWidget* parent);
    // The frame beside the figures that the dialog fills with its breakdown.
    QGroupBox* breakdown = nullptr;
    QGridLayout* buttons = nullptr;
    Session& m_session;
    invoicing::OrderTotalsInput m_input;

private:
    invoicing::OrderTotalsResult m_result;
};

// "Order Totals" with the piece count per sales category and "Brand Totals".
class oSubtotal : public OrderTotalsDialog
{
    Q_OBJECT
public:
    static invoicing::OrderTotalsResult ask(Session& session, const invoicing::OrderTotalsInput& input,
                                            QWidget* parent = nullptr);
    oSubtotal(Session& session, const invoicing::OrderTotalsInput& input, QWidget* parent = nullptr);

    // The brand families of the order's cigarettes in a box; nothing is written.
    void brandTotals();

    std::array<QLabel*, 12> Label16{}; // category names
    std::array<QLabel*, 12> Label15{}; // piece counts
    QPushButton* Command2 = nullptr;
};

} // namespace kx::invoicing
