#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::app
{

// "SPECIAL REPORTING - SELECTION": the state chooser. The opener fills Combo1 and reads choice once
// the window has closed: an entry's whole text, or empty after Exit or the close box.
class frmSpecialReportsPrompt : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsPrompt(Interaction& ui, QWidget* parent = nullptr);

    QString choice;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    Interaction& m_ui;
};

} // namespace kx::app
