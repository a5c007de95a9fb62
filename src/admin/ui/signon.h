#pragma once

#include "session/session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kx::admin
{

// "Sign-On": the user signs on once, at start-up, when company security is on.
class signon : public QDialog
{
    Q_OBJECT
public:
    explicit signon(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text2 = nullptr; // "User ID:"
    QLineEdit* Text1 = nullptr; // "Password:"
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    Session& m_session;
};

// Start-up's sign-on: shows the window modally through the session's Interaction.
void showSignOn(Session& session);

} // namespace kx::admin
