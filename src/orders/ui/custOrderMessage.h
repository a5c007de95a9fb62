#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// "Customer Message": the customer's standing message, shown when an order for the customer starts or
// comes back on screen.
class custOrderMessage : public QDialog
{
    Q_OBJECT
public:
    static void showMessage(Interaction& ui, const QString& text);

    explicit custOrderMessage(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kx::orders
