/*
 * Asks for one cutoff date in a modal dialog. ask copies the request into a fresh dialog, runs it
 * and returns its answer, which stays empty until okClicked has read a valid date and passed it
 * through cutoffAnswer. Cancelling therefore needs no clearing of its own.
 */
#include "common/ui/datePrompt.h"

#include "platform/convert.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

datePrompt::datePrompt(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("datePrompt"));
    setWindowTitle(QStringLiteral("Cutoff Date"));
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Label1 = named(new QLabel(cutoffPromptDefault(), Frame1), QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Just a starting text: ask replaces it, and the label's default wording, with those of the
    // request.
    Text1 = named(new QLineEdit(QStringLiteral("12/12/2001"), Frame1), QStringLiteral("Text1"));
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label1);
    frame->addWidget(Text1, 0, Qt::AlignHCenter);

    Command1 = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    // Keeps Enter on OK even while Cancel has the focus.
    Command2->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command1, Command2}));
    setMinimumWidth(360);

    connect(Command1, &QPushButton::clicked, this, &datePrompt::okClicked);
    connect(Command2, &QPushButton::clicked, this, &datePrompt::reject);
}

std::optional<CutoffDate> datePrompt::ask(Interaction& ui, const CutoffRequest& request)
{
    datePrompt prompt(ui);
    // Must be set before the dialog runs, since okClicked hands it to cutoffAnswer along with the
    // date.
    prompt.fromWhere = request.fromWhere;
    prompt.Label1->setText(request.prompt);
    prompt.Text1->setText(promptDateText(request.date));
    ui.exec(prompt);
    return prompt.answer();
}

void datePrompt::okClicked()
{
    const auto date = value::toDate(Text1->text());
    if (!date) {
        m_ui.message(QStringLiteral("Invalid Date"), QStringLiteral("Invalid Entry"), Buttons::Ok);
        // The faulty text stays in the box to be corrected, and the dialog remains open with no
        // answer stored.
        Text1->setFocus();
        return;
    }
    // Stored before accept, which ends the dialog and lets ask read the answer.
    m_answer = cutoffAnswer(fromWhere, *date);
    accept();
}

} // namespace kx::common
