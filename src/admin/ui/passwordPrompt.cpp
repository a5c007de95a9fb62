#include "admin/ui/passwordPrompt.h"

#include "admin/password_checks.h"
#include "common/ui/dialog_support.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

passwordPrompt::passwordPrompt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("passwordPrompt"));
    setWindowTitle(QStringLiteral("Support Password"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = common::named(new QGroupBox(this), QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(Frame1);
    Label1 = common::named(new QLabel(Frame1), QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Text1 = common::named(new QLineEdit(Frame1), QStringLiteral("Text1"));
    Text1->setMaxLength(10);
    Text1->setEchoMode(QLineEdit::Password);
    Command1 = common::named(new QPushButton(QStringLiteral("OK"), Frame1), QStringLiteral("Command1"));
    Command1->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(Text1, 1);
    row->addWidget(Command1);
    inner->addWidget(Label1);
    inner->addLayout(row);
    layout->addWidget(Frame1);
    connect(Command1, &QPushButton::clicked, this, [this] {
        supportPasswordEntered = supportPasswordEntry(Text1->text());
        accept();
    });
}

} // namespace kx::admin
