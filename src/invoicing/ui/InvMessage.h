#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kx::invoicing
{

// "Invoice Message": shows a message box for the invoice; "O&K" closes it and keeps nothing typed.
class InvMessage : public QDialog
{
    Q_OBJECT
public:
    explicit InvMessage(const QString& message, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kx::invoicing
