#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "Special (Custom) Reports": the Texas tobacco report and the NSM / SPM brand report of a period,
// by the control file TX_SETUP.TXT, for the permit of the configured special reporting code.
class frmSpecialReportsTX : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsTX(Session& session, QWidget* parent = nullptr);

    QString permitNumber;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOpt = nullptr;
    QAction* mnuDetail = nullptr;

private:
    void run();
    Session& m_session;
};

} // namespace kx::filings
