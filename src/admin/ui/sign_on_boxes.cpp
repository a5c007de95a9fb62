#include "admin/ui/sign_on_boxes.h"

#include "common/ui/dialog_support.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

SignOnControls buildSignOnWindow(QDialog* window, const QStringList& buttonCaptions)
{
    SignOnControls c;
    auto* layout = new QVBoxLayout(window);
    auto* grid = new QGridLayout;
    c.id = common::named(new QLineEdit(window), QStringLiteral("Text2"));
    c.id->setMaxLength(5);
    c.password = common::named(new QLineEdit(window), QStringLiteral("Text1"));
    c.password->setMaxLength(5);
    c.password->setEchoMode(QLineEdit::Password);
    auto* idLabel = new QLabel(QStringLiteral("User ID:"), window);
    auto* passwordLabel = new QLabel(QStringLiteral("Password:"), window);
    idLabel->setBuddy(c.id);
    passwordLabel->setBuddy(c.password);
    grid->addWidget(idLabel, 0, 0);
    grid->addWidget(c.id, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(c.password, 1, 1);
    layout->addLayout(grid);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const QString& caption : buttonCaptions) {
        auto* b = common::named(new QPushButton(caption, window),
                                QStringLiteral("Command%1").arg(c.buttons.size() + 1));
        row->addWidget(b);
        c.buttons.push_back(b);
    }
    c.buttons.front()->setDefault(true);
    layout->addLayout(row);
    return c;
}

bool followStep(const SignOnControls& controls, SignOnStep step)
{
    switch (step) {
    case SignOnStep::FocusId:
        controls.id->setFocus();
        return false;
    case SignOnStep::FocusPassword:
        controls.password->setFocus();
        return false;
    case SignOnStep::Done:
        return true;
    }
    return false;
}

} // namespace kx::admin
