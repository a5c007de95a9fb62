/*
 * Takes the count file sent by a handheld, lists what a check of it finds and, on the user's
 * command, posts its counts to counted or on-hand stock. The base window holds two views in one
 * dialog: a receive box that shows first, and results controls that replace it once verify() has
 * run. Both derived windows supply start(), which runs when the dialog first shows, and both end a
 * good transfer in afterReceive(); manuallyProcess() does nearly the same for a file already on
 * disk. The refusals verify() collects decide whether the update button comes on, and
 * applyCounts() then passes on the file's path, not the bytes verify() read.
 */
#include "stock/ui/WandInv.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/summaries.h"
#include "common/ui/dialog_support.h"
#include "common/ui/handheld_windows.h"
#include "platform/files.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::stock
{

namespace
{
QString comPortText(int port)
{
    return QStringLiteral("Using ComPort: %1").arg(port);
}
} // namespace

// Builds the controls before any derived constructor body runs, so those bodies can add to Frame5
// and the Tools menu. start() is not called here: it is pure virtual and the derived part does not
// exist yet, so showEvent() calls it.
CountImportWindow::CountImportWindow(Session& session, const CountImportOptions& options, CountRules rules,
                                     QWidget* parent)
    : QDialog(parent), m_session(session), m_options(options), m_rules(rules)
{
    setWindowTitle(QStringLiteral("Wand Inventory Import"));
    buildControls();
    Option2->setEnabled(options.countedEnabled);
    (options.counted ? Option2 : Option1)->setChecked(true);
}

void CountImportWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    mnuFileExit =
        named(bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Main Menu")), "mnuFileExit");
    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    // WandInv finds this menu again by its object name; no member keeps it.
    tools->setObjectName(QStringLiteral("mnuTools"));
    mnuProcess = named(tools->addAction(QStringLiteral("&Manually Process Data")), "mnuProcess");

    Frame5 = named(new QGroupBox(QStringLiteral("Receive Inventory"), this), "Frame5");
    auto* receive = new QVBoxLayout(Frame5);
    Label1 = named(new QLabel(QStringLiteral("Waiting for wand input ..."), Frame5), "Label1");
    Label2 = named(new QLabel(Frame5), "Label2");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), Frame5), "Command2");
    receive->addWidget(Label1);
    receive->addWidget(Label2);
    receive->addLayout(common::buttonRow({Command2}));
    // The derived windows show this label once they have put the port number in it.
    Label2->hide();

    Text2 = named(new QPlainTextEdit(this), "Text2");
    Text2->setReadOnly(true);
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text2->setMinimumSize(520, 240);
    Frame4 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame4");
    Label3 = named(new QLabel(Frame4), "Label3");
    (new QVBoxLayout(Frame4))->addWidget(Label3);
    Frame1 = named(new QGroupBox(QStringLiteral("Update Options"), this), "Frame1");
    auto* options = new QVBoxLayout(Frame1);
    Option1 = named(new QRadioButton(QStringLiteral("Update On-Hand Inventory"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Update Counted Inventory"), Frame1), "Option2");
    Text3 = named(new QLineEdit(Frame1), "Text3");
    auto* reference = new QHBoxLayout;
    reference->addWidget(new QLabel(QStringLiteral("Reference:"), Frame1));
    reference->addWidget(Text3);
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addLayout(reference);
    Command1 = named(new QPushButton(QStringLiteral("&Update Inventory from Wand"), this), "Command1");
    Command4 = named(new QPushButton(QStringLiteral("&Print List of Warnings"), this), "Command4");
    Command3 = named(new QPushButton(QStringLiteral("&Return to Main Menu"), this), "Command3");
    // Off until verify() has judged a file.
    Command1->setEnabled(false);
    Command4->setEnabled(false);

    layout->addWidget(Frame5);
    layout->addWidget(Text2);
    layout->addWidget(Frame4);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command1, Command4, Command3}));
    // Hidden widgets take no room in the layout, so the dialog opens as the receive box alone.
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Frame4, Frame1, Command1, Command3, Command4})
        w->hide();

    // Calls done() and so skips reject() and its mayLeave() question. The button sits in the
    // receive box, which is gone once a file has been verified.
    connect(Command2, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(Command3, &QPushButton::clicked, this, &CountImportWindow::reject);
    connect(mnuFileExit, &QAction::triggered, this, &CountImportWindow::reject);
    connect(mnuProcess, &QAction::triggered, this, &CountImportWindow::manuallyProcess);
    // The call is virtual: the raw wand's question or the Dolphin's flag change runs before
    // applyCounts().
    connect(Command1, &QPushButton::clicked, this, [this] { update(); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        common::printOrTell(m_session, common::textDocument(windowTitle(), Text2->toPlainText()));
    });
}

// Receiving, verifying and applying take the path from here, so they work on the same file.
QString CountImportWindow::countFilePath() const
{
    return common::handheldFilePath(m_session.programFolder(),
                                    QString::fromUtf16(common::kHandheldCountFile));
}

// Has three outcomes. With no file it shows a message and leaves list and buttons as they were; a
// refused file is not read, but its refusal goes in the list; an opened file is read whole and
// checked against the main database under m_rules.
void CountImportWindow::verify()
{
    const QString path = countFilePath();
    // What is no file to read (a named pipe, a device, a link out of the data folder) is never opened
    // nor applied.
    const auto source = common::OpenedImport::open(path, m_session.settings.dataFolder);
    const std::optional<QString>& refused = source.refusal();
    if (!refused && !source.isOpen()) {
        m_session.interaction().message(QStringLiteral("The input file received from the wand was not\r"
                                                       " found or the process was cancelled.  Please\r"
                                                       "try re-transmitting your order(s) again."),
                                        missingFileTitle(), Buttons::Ok);
        return;
    }
    trapErrors(m_session.interaction(), [&] {
        // Inside the trap: a file that grew past its bound or shrank while read is refused in a box.
        const QByteArray bytes = refused ? QByteArray() : source.readAll();
        CountCheck check = verifyCountFile(m_session.mainDb(), bytes, m_rules);
        // The check runs on empty bytes for a refused file. Putting the refusal first shows the
        // cause at the top and keeps the refusals from being empty, so Command1 stays off.
        if (refused) check.refusals.prepend(*refused);
        // Text goes in at the cursor, so a second run adds its list below the first.
        Text2->moveCursor(QTextCursor::End);
        QString list = check.list;
        for (const QString& refusal : check.refusals)
            list += refusal + QStringLiteral("\r\n");
        Text2->insertPlainText(list.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        Label3->setText(countVerdict(check));
        // A refused file is never applied: the list says why.
        Command1->setEnabled(check.refusals.isEmpty());
        // With 2 warnings and no refusal both buttons come on; with no warning and 1 refusal the
        // list can be printed but not applied.
        Command4->setEnabled(check.warnings > 0 || !check.refusals.isEmpty());
    });
}

// The swap is one way: nothing here shows the receive box again.
void CountImportWindow::showResults()
{
    Frame5->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Frame4, Frame1, Command1, Command3, Command4})
        w->show();
}

// Shows the results even when verify() found no file; the update button is then still off. The
// focus ends on Return, so a key press meant for the last view does not start an update.
void CountImportWindow::afterReceive()
{
    processW = true;
    Label1->hide();
    verify();
    showResults();
    Command3->setFocus();
}

// Serves the Tools menu and a wand window opened with its data already received. Printing comes on
// whatever verify() found, while Command1 keeps the state verify() gave it.
void CountImportWindow::manuallyProcess()
{
    Label1->hide();
    verify();
    showResults();
    Command4->setEnabled(true);
    Command3->setEnabled(true);
    Command3->setFocus();
}

// Hides QWidget::update() in this class and those derived from it, so an unqualified update()
// there posts counts and asks for no repaint.
void CountImportWindow::update()
{
    applyCounts();
}

// Reads the option button and reference at the moment of posting. If applyCountFile() throws, the
// rest of the block is skipped, so the controls stay on and the update can be tried again.
void CountImportWindow::applyCounts()
{
    const bool counted = Option2->isChecked();
    trapErrors(m_session.interaction(), [&] {
        const CountTotals totals =
            applyCountFile(m_session.mainDb(), countFilePath(), m_session.settings.dataFolder, m_rules,
                           {counted, Text3->text().trimmed(), m_rules.terminal == CountTerminal::Wand});
        const QString title = counted ? QStringLiteral("Update Counted Inventory From Wand")
                                      : QStringLiteral("Update On-Hand Inventory From Wand");
        // Reported here and not thrown, so the totals still follow.
        if (totals.fileLeft)
            m_session.interaction().message(totals.fileLeft->description(), title, Buttons::Ok,
                                            Icon::Exclamation);
        m_session.interaction().message(countTotalsText(totals), title, Buttons::Ok);
        for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command4, Frame1, Text2})
            w->setEnabled(false);
        processW = false;
    });
}

// A window can get several show events, for instance after being hidden, but start() must run
// once. The flag is set first because start() can put up a message box.
void CountImportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started) return;
    m_started = true;
    start();
}

// Return, the File menu, Escape and the close box all come through here, so mayLeave() can keep
// the window open.
void CountImportWindow::reject()
{
    if (mayLeave()) QDialog::reject();
}

// ---- WandInv

WandInv::WandInv(Session& session, const CountImportOptions& options, std::unique_ptr<serial::Port> port,
                 QWidget* parent)
    : CountImportWindow(session, options, {CountTerminal::Wand, session.settings.scannerOption}, parent),
      m_port(std::move(port)), m_upload(*m_port, countFilePath(), session.programFolder(), true)
{
    setObjectName(QStringLiteral("WandInv"));
    QMenu* tools = findChild<QMenu*>(QStringLiteral("mnuTools"));
    mnurewrite = named(tools->addAction(QStringLiteral("Re-write I1.DAT")), "mnurewrite");
    mnurewrite->setEnabled(false);
    connect(&m_upload, &common::EtxUpload::complete, this, &WandInv::afterReceive);
}

// With data already received the port is not opened. Otherwise a port that fails to open is
// reported in a box and the window stays.
void WandInv::start()
{
    if (m_options.dataReceived) {
        manuallyProcess();
        return;
    }
    const int port = m_session.settings.wandComPort;
    Label2->setText(comPortText(port));
    Label2->show();
    trapErrors(m_session.interaction(), [&] { m_upload.listen(port); });
}

// Stops the upload while its port exists; m_upload is then destroyed before m_port, being declared
// after it.
WandInv::~WandInv()
{
    m_upload.stop();
}

// Anything but Yes posts nothing and leaves the controls as they are.
void WandInv::update()
{
    const bool counted = Option2->isChecked();
    const QString text = counted ? QStringLiteral("OK to adjust/update 'COUNTED' Inventory ?")
                                 : QStringLiteral("OK to adjust/update 'ON HAND' Inventory ?");
    if (m_session.interaction().message(text, QStringLiteral("Inventory Adjustments"), Buttons::YesNo) !=
        Answer::Yes)
        return;
    applyCounts();
}

QString WandInv::missingFileTitle() const
{
    return QStringLiteral("Wand File Not Found: ") + countFilePath();
}

// ---- WandInvDolphin

WandInvDolphin::WandInvDolphin(Session& session, const CountImportOptions& options,
                               std::unique_ptr<common::HandheldFileReceiver> receiver, QWidget* parent)
    : CountImportWindow(session, options, {CountTerminal::Dolphin, 0}, parent),
      m_receiver(std::move(receiver)), m_transfer(*m_receiver)
{
    setObjectName(QStringLiteral("WandInvDolphin"));
    Command5 = named(new QPushButton(QStringLiteral("Receive Data From Dolphin"), Frame5), "Command5");
    // Frame5 starts as Label1, Label2, button row. Inserting at 0 and then at 2 gives Command5,
    // Label1, ProgressBar1, Label2, button row. The cast is needed because QLayout has no
    // insertWidget().
    static_cast<QVBoxLayout*>(Frame5->layout())->insertWidget(0, Command5);
    ProgressBar1 = common::transferProgressBar(Frame5, m_transfer);
    static_cast<QVBoxLayout*>(Frame5->layout())->insertWidget(2, ProgressBar1);
    // Nothing is awaited until Command5 is pressed; from then on this label carries the transfer's
    // status.
    Label1->clear();
    const int port = session.settings.wandComPort;
    Label2->setText(comPortText(port));
    Label2->show();
    connect(&m_transfer, &common::DolphinTransfer::status, Label1, &QLabel::setText);
    connect(&m_transfer, &common::DolphinTransfer::finished, this, [this](bool received) {
        if (!received) return; // the failure stays shown; nothing is verified
        try {
            // The file has arrived, so an error on closing the port is dropped and does not stop
            // the check.
            m_receiver->close();
        } catch (const Error&) {
        }
        afterReceive();
        // Read after afterReceive(), because verify() sets the button's state there.
        readyToUpdate = Command1->isEnabled();
    });
    connect(Command5, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { m_transfer.start(countFilePath()); }); });
    // The base constructor connected manuallyProcess() to this action first, and Qt calls slots in
    // the order of connection, so Command1 is up to date here.
    connect(mnuProcess, &QAction::triggered, this, [this] { readyToUpdate = Command1->isEnabled(); });
    // However the window closes, a receive still running stops and the port closes.
    connect(this, &QDialog::finished, this, [this] {
        m_transfer.cancel();
        m_receiver->close();
    });
}

void WandInvDolphin::start()
{
    trapErrors(m_session.interaction(), [&] { m_receiver->open(m_session.settings.wandComPort); });
}

// Covers a window destroyed without having been closed. The error is caught because an exception
// leaving a destructor ends the program.
WandInvDolphin::~WandInvDolphin()
{
    m_transfer.cancel();
    try {
        m_receiver->close();
    } catch (const Error&) {
    }
}

void WandInvDolphin::update()
{
    readyToUpdate = false;
    applyCounts();
}

// Asks only while an accepted file waits to be applied. A refused file leaves Command1 off, so the
// flag is false and the window closes at once.
bool WandInvDolphin::mayLeave()
{
    if (!readyToUpdate) return true;
    return m_session.interaction().message(QStringLiteral("WARNING: Downloaded inventory has not been "
                                                          "updated.  Are you sure that you want to exit ?"),
                                           QStringLiteral("Data not updated"), Buttons::YesNo) == Answer::Yes;
}

QString WandInvDolphin::missingFileTitle() const
{
    return QStringLiteral("Wand File Not Found");
}

} // namespace kx::stock
