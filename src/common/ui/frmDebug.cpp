/*
 * Opens a small modal window in which the upper box takes a number and the button beside it writes
 * the value rounded by roundCents into the lower box; nothing is handed back to the caller.
 */
#include "common/ui/frmDebug.h"

#include "platform/convert.h"
#include "common/money.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kx::common
{

frmDebug::frmDebug(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(QStringLiteral("Debug Form"));
    Text1 = named(new QLineEdit(this), QStringLiteral("Text1"));
    Text2 = named(new QLineEdit(this), QStringLiteral("Text2"));
    Command2 = named(new QPushButton(QStringLiteral("Round2"), this), QStringLiteral("Command2"));
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), QStringLiteral("Command1"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Text1, 0, 0);
    grid->addWidget(Command2, 0, 1);
    grid->addWidget(Text2, 1, 0);
    grid->addWidget(Command1, 1, 1);

    // The typed text goes in as a string inside a QVariant, so reading it as a number is left to
    // roundCents; numberText turns the result back into text.
    connect(Command2, &QPushButton::clicked, this,
            [this] { Text2->setText(value::numberText(roundCents(QVariant(Text1->text())))); });
    connect(Command1, &QPushButton::clicked, this, &frmDebug::accept);
}

void frmDebug::showModal(Interaction& ui)
{
    frmDebug dialog;
    ui.exec(dialog);
}

} // namespace kx::common
