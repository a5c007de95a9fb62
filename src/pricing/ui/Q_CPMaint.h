#pragma once

#include "pricing/adjustment_duplication.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Customer Price Adjustment Duplication": adds, changes or deletes one price class's adjustment row
// for the customers selected in the grid, with the values of another class or typed ones.
class Q_CPMaint : public QDialog
{
    Q_OBJECT
public:
    explicit Q_CPMaint(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *cmdOK = nullptr;
    QAction* mnuFileExit = nullptr;
    QGroupBox *frameAction = nullptr, *frameValues = nullptr, *frameCompare = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr,
                 *Option5 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QCheckBox* Check1 = nullptr;

    // The window's choices as the controls hold them.
    DuplicationChoice choice() const;

private:
    void showBoxes();
    void process();

    Session& m_session;
};

} // namespace kx::pricing
