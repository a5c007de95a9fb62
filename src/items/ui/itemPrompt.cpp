/*
 * Asks for an item number in a small dialog and hands back the item it names. The static run
 * builds the dialog on the stack, executes it and reads itemSelect afterwards, so the answer
 * outlives the window; okClicked is the one place here that fills it.
 */
#include "items/ui/itemPrompt.h"

#include "items/item_pickers.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<std::int32_t> itemPrompt::run(Session& session, QWidget* parent, const Input& input)
{
    itemPrompt dialog(session, input, parent);
    session.interaction().exec(dialog);
    return dialog.itemSelect;
}

itemPrompt::itemPrompt(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("itemPrompt"));
    setWindowTitle(QStringLiteral("Item Number"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Item Number:"), this));
    Text1 = named(new QLineEdit(this), "Text1");
    layout->addWidget(Text1);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &itemPrompt::okClicked);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void itemPrompt::okClicked()
{
    trapErrors(m_session.interaction(), [&] {
        const PromptAnswer a = itemPromptAnswer(m_session.mainDb(), Text1->text());
        // A refused answer leaves the dialog open with the text still in Text1, so the number can
        // be corrected and OK pressed again.
        if (a.refusal) {
            m_session.interaction().message(a.refusal->text, a.refusal->title);
            return;
        }
        // For another opener the dialog still closes as accepted, but itemSelect stays empty and
        // run returns the same as after Cancel.
        if (m_input.fromWhere == QLatin1String("Contract Pricing")) itemSelect = a.item;
        accept();
    });
}

} // namespace kx::items
