#include "admin/ui/password_window.h"

#include "admin/password_checks.h"
#include "common/ui/dialog_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

PasswordWindow::PasswordWindow(Session& session, const QString& name, const QString& caption, int maxLength,
                               QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Label1 = common::named(new QLabel(QStringLiteral("Password:"), this), QStringLiteral("Label1"));
    Text1 = common::named(new QLineEdit(this), QStringLiteral("Text1"));
    Text1->setMaxLength(maxLength);
    Text1->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(Text1);
    row->addWidget(Label1);
    row->addWidget(Text1, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = common::named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = common::named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    m_sitePassword = siteManagerPassword(m_session.settings.dataFolder);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (accepts(Text1->text()))
            accept();
        else
            Text1->setFocus();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kx::admin
