#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "Create MA Tax Files": the Massachusetts line-item, customer and record-layout files of a period.
class frmSpecialReportsMA : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsMA(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void run();
    Session& m_session;
};

} // namespace kx::filings
