#pragma once

#include "session/session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kx::admin
{

// "Sign-On (CONFIRMATION)": the order screen's idle re-confirmation. It has one way out, a
// confirmation by the signed-on user or by an administrator.
class signonConfirm : public QDialog
{
    Q_OBJECT
public:
    explicit signonConfirm(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text2 = nullptr; // "User ID:"
    QLineEdit* Text1 = nullptr; // "Password:"
    QPushButton* Command1 = nullptr;

    void reject() override {} // neither Escape nor the close box gets out

private:
    Session& m_session;
};

} // namespace kx::admin
