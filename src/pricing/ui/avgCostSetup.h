#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "AVERAGE COSTING - Setup/Convert": turns average costing on and gives every item a starting
// average cost copied from the chosen cost. Opened from the support utilities behind their password.
class avgCostSetup : public QDialog
{
    Q_OBJECT
public:
    explicit avgCostSetup(Session& session, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void convert();

    Session& m_session;
};

} // namespace kx::pricing
