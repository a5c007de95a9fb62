#pragma once

#include "session/session.h"

#include <QDate>
#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::customers
{

// "Create Route Update File": builds the database a route device loads, for the salesperson the
// saved settings name, or for all of them.
class routeUpdateFile2 : public QDialog
{
    Q_OBJECT
public:
    explicit routeUpdateFile2(Session& session, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr; // the period, saved but not read by the run
    QLineEdit* Text1 = nullptr;  // hidden: the start date of the sales lines
    QCheckBox *Check1 = nullptr, *Check3 = nullptr;
    QComboBox* Combo5 = nullptr; // the salesperson, chosen by the saved settings only
    QLabel* Label2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QAction *mnuComp = nullptr, *mnuSS = nullptr;

private:
    void retrieveSettingsSM();
    void saveSettingsSM();
    void createFile();

    Session& m_session;
    QDate m_startDate;
};

} // namespace kx::customers
