/*
 * Offers up to four radio buttons and returns the position of the one taken. The constructor makes
 * all four hidden, ask labels and shows as many as there are choices, and OK stores the position
 * before it closes the window. The stored result starts at 0 and only OK changes it, which is how
 * a dismissed prompt differs from an answer.
 */
#include "common/ui/frmOptionPrompt.h"

#include "common/prompts.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::common
{

frmOptionPrompt::frmOptionPrompt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptionPrompt"));
    setWindowTitle(QStringLiteral("Select Option"));
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    auto* choices = new QVBoxLayout(Frame1);
    // Pointers to the member pointers, so that the loop fills in the fields themselves.
    QRadioButton** options[] = {&Option1, &Option2, &Option3, &Option4};
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Option%1").arg(i + 1);
        *options[i] = named(new QRadioButton(name, Frame1), name);
        (*options[i])->hide();
        choices->addWidget(*options[i]);
    }
    Option1->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, &frmOptionPrompt::okClicked);
}

int frmOptionPrompt::ask(Interaction& ui, const QStringList& choices, int selected)
{
    frmOptionPrompt prompt;
    QRadioButton* options[] = {prompt.Option1, prompt.Option2, prompt.Option3, prompt.Option4};
    // Ends at the shorter list: with two choices Option3 and Option4 stay hidden, and choices
    // after the fourth are left out.
    for (int i = 0; i < 4 && i < choices.size(); ++i) {
        options[i]->setText(choices[i]);
        options[i]->show();
    }
    // Positions count from 1, so 3 checks options[2]; a value outside 1 to 4 keeps the
    // constructor's Option1.
    if (selected >= 1 && selected <= 4) options[selected - 1]->setChecked(true);
    ui.exec(prompt);
    return prompt.optionPromptResult();
}

void frmOptionPrompt::okClicked()
{
    m_result = firstSelectedOption(
        {Option1->isChecked(), Option2->isChecked(), Option3->isChecked(), Option4->isChecked()});
    accept();
}

} // namespace kx::common
