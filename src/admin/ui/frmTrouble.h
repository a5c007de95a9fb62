#pragma once

#include "session/session.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kx::admin
{

// "Help - Troubleshoot Problems": what a start-up error number means and what to do about it, with
// the number that ended this run's start-up chosen already.
class frmTrouble : public QDialog
{
    Q_OBJECT
public:
    explicit frmTrouble(Session& session, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void showExplanation();
    void print();

    Session& m_session;
};

} // namespace kx::admin
