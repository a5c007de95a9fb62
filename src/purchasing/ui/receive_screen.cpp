/*
 * Builds the widgets that the receive screens share and moves values between them and the settings
 * or status text. layOutReceiveScreen has to run first, since the other screen functions work
 * through the pointers it returns. They take the struct as const yet change the widgets behind it.
 * A screen normally goes from the status frame to showProcessFrame, and from there to askForNumber
 * if a number is missing.
 */
#include "purchasing/ui/receive_screen.h"

#include "common/ui/dialog_support.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kx::purchasing
{

using common::named;

// The struct that comes back owns nothing: Qt parents under the dialog own the widgets, so copies
// of it stay valid as long as the dialog lives.
ReceiveScreen layOutReceiveScreen(QDialog& dialog, const QString& viewCaption, const QString& outputFolder)
{
    ReceiveScreen s;
    auto* layout = new QVBoxLayout(&dialog);
    auto* bar = new QMenuBar(&dialog);
    layout->setMenuBar(bar);
    s.mnuExit = named(bar->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Exit")), "mnuExit");
    s.mnuView = named(bar->addMenu(QStringLiteral("Options"))->addAction(viewCaption), "mnuView");
    s.mnuView->setCheckable(true);
    s.tools = bar->addMenu(QStringLiteral("Tools"));

    s.Frame2 = named(new QGroupBox(QStringLiteral("Status"), &dialog), "Frame2");
    auto* status = new QVBoxLayout(s.Frame2);
    s.txtOut = named(new QPlainTextEdit(s.Frame2), "txtOut");
    s.txtOut->setReadOnly(true);
    s.txtOut->setLineWrapMode(QPlainTextEdit::NoWrap);
    status->addWidget(s.txtOut);
    s.Frame3 = named(new QGroupBox(s.Frame2), "Frame3");
    auto* buttons = new QHBoxLayout(s.Frame3);
    s.cmdStart = named(new QPushButton(QStringLiteral("Receive File"), s.Frame3), "cmdStart");
    s.cmdCancel = named(new QPushButton(QStringLiteral("Cancel / Exit"), s.Frame3), "cmdCancel");
    buttons->addWidget(s.cmdStart);
    buttons->addWidget(s.cmdCancel);
    status->addWidget(s.Frame3);
    s.cmdStart->setDefault(true);

    s.Frame1 = named(new QGroupBox(&dialog), "Frame1");
    auto* form = new QFormLayout(s.Frame1);
    s.txtComPort = named(new QLineEdit(s.Frame1), "txtComPort");
    s.cboBaudRate = named(new QComboBox(s.Frame1), "cboBaudRate");
    // The list position is what gets loaded and saved as the speed, so a change in the order of
    // kLinkSpeeds changes the meaning of settings already saved.
    for (int speed : common::kLinkSpeeds)
        s.cboBaudRate->addItem(QString::number(speed));
    s.Combo1 = named(new QComboBox(s.Frame1), "Combo1");
    s.Combo1->addItems({QStringLiteral("None"), QStringLiteral("10")});
    s.Label3 = named(new QLabel(QStringLiteral("Output Path = ") + outputFolder, s.Frame1), "Label3");
    s.Command1 = named(new QPushButton(QStringLiteral("Save"), s.Frame1), "Command1");
    s.cmdView = named(new QPushButton(QStringLiteral("View"), s.Frame1), "cmdView");
    s.cmdView->hide();
    form->addRow(QStringLiteral("ComPort ="), s.txtComPort);
    form->addRow(QStringLiteral("Speed ="), s.cboBaudRate);
    form->addRow(QStringLiteral("UPC Trim ="), s.Combo1);
    form->addRow(s.Label3);
    form->addRow(s.Command1);
    s.Frame1->hide();

    s.Frame4 = named(new QGroupBox(&dialog), "Frame4");
    auto* process = new QVBoxLayout(s.Frame4);
    s.Frame6 = named(new QGroupBox(s.Frame4), "Frame6");
    auto* number = new QHBoxLayout(s.Frame6);
    s.Label4 = named(new QLabel(QStringLiteral("Customer Number = "), s.Frame6), "Label4");
    s.Text1 = named(new QLineEdit(s.Frame6), "Text1");
    // The limit also applies to text set by code: "1234567" would be held as "123456".
    s.Text1->setMaxLength(6);
    s.Command5 = named(new QPushButton(QStringLiteral("Lookup"), s.Frame6), "Command5");
    number->addWidget(s.Label4);
    number->addWidget(s.Text1);
    number->addWidget(s.Command5);
    // Hidden in its own right, so showing Frame4 later does not bring it up; askForNumber does
    // that.
    s.Frame6->hide();
    s.Frame5 = named(new QGroupBox(QStringLiteral("Update UPC Numbers"), s.Frame4), "Frame5");
    auto* options = new QVBoxLayout(s.Frame5);
    s.Option1 = named(new QRadioButton(QStringLiteral("Primary UPC"), s.Frame5), "Option1");
    s.Option2 = named(new QRadioButton(QStringLiteral("Case UPC"), s.Frame5), "Option2");
    s.Option3 = named(new QRadioButton(QStringLiteral("Pack/Retail UPC"), s.Frame5), "Option3");
    // Radio buttons with the same parent exclude each other, so with one checked here there is
    // always exactly one choice.
    s.Option1->setChecked(true);
    for (QRadioButton* o : {s.Option1, s.Option2, s.Option3})
        options->addWidget(o);
    s.Command3 = named(new QPushButton(QStringLiteral("Cancel / Exit"), s.Frame4), "Command3");
    s.Command4 = named(new QPushButton(QStringLiteral("Process Data"), s.Frame4), "Command4");
    process->addWidget(s.Frame6);
    process->addWidget(s.Frame5);
    process->addLayout(common::buttonRow({s.Command3, s.Command4}));
    s.Frame4->hide();

    layout->addWidget(s.Frame2);
    layout->addWidget(s.Frame1);
    layout->addWidget(s.Frame4);
    // Frame1 starts hidden and the entry starts unchecked, so the two agree from the first toggle
    // on.
    QObject::connect(s.mnuView, &QAction::toggled, s.Frame1, &QWidget::setVisible);
    return s;
}

// An index outside a list leaves that box with no choice, and linkSettingsOf then gives -1 for it.
void showLinkSettings(const ReceiveScreen& s, const common::LinkSettings& link)
{
    s.txtComPort->setText(link.portText);
    s.cboBaudRate->setCurrentIndex(link.speed);
    s.Combo1->setCurrentIndex(link.upcTrim);
}

// The reverse of showLinkSettings. The values fill LinkSettings by position, so their order here
// must follow the order of its members.
common::LinkSettings linkSettingsOf(const ReceiveScreen& s)
{
    return {s.txtComPort->text(), s.cboBaudRate->currentIndex(), s.Combo1->currentIndex()};
}

namespace
{
constexpr char kStatusProperty[] = "statusText";
}

// Empty until setStatusText has first run, so an append to a new screen needs no special case.
QString statusText(const ReceiveScreen& s)
{
    return s.txtOut->property(kStatusProperty).toString();
}

// Builds on the stored text, not on what the box gives back: "A" with CR LF plus "B" with CR LF
// keeps both line ends. The whole box is rewritten each time.
void appendStatusText(const ReceiveScreen& s, const QString& text)
{
    setStatusText(s, statusText(s) + text);
}

void setStatusText(const ReceiveScreen& s, const QString& text)
{
    s.txtOut->setProperty(kStatusProperty, text);
    s.txtOut->setPlainText(text);
    // The maximum has to be read after the new text is in, because the text sets the scroll range.
    s.txtOut->verticalScrollBar()->setValue(s.txtOut->verticalScrollBar()->maximum());
}

void showProcessFrame(const ReceiveScreen& s, bool upcOptions)
{
    // Settled before Frame4 appears, so the options do not show for a moment when they are not
    // wanted.
    s.Frame5->setVisible(upcOptions);
    s.Frame4->show();
    s.Command3->setEnabled(true);
    // The Enter key moves with the work: from here on it presses "Process Data" instead of
    // starting another receive.
    s.cmdStart->setDefault(false);
    s.Command4->setDefault(true);
    s.Command4->setFocus();
}

// Frame6 sits inside Frame4, so it becomes visible only if showProcessFrame has run. What the user
// typed in Text1 before is replaced by the text in needed.
void askForNumber(Interaction& ui, const ReceiveScreen& s, const common::NumberNeeded& needed)
{
    ui.message(needed.message, needed.title);
    s.Label4->setText(needed.label);
    s.Text1->setText(needed.numberBox);
    s.Frame6->show();
    s.Text1->setFocus();
}

QString receiveOutputFolder(const QString& programFolder)
{
    // Trimmed before the slash is added, otherwise a trailing space would end up inside the path:
    // "C:/data " becomes "C:/data/".
    return files::withSlash(programFolder.trimmed());
}

} // namespace kx::purchasing
