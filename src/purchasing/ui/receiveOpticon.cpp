/*
 * Runs one receive session with a handheld terminal, from upload to written exchange file. A click
 * on cmdStart starts m_link, whose signals feed the status box. When the upload is complete,
 * processUploadedFile swaps the start buttons for the process frame, and processData then converts
 * the file. If the conversion asks for a number, the window stays open and the next press tries
 * again with it. The Tools entry for an existing input file joins the same path at
 * processUploadedFile, without the link. Both routes share m_screen and m_outputFolder, and
 * m_received carries the outcome to the caller.
 */
#include "purchasing/ui/receiveOpticon.h"

#include "common/handheld/handheld_files.h"
#include "common/lookup_requests.h"
#include "common/ui/dialog_support.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kx::purchasing
{

using common::named;

namespace
{
const QString kStopCaption = QStringLiteral("&Stop Com");
const QString kStartCaption = QStringLiteral("Receive File");
} // namespace

receiveOpticon::receiveOpticon(Session& session, const common::OpticonReceiveInput& input,
                               common::OpticonTerminal& terminal, const common::WindowRegistry* registry,
                               QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input), m_registry(registry), m_link(terminal),
      m_outputFolder(receiveOutputFolder(session.programFolder()))
{
    setObjectName(QStringLiteral("receiveOpticon"));
    setWindowTitle(QStringLiteral("Receive Data From Handheld - OPTICON"));
    m_screen = layOutReceiveScreen(*this, QStringLiteral("View / Edit Wand Settings"), m_outputFolder);
    const ReceiveScreen& s = m_screen;
    // The members are plain copies of the pointers in m_screen. Qt parents own the widgets, so
    // neither set may delete them.
    Frame2 = s.Frame2, Frame1 = s.Frame1, Frame4 = s.Frame4, Frame6 = s.Frame6, Frame5 = s.Frame5;
    txtOut = s.txtOut;
    cmdStart = s.cmdStart, cmdCancel = s.cmdCancel, Command1 = s.Command1, Command5 = s.Command5,
    Command3 = s.Command3, Command4 = s.Command4;
    txtComPort = s.txtComPort, Text1 = s.Text1, cboBaudRate = s.cboBaudRate, Combo1 = s.Combo1;
    Label4 = s.Label4;
    mnuExit = s.mnuExit, mnuView = s.mnuView;
    cmdPrintWarnings = named(new QPushButton(QStringLiteral("Print Warnings"), s.Frame3), "cmdPrintWarnings");
    cmdPrintWarnings->setEnabled(false);
    cmdPrintWarnings->hide();
    Combo2 = named(new QComboBox(Frame1), "Combo2");
    Combo2->addItem(QStringLiteral("Opticon 9728"));
    Combo2->setCurrentIndex(0);
    // The cast relies on layOutReceiveScreen giving Frame1 a QFormLayout; change that layout and
    // this line must change too. Row 0 puts the type above the port.
    static_cast<QFormLayout*>(Frame1->layout())->insertRow(0, QStringLiteral("Handheld Type: ="), Combo2);
    mnuViewRecords =
        named(s.tools->addAction(QStringLiteral("View Input File Records (last file transmitted)")),
              "mnuViewRecords");
    mnuProcessInput = named(s.tools->addAction(QStringLiteral("Process Input File (no wand connection)")),
                            "mnuProcessInput");

    // The port the link uses is the one loaded here; an edited port waits for the next opening.
    const common::OpticonSettings loaded =
        common::retrieveOpticonSettings(session.interaction(), session.programFolder());
    // initializeOpticon passes this member, not the text of txtComPort, to the link.
    m_defaultComPort = loaded.defaultComPort;
    showLinkSettings(s, loaded.link);

    connect(&m_link, &common::OpticonLink::statusReplaced, this,
            [this](const QString& text) { setStatusText(m_screen, text); });
    connect(&m_link, &common::OpticonLink::statusAppended, this,
            [this](const QString& text) { appendStatusText(m_screen, text); });
    connect(&m_link, &common::OpticonLink::uploadComplete, this, &receiveOpticon::processUploadedFile);
    connect(&m_link, &common::OpticonLink::runningChanged, this,
            [this](bool running) { cmdStart->setText(running ? kStopCaption : kStartCaption); });
    // One slot serves both captions: a click on "&Stop Com" also lands in initializeOpticon, which
    // hands it to the link.
    connect(cmdStart, &QPushButton::clicked, this, &receiveOpticon::initializeOpticon);
    for (QPushButton* b : {cmdCancel, Command3})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, &receiveOpticon::saveSettings);
    connect(Command4, &QPushButton::clicked, this, &receiveOpticon::processData);
    connect(Command5, &QPushButton::clicked, this, &receiveOpticon::lookup);
    connect(mnuViewRecords, &QAction::triggered, this, &receiveOpticon::viewInputRecords);
    connect(mnuProcessInput, &QAction::triggered, this, &receiveOpticon::processInputFile);
}

receiveOpticon::~receiveOpticon()
{
    // done() is not called when the window is destroyed without being closed, so the link is
    // stopped here as well. The widgets that its signals reach still exist at this point, because
    // Qt deletes them later, in the base destructor.
    m_link.stop();
}

bool receiveOpticon::receive(Session& session, QWidget* parent, const common::OpticonReceiveInput& input,
                             const common::WindowRegistry* registry)
{
    // Declared before the window so that it is destroyed after it: the window's link is built on
    // this terminal and is stopped in the window's destructor.
    const auto terminal = common::systemOpticonTerminal();
    receiveOpticon window(session, input, *terminal, registry, parent);
    session.interaction().exec(window);
    // The answer comes from m_received, not from the dialog's result code.
    return window.received();
}

// QDialog sends accept(), reject() and the title bar's close button through done(), so this one
// override covers them all.
void receiveOpticon::done(int result)
{
    m_link.stop();
    QDialog::done(result);
}

// Writes the port, speed and trim as they stand in the settings frame. Besides the Save button, a
// successful start and the move to the process frame call it, so edits made before those steps are
// kept without a press of Save.
void receiveOpticon::saveSettings()
{
    trapErrors(m_session.interaction(),
               [this] { common::saveSettings(m_session.programFolder(), linkSettingsOf(m_screen)); });
}

void receiveOpticon::initializeOpticon()
{
    // The speed goes in as its position in cboBaudRate, not as the number shown there.
    const auto started =
        m_link.initializeOpticon(m_defaultComPort, cboBaudRate->currentIndex(), m_outputFolder);
    if (started.outcome == common::OpticonLink::Start::Started) {
        saveSettings();
    } else if (!started.refusal.isEmpty()) {
        // A start that did not happen but gives no refusal text passes without a message.
        m_session.interaction().message(started.refusal, QStringLiteral("Error"), Buttons::Ok,
                                        Icon::Critical);
    }
}

// Reached from the link's uploadComplete signal and from processInputFile. Once it has run,
// Command3 and Command4 in the process frame take over from the two buttons hidden here.
void receiveOpticon::processUploadedFile()
{
    showProcessFrame(m_screen, false);
    cmdStart->hide();
    cmdCancel->hide();
    saveSettings();
}

// Can run several times in one session. A NumberNeeded result opens the number frame and returns;
// the user types a number or looks one up, and the next press sends it along as Text1. The window
// closes only when the exchange file has been written.
void receiveOpticon::processData()
{
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [this, &ui] {
            common::OpticonProcessSettings s;
            s.programFolder = m_outputFolder;
            // This is the list position: choosing "10" passes 1, and "None" passes 0. It is read
            // at each press, so a trim changed after the upload still counts, saved or not.
            s.upcTrim = Combo1->currentIndex();
            s.handheldCustomerCheck = m_session.settings.handheldCustomerCheck;
            s.METROLOGIC_CUSTOMER = m_input.METROLOGIC_CUSTOMER;
            const common::OpticonProcessResult r =
                common::opticonProcessData(m_session.mainDb(), m_input.fromWhere, Text1->text(), s);
            if (const auto* needed = std::get_if<common::NumberNeeded>(&r)) {
                askForNumber(ui, m_screen, *needed);
            } else if (std::holds_alternative<common::ExchangeFileWritten>(r)) {
                // Set before accept(), which ends the modal loop in receive(), where the flag is
                // then read.
                m_received = true;
                accept();
            }
        },
        [&ui](const Error& e) { ui.message(e.description(), QStringLiteral("Error %1").arg(e.number())); });
}

// Fills Text1 from the customer list for "ORDERS" and from the vendor list for "PO". For another
// fromWhere, without a registry, or when the registry has no such dialog, nothing opens and Text1
// stays as typed. The same holds when the dialog comes back without a number.
void receiveOpticon::lookup()
{
    if (!m_registry) return;
    std::optional<std::int32_t> chosen;
    if (m_input.fromWhere == QLatin1String("ORDERS")) {
        if (const auto d =
                m_registry->dialog<common::CustomerNumberLookup, std::int32_t>(QStringLiteral("IT_Clookup")))
            chosen = d(this, m_session, {QStringLiteral("OPTICON")});
    } else if (m_input.fromWhere == QLatin1String("PO")) {
        if (const auto d =
                m_registry->dialog<common::VendorNumberLookup, std::int32_t>(QStringLiteral("IT_Vlookup")))
            chosen = d(this, m_session, {QStringLiteral("OPTICON")});
    }
    if (chosen) Text1->setText(QString::number(*chosen));
}

// Shared guard of the two Tools entries. It has already told the user when it returns false, so
// callers just leave.
bool receiveOpticon::uploadFileThere()
{
    const QString path = common::opticonUploadPath(m_outputFolder);
    if (QFile::exists(path)) return true;
    m_session.interaction().message(QStringLiteral("Input File Was Not Found - ") + path,
                                    QStringLiteral("Process Input File"));
    return false;
}

void receiveOpticon::viewInputRecords()
{
    if (!uploadFileThere()) return;
    trapErrors(
        m_session.interaction(),
        [this] {
            const QString text = files::readText(common::opticonUploadPath(m_outputFolder), m_outputFolder);
            QString shown;
            // Splitting the text and joining it again gives every record a CR LF, the last one
            // included, whatever line ends the file had.
            for (const QString& line : common::exchangeLines(files::toCp1252(text)))
                shown += line + QStringLiteral("\r\n");
            // Replaces the link messages shown so far; later appended messages follow the records.
            setStatusText(m_screen, shown);
        },
        [this](const Error& e) {
            m_session.interaction().message(e.description(), QStringLiteral("Error %1").arg(e.number()));
        });
}

void receiveOpticon::processInputFile()
{
    if (uploadFileThere()) processUploadedFile();
}

} // namespace kx::purchasing
