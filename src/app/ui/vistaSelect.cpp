/*
 * Asks where an update package should unpack and which file to use. The setup decides which frames
 * show and what they hold; OK gathers the answer into m_result and puts the destination text on
 * the clipboard, while Cancel leaves m_result as it was constructed. showUpdatePrompt wraps the
 * whole exchange for callers.
 */
#include "app/ui/vistaSelect.h"

#include "platform/ui/named.h"

#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::app
{

vistaSelect::vistaSelect(const UpdatePromptSetup& setup, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vistaSelect"));
    setWindowTitle(QStringLiteral("Update to Latest Remote Version"));
    auto* outer = new QVBoxLayout(this);

    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    Option1 = named(new QRadioButton(QStringLiteral("Destination:  C:\\Program Files\\KESTRIX"), Frame1),
                    "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Destination:  C:\\KESTRIX"), Frame1), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Destination:  Assign During UNZIP"), Frame1), "Option3");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    Label2 = named(new QLabel(Frame1), "Label2");
    Label2->setWordWrap(true);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w :
         {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3),
          static_cast<QWidget*>(Text2), static_cast<QWidget*>(Label2)})
        f1->addWidget(w);
    // All of the destination is selected whenever the box gets the focus, ready to be typed over.
    Text2->installEventFilter(this);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* f2 = new QHBoxLayout(Frame2);
    Label1 = named(new QLabel(QStringLiteral("File Name to Unzip:"), Frame2), "Label1");
    Text1 = named(new QLineEdit(Frame2), "Text1");
    f2->addWidget(Label1);
    f2->addWidget(Text1, 1);

    auto* buttons = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addWidget(Frame1);
    outer->addWidget(Frame2);
    outer->addLayout(buttons);

    (setup.selectedOption == 1 ? Option1 : setup.selectedOption == 2 ? Option2 : Option3)->setChecked(true);
    Option2->setEnabled(setup.option2Enabled);
    // Hiding a frame does not empty it: accepted() still reads Option1 and Text1, so a file name
    // from the setup comes back unchanged even when its frame was not shown.
    Frame1->setVisible(setup.destinationShown);
    Frame2->setVisible(setup.fileNameShown);
    Text1->setText(setup.fileName);
    Text2->setText(setup.destination);
    Label2->setText(setup.note);

    connect(Command1, &QPushButton::clicked, this, [this] { accepted(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void vistaSelect::accepted()
{
    m_result.ok = true;
    // Only the first option is told apart; options 2 and 3 both give false here.
    m_result.programFilesChosen = Option1->isChecked();
    m_result.fileName = Text1->text();
    // The destination is not part of the fields set here; it leaves the dialog through the
    // clipboard, replacing what the user had there.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(Text2->text());
    }
    accept();
}

bool vistaSelect::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop, because a mouse click that brings
    // the focus goes on to place the cursor and would undo a selection made now.
    if (watched == Text2 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text2, &QLineEdit::selectAll);
    // The event is passed on, so the box still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

UpdatePromptResult showUpdatePrompt(QWidget* parent, Session& session, const UpdatePromptSetup& setup)
{
    vistaSelect prompt(setup, parent);
    session.interaction().exec(prompt);
    // The result is copied out before the local prompt is destroyed.
    return prompt.result();
}

} // namespace kx::app
