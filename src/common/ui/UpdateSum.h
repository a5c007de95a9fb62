#pragma once

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::common
{

// Shows the text summary of a daily update and prints it.
class UpdateSum : public QDialog
{
    Q_OBJECT
public:
    static void showModal(Session& session, const QString& summaryText);

    explicit UpdateSum(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void printSummary();

    Session& m_session;
};

} // namespace kx::common
