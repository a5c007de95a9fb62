#pragma once

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::purchasing
{

// "PO Receive / Confirm From Wand": the exceptions of a handheld receipt. "Process" confirms it;
// "Exit" and the close box leave the counts stored and the received quantities as they were.
class frmPOConfirm : public QDialog
{
    Q_OBJECT
public:
    frmPOConfirm(Session& session, const QString& exceptions, QWidget* parent = nullptr);
    bool confirmReceive() const { return m_confirm; }

    // Shows the list; true after "Process".
    static bool confirm(Session& session, QWidget* parent, const QString& exceptions);

    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton *Command3 = nullptr, *Command2 = nullptr, *Command1 = nullptr;

private:
    Session& m_session;
    bool m_confirm = false;
};

} // namespace kx::purchasing
