/*
 * Runs two modal dialogs for remote orders: one lists and accepts a batch of input files, the
 * other picks the type of remote orders. The listing worked out from the mode drives the first
 * one: folder, file pattern, titles and which controls show. fillList records a folder problem
 * instead of throwing, activate reports it, and ok either closes with a result or lists the folder
 * again.
 */
#include "orderimport/ui/processRemote.h"

#include "platform/error.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kx::orderimport
{

// m_listing is set before the body runs because the caption, build and fillList depend on it.
// fillList follows build, as it needs File1 and Command2.
processRemote::processRemote(Session& session, const ProcessRemoteInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input), m_listing(remoteListing(session.settings, input.mode))
{
    setObjectName(QStringLiteral("processRemote"));
    setWindowTitle(QStringLiteral("Remote Order Entry: HOST") + m_listing.captionMark);
    build();
    fillList();
}

// Creates the dialog, reports start-up problems and runs it. The answer stays empty unless ok
// stored a result.
std::optional<RemoteIntakeResult> processRemote::ask(Session& session, const ProcessRemoteInput& input,
                                                     QWidget* parent)
{
    processRemote dialog(session, input, parent);
    dialog.activate();
    session.interaction().exec(dialog);
    // This result() is the class's own and hides QDialog::result(), the accept or reject code. It
    // is copied out before the local dialog is destroyed.
    return dialog.result();
}

// Creates all the controls whatever the mode and then hides the unneeded ones, so other methods
// can use each pointer without a null test.
void processRemote::build()
{
    auto* bar = new QMenuBar(this);
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuPick = named(options->addAction(QStringLiteral("Print Picklists Without Creating Orders")), "mnuPick");
    mnuIgnore = named(options->addAction(QStringLiteral("Ignore EOF Validation")), "mnuIgnore");
    for (QAction* a : {mnuPick, mnuIgnore})
        a->setCheckable(true);
    // The import always creates orders.
    mnuPick->setEnabled(false);

    Label1 = named(new QLabel(m_in.folderShown, this), "Label1");
    auto* files = new QGroupBox(QStringLiteral("Files to process"), this);
    File1 = named(new QListWidget(files), "File1");
    Label2 = named(new QLabel(QStringLiteral("Assign Route:"), files), "Label2");
    Combo1 = named(new QComboBox(files), "Combo1");
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(File1);
    auto* route = new QHBoxLayout;
    route->addWidget(Label2);
    route->addWidget(Combo1, 1);
    filesLayout->addLayout(route);
    Frame2 = named(new QFrame(this), "Frame2");
    Text1 = named(new QTextEdit(Frame2), "Text1");
    Text1->setReadOnly(true);
    (new QVBoxLayout(Frame2))->addWidget(Text1);
    Command2 = named(new QPushButton(QStringLiteral("OK"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command1");
    Command2->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    auto* folder = new QHBoxLayout;
    folder->addWidget(new QLabel(QStringLiteral("Create orders from remote location: "), this));
    folder->addWidget(Label1, 1);
    layout->addLayout(folder);
    layout->addWidget(files);
    layout->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    Label2->setVisible(m_listing.showRoute);
    Combo1->setVisible(m_listing.showRoute);
    Frame2->setVisible(m_listing.showWarnings);
    // Route entries are read from the database only when the route box shows. Hidden, the box
    // stays empty and ok passes an empty route text.
    if (m_listing.showRoute) {
        Combo1->addItems(remoteRouteEntries(m_session.mainDb()));
        Combo1->setCurrentIndex(0);
    }
    connect(Command2, &QPushButton::clicked, this, &processRemote::ok);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

// Lists the folder afresh and sets OK to match. It runs at construction and again after an OK that
// gave no result.
void processRemote::fillList()
{
    File1->clear();
    try {
        File1->addItems(remoteListFiles(m_listing.folder, m_listing.pattern, m_session.settings.dataFolder));
    } catch (const Error& e) {
        // Kept rather than shown, because the constructor calls this before the dialog is run;
        // activate gives the message.
        m_startProblem = e.description();
    }
    // OK needs at least one file and no recorded problem.
    Command2->setEnabled(m_startProblem.isEmpty() && File1->count() > 0);
}

// A failed listing also leaves the list empty, so the problem is tested first; otherwise a missing
// folder would be reported as having no orders. Neither message stops the dialog from opening, but
// OK is disabled in both cases.
void processRemote::activate()
{
    Interaction& ui = m_session.interaction();
    if (!m_startProblem.isEmpty())
        ui.message(m_startProblem, QStringLiteral("Process PO/Remote Orders"), Buttons::Ok, Icon::Critical);
    else if (File1->count() == 0)
        ui.message(QStringLiteral("No Orders To Process"), m_listing.emptyTitle, Buttons::Ok);
}

// Submits the batch. A result closes the dialog; without one it stays open, showing the warnings
// text.
void processRemote::ok()
{
    // The whole list is sent, not a selection: with three files shown, all three names go out
    // whichever is highlighted.
    QStringList listed;
    for (int i = 0; i < File1->count(); ++i)
        listed << File1->item(i)->text();
    const RemoteIntakeOk answer =
        acceptRemoteIntake(m_session.mainDb(), m_session.interaction(), m_session.settings, m_in.mode, listed,
                           {mnuIgnore->isChecked(), Combo1->currentText()});
    Text1->setPlainText(answer.warnings);
    if (answer.result) {
        m_result = answer.result;
        accept();
        return;
    }
    // A batch stopped at its warnings kept its inputs: the next OK reads the folder again.
    fillList();
}

// m_choice is written only by OK. Picking the FTP button and then closing the window still answers
// TelxonExport, the member's initial value.
processRemotePrompt::processRemotePrompt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("processRemotePrompt"));
    setWindowTitle(QStringLiteral("Select Remote Orders Type"));
    auto* frame = new QGroupBox(this);
    Option2 = named(new QRadioButton(QStringLiteral("FTP REMOTE ORDERS"), frame), "Option2");
    Option1 = named(new QRadioButton(QStringLiteral("TELXON ORDERS"), frame), "Option1");
    Option1->setChecked(true);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(Option2);
    frameLayout->addWidget(Option1);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_choice = Option1->isChecked() ? RemoteOrdersType::TelxonExport : RemoteOrdersType::FtpRemoteOrders;
        accept();
    });
}

// The return code of exec is not needed, because m_choice holds a valid type however the prompt
// was closed.
RemoteOrdersType processRemotePrompt::ask(Session& session, QWidget* parent)
{
    processRemotePrompt prompt(parent);
    session.interaction().exec(prompt);
    return prompt.m_choice;
}

} // namespace kx::orderimport
