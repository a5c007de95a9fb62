/*
 * Asks for a lookup pattern and passes it on through the shared Settings, not through a member of
 * the dialog. ask empties alphaPattern, runs the dialog and reads the field back, an empty pattern
 * meaning that nothing is to be looked up. OK stores the entry as both the current and the
 * previous pattern; F3 copies the previous one to the current one and closes, while F4 just puts
 * it back into the box for editing.
 */
#include "common/ui/alphaPrompt.h"

#include "session/settings.h"
#include "common/prompts.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

alphaPrompt::alphaPrompt(Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("alphaPrompt"));
    setWindowTitle(QStringLiteral("Alpha Lookup"));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), QStringLiteral("mnuOptions"));
    mnuRepeat =
        named(mnuOptions->addAction(QStringLiteral("Repeat Last Lookup")), QStringLiteral("mnuRepeat"));
    mnuRepeat->setShortcut(Qt::Key_F3);
    mnuRefill =
        named(mnuOptions->addAction(QStringLiteral("Refill Last Lookup")), QStringLiteral("mnuRefill"));
    mnuRefill->setShortcut(Qt::Key_F4);
    // The keys work wherever the focus is in the prompt, with the menu closed.
    addAction(mnuRepeat);
    // Actions added to the dialog itself have their shortcuts active in its window, not just
    // through the menu.
    addAction(mnuRefill);

    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Label1 = named(new QLabel(QStringLiteral("Description:"), Frame1), QStringLiteral("Label1"));
    Text1 = named(new QLineEdit(Frame1), QStringLiteral("Text1"));
    Text1->setMaxLength(30);
    Text1->setMinimumWidth(240);
    Label2 = named(new QLabel(QStringLiteral("'F3' - Repeat Last Lookup"), Frame1), QStringLiteral("Label2"));
    Label3 = named(new QLabel(QStringLiteral("'F4' - Refill Last Lookup"), Frame1), QStringLiteral("Label3"));
    Command1 = named(new QPushButton(QStringLiteral("OK"), Frame1), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), Frame1), QStringLiteral("Command2"));
    Command1->setDefault(true);
    // Keeps Enter on OK even while Cancel has the focus.
    Command2->setAutoDefault(false);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Command1, 1, 2);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Command2, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Frame1);

    connect(Command1, &QPushButton::clicked, this, &alphaPrompt::okClicked);
    connect(Command2, &QPushButton::clicked, this, &alphaPrompt::reject);
    connect(mnuRepeat, &QAction::triggered, this, &alphaPrompt::repeatLast);
    connect(mnuRefill, &QAction::triggered, this, &alphaPrompt::refillLast);
}

std::optional<QString> alphaPrompt::ask(Interaction& ui, Settings& settings, const QString& prompt)
{
    // Cleared before the dialog runs, so a pattern left by an earlier lookup can't pass for this
    // answer.
    settings.alphaPattern.clear();
    alphaPrompt dialog(settings);
    if (!prompt.isEmpty()) dialog.Label1->setText(prompt);
    ui.exec(dialog);
    // The pattern decides, not the dialog's result code: F3 accepts the dialog even when there is
    // no previous pattern, and the empty copy then gives nullopt here.
    if (settings.alphaPattern.isEmpty()) return std::nullopt;
    return settings.alphaPattern;
}

void alphaPrompt::okClicked()
{
    m_settings.alphaPattern = alphaPatternFromEntry(Text1->text());
    // Cancel doesn't touch the previous pattern, so F3 and F4 still find it at the next prompt.
    m_settings.alphaPatternPrevious = m_settings.alphaPattern;
    m_settings.lookupItemNumber = 0;
    accept();
}

void alphaPrompt::reject()
{
    m_settings.alphaPattern.clear();
    QDialog::reject();
}

void alphaPrompt::repeatLast()
{
    // Whatever stands in the box is ignored.
    m_settings.alphaPattern = m_settings.alphaPatternPrevious;
    accept();
}

void alphaPrompt::refillLast()
{
    Text1->setText(alphaEntryFromPattern(m_settings.alphaPatternPrevious));
    Text1->setFocus();
    // Moves the cursor to the end without selecting, so further typing extends the old text
    // instead of replacing it.
    Text1->end(false);
}

} // namespace kx::common
