#pragma once

#include "counter/counter_checkout.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::counter
{

// "Transaction Totals": the finished counter sale's total, tendered, change and house charge.
class frmchangeDue : public QDialog
{
    Q_OBJECT
public:
    static void present(Interaction& ui, const ChangeDueInput& input, QWidget* parent = nullptr);

    explicit frmchangeDue(const ChangeDueInput& input, QWidget* parent = nullptr);

    std::array<QLabel*, 4> Label1{}; // the captions
    std::array<QLabel*, 4> Label2{}; // the values
    QPushButton* Command1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kx::counter
