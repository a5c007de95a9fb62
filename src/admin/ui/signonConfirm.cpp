#include "admin/ui/signonConfirm.h"

#include "admin/ui/sign_on_boxes.h"
#include "platform/ui/trap_errors.h"

#include <QLineEdit>
#include <QPushButton>

namespace kx::admin
{

signonConfirm::signonConfirm(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("signonConfirm"));
    setWindowTitle(QStringLiteral("Sign-On (CONFIRMATION)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const SignOnControls c = buildSignOnWindow(this, {QStringLiteral("Confirm")});
    Text2 = c.id;
    Text1 = c.password;
    Command1 = c.buttons[0];
    // A database that cannot be read is told in the error box and the window stays for another try.
    connect(Command1, &QPushButton::clicked, this, [this, c] {
        trapErrors(m_session.interaction(), [&] {
            if (followStep(c, confirmSignOn(m_session, Text2->text(), Text1->text()))) accept();
        });
    });
}

} // namespace kx::admin
