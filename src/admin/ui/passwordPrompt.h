#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::admin
{

// "Support Password": a password box whose entry the opener compares itself. The opener may set
// the caption and Label1's text before showing it, and reads supportPasswordEntered afterwards
// (set by OK only; an empty box gives the empty text).
class passwordPrompt : public QDialog
{
    Q_OBJECT
public:
    explicit passwordPrompt(QWidget* parent = nullptr);

    QString supportPasswordEntered;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kx::admin
