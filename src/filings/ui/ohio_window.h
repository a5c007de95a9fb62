/*
 * Declares the Ohio dialog, whose constructor builds the controls and whose private run() starts
 * the report.
 */
#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "Special Reporting - OHIO": the annual customer sales file of a period.
class frmSpecialReportsOH : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsOH(Session& session, QWidget* parent = nullptr);

    // The controls are children of the dialog, so Qt deletes them with it and no destructor is
    // needed.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void run();
    // Held by reference, so the session must outlive the window.
    Session& m_session;
    std::array<QString, 13> m_categoryNames;
};

} // namespace kx::filings
