#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::common
{

// A support window for checking the cents rounding by hand.
class frmDebug : public QDialog
{
    Q_OBJECT
public:
    static void showModal(Interaction& ui);

    explicit frmDebug(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kx::common
