/*
 * Lists the "*.RMU" files of the remote folder and runs importRouteSales on the one the user
 * selects and confirms. The constructor fills the list through refreshList, and processFile fills
 * it again after each run, so the list and the state of Command1 follow the folder. Activation
 * events pass through event to activated, which reports an empty list. The column lists in
 * m_columns are handed to each import in turn, so they last as long as the window.
 */
#include "posting/ui/routeSalesImport.h"
#include "platform/files.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "receivables/receivables.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::posting
{

namespace
{
const QString kTitle = QStringLiteral("Route Sales Import");
} // namespace

routeSalesImport::routeSalesImport(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("routeSalesImport"));
    setWindowTitle(QStringLiteral("Import Route Sales"));
    auto* outer = new QGridLayout(this);
    File1 = named(new QListWidget(this), "File1");
    outer->addWidget(File1, 0, 0, 3, 1);
    Command1 = named(new QPushButton(QStringLiteral("Process File"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addWidget(Command1, 0, 1);
    outer->addWidget(Command2, 1, 1);
    Frame2 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame2");
    auto* f = new QVBoxLayout(Frame2);
    Label2 = named(new QLabel(Frame2), "Label2");
    f->addWidget(Label2);
    outer->addWidget(Frame2, 3, 0, 1, 2);
    resize(440, 300);

    connect(Command1, &QPushButton::clicked, this, &routeSalesImport::processFile);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    refreshList();
    // Set once, here. refreshList leaves it alone, and processFile needs a current item, so a list
    // that opens empty is not refilled by it later.
    File1->setEnabled(File1->count() > 0);
}

bool routeSalesImport::event(QEvent* e)
{
    // The notice comes before the base class handles the event, and the event is passed on in
    // either case.
    if (e->type() == QEvent::WindowActivate) activated();
    return QDialog::event(e);
}

void routeSalesImport::refreshList()
{
    File1->clear();
    File1->addItems(files::regularFiles(m_session.settings.remoteFolder, {QStringLiteral("*.RMU")},
                                         m_session.settings.dataFolder));
    // processFile works on the current item, so the first row is selected to make the button
    // usable at once.
    if (File1->count() > 0) File1->setCurrentRow(0);
    Command1->setEnabled(File1->count() > 0);
}

void routeSalesImport::activated()
{
    if (File1->count() > 0) return;
    // Closing the box makes the window active again: that activation is the box's, not the user's.
    if (m_toldNoFiles) {
        m_toldNoFiles = false;
        return;
    }
    // Set before the message, because closing the box activates the window again while this call
    // may still be running. With an empty list the first activation tells the user, the second
    // only resets the flag, and the third tells again.
    m_toldNoFiles = true;
    m_session.interaction().message(QStringLiteral("No Orders To Process"), kTitle);
    Command1->setEnabled(false);
}

void routeSalesImport::processFile()
{
    Interaction& ui = m_session.interaction();
    if (!File1->currentItem()) return;
    if (ui.message(QStringLiteral("OK to process selected 'Route Sales' file ?"), kTitle, Buttons::YesNo) !=
        Answer::Yes)
        return;
    const Settings& s = m_session.settings;
    // Gathered after the user's Yes, so the time stamp is that of the confirmed run, not of the
    // window's opening.
    const RouteImportSetup setup{s.dataFolder, s.remoteFolder,
                                 receivables::arArchivePath(s.arArchiveDbPath, s.dataFolder), s.otpTaxModel,
                                 QDateTime::currentDateTime()};
    const QString name = File1->currentItem()->text();
    RouteImportOutcome out;
    // The outcome is filled only if the import returns normally, so its message is shown only when
    // ran is true.
    const bool ran = trapErrors(ui, [&] {
        out = importRouteSales(m_session.mainDb(), ui, setup, name, m_columns, [&ui](int done, int total) {
            ui.progress(QStringLiteral("Posting route sales ... please wait"), done, total);
        });
    });
    // Ends the progress display after a failed run too.
    ui.progressDone();
    if (ran) ui.message(out.message, out.title);
    refreshList();
}

void registerRouteSalesImport(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("routeSalesImport"), common::showModal<routeSalesImport>);
}

} // namespace kx::posting
