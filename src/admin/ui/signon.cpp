#include "admin/ui/signon.h"

#include "admin/ui/sign_on_boxes.h"
#include "platform/ui/trap_errors.h"

#include <QLineEdit>
#include <QPushButton>

namespace kx::admin
{

signon::signon(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("signon"));
    setWindowTitle(QStringLiteral("Sign-On"));
    const SignOnControls c = buildSignOnWindow(this, {QStringLiteral("&OK"), QStringLiteral("&Cancel")});
    Text2 = c.id;
    Text1 = c.password;
    Command1 = c.buttons[0];
    Command2 = c.buttons[1];
    // A database that cannot be read is told in the error box and the window stays for another try.
    connect(Command1, &QPushButton::clicked, this, [this, c] {
        trapErrors(m_session.interaction(), [&] {
            if (followStep(c, signOn(m_session, Text2->text(), Text1->text()))) accept();
        });
    });
    // Cancel leaves the level as start-up set it (-3).
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void showSignOn(Session& session)
{
    signon window(session);
    session.interaction().exec(window);
}

} // namespace kx::admin
