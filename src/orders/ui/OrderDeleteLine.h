#pragma once

#include "orders/line/line_change.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// "Order Entry:  Confirm Line Delete": shows one line of a sales order or of a purchase order and
// answers whether to delete it. Only "&Yes" answers yes; "&No", Esc and the close box answer no. It
// deletes nothing itself. `fromWhere` is "po" when the purchase-order screen asks.
class OrderDeleteLine : public QDialog
{
    Q_OBJECT
public:
    OrderDeleteLine(const DeleteLineInput& line, const QString& fromWhere, QWidget* parent = nullptr);

    static bool ask(Interaction& ui, const DeleteLineInput& line, const QString& fromWhere,
                    QWidget* parent = nullptr);
    bool yes() const { return m_yes; }

    QString fromWhere;
    // Text1(0) line number, (1) description, (2) size, (3) quantity ordered, (4) item number.
    std::array<QLineEdit*, 5> Text1{};
    QLabel* Label2 = nullptr; // the question
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    bool m_yes = false;
};

} // namespace kx::orders
