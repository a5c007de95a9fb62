/*
 * Shows a block of text read-only in a modal window and prints it on request. showModal builds the
 * dialog on the stack, fills it and runs it through the session's Interaction, so it returns once
 * the window has closed.
 */
#include "common/ui/displayWarnings.h"

#include "session/session.h"
#include "common/summaries.h"
#include "common/ui/dialog_support.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

displayWarnings::displayWarnings(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("displayWarnings"));
    setWindowTitle(QStringLiteral("Display Warnings"));
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Text1 = named(new QPlainTextEdit(Frame1), QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // Without wrapping, each warning stays on one line and a long one scrolls sideways.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setMinimumSize(480, 260);
    (new QVBoxLayout(Frame1))->addWidget(Text1);
    Command1 = named(new QPushButton(QStringLiteral("Print"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), QStringLiteral("Command2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command1, Command2}));

    connect(Command1, &QPushButton::clicked, this, [this] {
        // The result is not used: after a failed print the window stays open and the button can be
        // pressed again.
        printOrTell(m_session, textDocument(QStringLiteral("Display Warnings"), Text1->toPlainText()));
    });
    connect(Command2, &QPushButton::clicked, this, &displayWarnings::accept);
}

void displayWarnings::showModal(Session& session, const QString& text)
{
    displayWarnings dialog(session);
    // replace changes a string in place, so it works on a copy: "A\r\nB" becomes "A\nB" and the
    // caller's text stays as it was.
    dialog.Text1->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    session.interaction().exec(dialog);
}

} // namespace kx::common
