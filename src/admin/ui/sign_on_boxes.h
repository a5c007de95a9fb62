#pragma once

#include "admin/sign_on.h"

#include <vector>

class QDialog;
class QLineEdit;
class QPushButton;

namespace kx::admin
{

// What both sign-on windows carry: the "User ID:" box Text2 and the "Password:" box Text1, five
// characters each, the password shown as "*", and a row of buttons (Command1, Command2, ...; the
// first is the default).
struct SignOnControls {
    QLineEdit* id = nullptr;
    QLineEdit* password = nullptr;
    std::vector<QPushButton*> buttons;
};
SignOnControls buildSignOnWindow(QDialog* window, const QStringList& buttonCaptions);
// Puts the cursor where the sign-on step asks for it; true when the window may close.
bool followStep(const SignOnControls& controls, SignOnStep step);

} // namespace kx::admin
