#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::taxes
{

// "OTP Conversion": the support tool's four steps from the legacy to the expanded tax model, each
// asked first and run in one transaction; what a step finds to tell comes after its commit.
class OTP_Convert : public QDialog
{
    Q_OBJECT
public:
    OTP_Convert(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QPushButton* Command1 = nullptr; // "Set Item Tracking OTP Values"
    QPushButton* Command2 = nullptr; // "Delete Unused OTP Types"
    QPushButton* Command3 = nullptr; // "Delete Unused Tax Codes"
    QPushButton* Command4 = nullptr; // "Add New OTP Tax Records"
    QLabel* Label1 = nullptr;        // the status line
    QPushButton* Command5 = nullptr; // "Exit"

private:
    bool ask(const QString& question, const QString& title);
    void status(const QString& text);
    void done(const QString& text = QStringLiteral("Done"));
    void setItemTracking();
    void deleteTypes();
    void deleteCodes();
    void addRecords();

    Session& m_session;
};

} // namespace kx::taxes
