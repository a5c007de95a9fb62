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

// Lists the problems found while a job ran, one per line, and can print them.
class displayWarnings : public QDialog
{
    Q_OBJECT
public:
    // Shows the lines (separated by CR LF) until the user leaves with "Exit".
    static void showModal(Session& session, const QString& text);

    explicit displayWarnings(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::common
