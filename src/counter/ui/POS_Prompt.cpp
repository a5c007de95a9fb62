/*
 * Asks for one short text, with the window title, label and masking chosen by the transaction
 * type. Only ok() sets the result, so leaving the prompt in any other way gives the caller
 * nullopt.
 */
#include "counter/ui/POS_Prompt.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::counter
{

POS_Prompt::POS_Prompt(const PosPromptInput& input, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("POS_Prompt"));
    struct Use {
        const char* caption;
        const char* label;
    };
    static const Use uses[] = {{"Check Processing", "Enter Check Number"},
                               {"Credit Card Processing", "Authorization:"},
                               {"Other Media Processing", "Reference:"},
                               {"House Charge Processing", "Password:"}};
    const int type = input.transaction_type;
    // Types 2 to 5 index the table from 0, so 3 gives uses[1], the credit card texts; any other
    // type takes the check texts given here. The conditional yields a temporary copy, which the
    // const reference keeps alive to the end of the constructor.
    const Use& use = type >= 2 && type <= 5 ? uses[type - 2] : Use{"Check Processing", "Check Number:"};
    setWindowTitle(QString::fromLatin1(use.caption));
    Label1 = named(new QLabel(QString::fromLatin1(use.label), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaxLength(10);
    if (type == 5) {
        Text1->setEchoMode(QLineEdit::Password);
        Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // one "*" a character
    }
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    // Keeps Cancel from taking over as the default button when it gets the focus.
    Command2->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &POS_Prompt::ok);
    connect(Command2, &QPushButton::clicked, this, &POS_Prompt::reject);
}

void POS_Prompt::ok()
{
    const QString text = Text1->text().trimmed();
    if (text.isEmpty()) {
        Text1->setFocus();
        return;
    }
    // Stored before accept() so that ask() finds it once exec returns.
    m_result = text;
    accept();
}

std::optional<QString> POS_Prompt::ask(Interaction& ui, const PosPromptInput& input, QWidget* parent)
{
    POS_Prompt dialog(input, parent);
    ui.exec(dialog);
    // This is the class's own result(), which hides QDialog::result() and its integer code.
    return dialog.result();
}

} // namespace kx::counter
