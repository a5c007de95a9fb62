/*
 * Takes one upload from a Metrologic handheld and passes it on according to m_fromWhere. start
 * hands the link settings on the screen to m_receive, whose completed signal leads to
 * uploadComplete; that runs the UPC work at once or opens the processing frame, from which
 * processData finishes the job. Each later step reads the upload file again with settings taken
 * fresh from rewriteSettings. m_received becomes true only when processData has written a file,
 * and receive returns it to the opener.
 */
#include "purchasing/ui/receiveMetro.h"

#include "common/lookup_requests.h"
#include "common/summaries.h"
#include "common/ui/comportTest.h"
#include "common/ui/dialog_support.h"
#include "items/upc_maintenance.h"
#include "platform/error.h"
#include "platform/print/printers.h"
#include "platform/ui/trap_errors.h"

#include <QLayout>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kx::purchasing
{

using common::named;

namespace
{
// Tells the modes that end in a file from the UPC modes. The match is exact, case included, and
// processData does nothing for a mode found in neither group.
bool isFileMode(const QString& fromWhere)
{
    for (const char* mode : {"ORDERS", "PO", "POVERIFY", "INVADJ"})
        if (fromWhere == QLatin1String(mode)) return true;
    return false;
}
} // namespace

// The port must not be null, since m_receive is built on *m_port. m_port has to stay declared
// before m_receive, so that it is constructed first and destroyed last.
receiveMetro::receiveMetro(Session& session, const QString& fromWhere, std::unique_ptr<serial::Port> port,
                           const common::WindowRegistry* registry, QWidget* parent,
                           common::CradleTimings timings)
    : QDialog(parent), m_session(session), m_fromWhere(fromWhere), m_registry(registry),
      m_port(std::move(port)), m_receive(*m_port, timings),
      m_outputFolder(receiveOutputFolder(session.programFolder()))
{
    setObjectName(QStringLiteral("receiveMetro"));
    QString caption = QStringLiteral("Receive Data From Metrologic Handheld");
    m_detValidation = common::usesDetValidation(session.settings.workstationHandheldType);
    if (m_detValidation) caption += QStringLiteral("  (with 'DET' validation)");
    setWindowTitle(caption);

    m_screen = layOutReceiveScreen(*this, QStringLiteral("View/Edit Wand Settings"), m_outputFolder);
    // The shared layout creates most of the widgets. Their pointers are copied into the public
    // members, and the Print button and the extra tool entries that follow are added by this
    // class.
    const ReceiveScreen& s = m_screen;
    Frame2 = s.Frame2, Frame3 = s.Frame3, Frame1 = s.Frame1, Frame4 = s.Frame4, Frame6 = s.Frame6,
    Frame5 = s.Frame5;
    txtOut = s.txtOut;
    cmdStart = s.cmdStart, cmdCancel = s.cmdCancel, Command1 = s.Command1, cmdView = s.cmdView,
    Command5 = s.Command5, Command3 = s.Command3, Command4 = s.Command4;
    txtComPort = s.txtComPort, Text1 = s.Text1, cboBaudRate = s.cboBaudRate, Combo1 = s.Combo1;
    Label3 = s.Label3, Label4 = s.Label4;
    Option1 = s.Option1, Option2 = s.Option2, Option3 = s.Option3;
    mnuExit = s.mnuExit, mnuView = s.mnuView;
    Command2 = named(new QPushButton(QStringLiteral("Print"), Frame3), "Command2");
    Frame3->layout()->addWidget(Command2);
    // Print stays off until a MAINUPCCONFIRM upload has put its listing on the screen.
    Command2->setEnabled(false);
    mnuTest = named(s.tools->addAction(QStringLiteral("Comport test")), "mnuTest");
    mnuRewrite = named(s.tools->addAction(QStringLiteral("Rewrite Existing File")), "mnuRewrite");
    mnuVIE = named(s.tools->addAction(QStringLiteral("View Input Errors")), "mnuVIE");
    mnuVIE->setCheckable(true);
    mnuDebug = named(s.tools->addAction(QStringLiteral("Debug")), "mnuDebug");
    mnuDebug->setEnabled(false);

    // Link settings are read from the program folder, while the upload and the files made from it
    // use m_outputFolder.
    showLinkSettings(s, common::retrieveSettings(session.interaction(), session.programFolder()));
    Text1->clear();

    connect(&m_receive, &common::MetrologicReceive::statusChanged, this,
            [this](const QString& text) { setStatusText(m_screen, text); });
    connect(&m_receive, &common::MetrologicReceive::completed, this, &receiveMetro::uploadComplete);
    connect(cmdStart, &QPushButton::clicked, this, &receiveMetro::start);
    for (QPushButton* b : {cmdCancel, Command3})
        connect(b, &QPushButton::clicked, this, &receiveMetro::exitWindow);
    connect(mnuExit, &QAction::triggered, this, &receiveMetro::exitWindow);
    connect(Command2, &QPushButton::clicked, this, &receiveMetro::print);
    // Saving is only for keeping the settings. start reads the same fields directly, so an upload
    // uses unsaved changes as well.
    connect(Command1, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(),
                   [this] { common::saveSettings(m_session.programFolder(), linkSettingsOf(m_screen)); });
    });
    connect(Command4, &QPushButton::clicked, this, &receiveMetro::processData);
    connect(Command5, &QPushButton::clicked, this, &receiveMetro::lookup);
    connect(mnuTest, &QAction::triggered, this, [this] {
        // The test window gets a port object of its own rather than sharing m_port.
        common::comportTest window(m_session, serial::systemPort(), this);
        m_session.interaction().exec(window);
    });
    connect(mnuRewrite, &QAction::triggered, this, &receiveMetro::rewrite);
}

receiveMetro::~receiveMetro()
{
    // Covers every way out. After reject or a finished processData this is a repeated call, so
    // stop has to tolerate being called again.
    m_receive.stop();
}

bool receiveMetro::receive(Session& session, QWidget* parent, const QString& fromWhere,
                           const common::WindowRegistry* registry)
{
    receiveMetro window(session, fromWhere, serial::systemPort(), registry, parent);
    session.interaction().exec(window);
    // The flag is asked, not the dialog's result code. UPC modes never set it and so answer false.
    return window.received();
}

void receiveMetro::reject()
{
    // Esc and the close box: nothing was received now, and the exchange ends with the window.
    m_receive.stop();
    QDialog::reject();
}

void receiveMetro::exitWindow()
{
    // Cleared before closing so that leaving by Exit or Cancel answers false; the reject called
    // next is the override that stops the exchange.
    m_received = false;
    reject();
}

common::RewriteSettings receiveMetro::rewriteSettings() const
{
    common::RewriteSettings s;
    // Must be the folder that start gives to the upload, or the later passes would look for the
    // file somewhere else.
    s.programFolder = m_outputFolder;
    // Read at each call, so a changed trim choice applies to the next pass over the same upload
    // without receiving it again.
    s.upcTrim = Combo1->currentIndex();
    s.detValidation = m_detValidation;
    s.marker = m_session.settings.handheldCustomerCheck;
    s.userNumber = m_session.settings.signedOnUserNumber;
    return s;
}

// While "View Input Errors" is checked, each pass over the upload names the lines it skips.
void receiveMetro::showSkippedLines(const common::RewriteSettings& s)
{
    if (!mnuVIE->isChecked()) return;
    for (const common::UploadLine& line : common::readUploadFile(s))
        if (!line.valid)
            m_session.interaction().message(line.text, QStringLiteral("Invalid Detail Line - Skipped"));
}

void receiveMetro::start()
{
    trapErrors(m_session.interaction(), [this] {
        common::MetrologicReceive::Setup setup;
        setup.programFolder = m_outputFolder;
        setup.dataFolder = m_session.settings.dataFolder;
        setup.link = linkSettingsOf(m_screen);
        // A refused start moves the focus to the baud rate only when the port number is from 1 to
        // 16. With port 17, or a number of 0, the focus stays where it was.
        if (m_receive.start(setup) == common::MetrologicReceive::Start::Refused &&
            common::comPortNumber(setup.link.portText) >= 1 &&
            common::comPortNumber(setup.link.portText) <= 16)
            cboBaudRate->setFocus();
    });
}

// Runs when m_receive reports the upload complete. Start and Cancel are disabled first, and only
// the MAINUPCCONFIRM branch turns them on again here.
void receiveMetro::uploadComplete()
{
    cmdStart->setEnabled(false);
    cmdCancel->setEnabled(false);
    if (m_fromWhere == QLatin1String("MAINUPC")) {
        upcRun([this] {
            const auto s = rewriteSettings();
            showSkippedLines(s);
            // First pass, with false as the last argument and no UPC kind. processData repeats the
            // call with true once the user has picked a kind and confirmed.
            const items::UpcRunResult r =
                items::processUPC(m_session.mainDb(), {common::readUploadFile(s), s.upcTrim}, false);
            appendStatusText(m_screen, r.text);
        });
        // Stands outside the body given to upcRun, as the frame is what leads on to processData.
        showProcessFrame(m_screen, true);
    } else if (m_fromWhere == QLatin1String("MAINUPCCONFIRM")) {
        upcRun([this] {
            const auto s = rewriteSettings();
            showSkippedLines(s);
            const items::UpcRunResult r =
                items::confirmUPC(m_session.mainDb(), common::readUploadFile(s), s.upcTrim);
            appendStatusText(m_screen, r.text);
        });
        // This mode ends with the listing, so it can be printed or another upload started from the
        // same window.
        Command2->setEnabled(true);
        cmdStart->setEnabled(true);
        cmdCancel->setEnabled(true);
    } else {
        // Any mode other than the two UPC ones comes here, and processData checks it again before
        // doing anything.
        showProcessFrame(m_screen, false);
    }
}

// The UPC runs tell a failure with its own text, titled with its number alone.
void receiveMetro::upcRun(const std::function<void()>& body)
{
    trapErrors(m_session.interaction(), body, [this](const Error& e) {
        m_session.interaction().message(e.description(), QString::number(e.number()));
    });
}

// Finishes the upload in one of two ways: a UPC update leaves the window open with its report,
// while a file mode closes the window once the file is written.
void receiveMetro::processData()
{
    Interaction& ui = m_session.interaction();
    if (m_fromWhere == QLatin1String("MAINUPC")) {
        // Primary is the fallback when neither Case nor Pack is checked, so Option1 itself is not
        // tested.
        const items::UpcKind kind = Option2->isChecked()   ? items::UpcKind::Case
                                    : Option3->isChecked() ? items::UpcKind::Pack
                                                           : items::UpcKind::Primary;
        // Any answer but OK returns before the status text or the database is touched.
        if (ui.message(items::upcUpdateQuestion(kind), QStringLiteral("UPC Update"), Buttons::OkCancel) !=
            Answer::Ok)
            return;
        setStatusText(m_screen, QStringLiteral("Updating UPC Numbers ... \r\n\r\n"));
        upcRun([this, kind] {
            const auto s = rewriteSettings();
            showSkippedLines(s);
            const items::UpcRunResult r =
                items::processUPC(m_session.mainDb(), {common::readUploadFile(s), s.upcTrim, kind}, true);
            appendStatusText(m_screen, r.text);
        });
        // The window stays open to show the result, and m_received stays false because no file was
        // written for an opener.
        cmdStart->setEnabled(false);
        return;
    }
    if (!isFileMode(m_fromWhere)) return;
    trapErrors(ui, [this, &ui] {
        const auto s = rewriteSettings();
        showSkippedLines(s);
        const common::ProcessDataResult r =
            common::processData(m_session.mainDb(), m_fromWhere, Text1->text(), s);
        // The processing can answer that it needs a number instead of finishing. The window then
        // stays open with m_received still false, and the user can fill Text1 and press the button
        // again, which repeats the whole pass.
        if (const auto* needed = std::get_if<common::NumberNeeded>(&r)) {
            askForNumber(ui, m_screen, *needed);
            return;
        }
        // Set only after processData returned without an error or a request. accept does not pass
        // through reject, so the exchange is stopped explicitly before closing.
        m_received = true;
        m_receive.stop();
        accept();
    });
}

// Fills Text1 from a customer look-up for ORDERS or a vendor look-up for PO; other modes have
// none. It does nothing without a registry or when the look-up isn't registered, and a look-up
// left without a choice keeps the number already typed.
void receiveMetro::lookup()
{
    if (!m_registry) return;
    std::optional<std::int32_t> chosen;
    if (m_fromWhere == QLatin1String("ORDERS")) {
        if (const auto d =
                m_registry->dialog<common::CustomerNumberLookup, std::int32_t>(QStringLiteral("IT_Clookup")))
            chosen = d(this, m_session, {QStringLiteral("METRO")});
    } else if (m_fromWhere == QLatin1String("PO")) {
        if (const auto d =
                m_registry->dialog<common::VendorNumberLookup, std::int32_t>(QStringLiteral("IT_Vlookup")))
            chosen = d(this, m_session, {QStringLiteral("METRO")});
    }
    if (chosen) Text1->setText(QString::number(*chosen));
}

void receiveMetro::print()
{
    const QString wanted = m_session.settings.defaultPrinterName;
    QString device;
    // A failure to list the printers is swallowed on purpose: device just stays empty, as it does
    // when the default printer isn't in the list, and printing goes ahead with that.
    try {
        if (m_session.printers().deviceNames().contains(wanted)) device = wanted;
    } catch (const Error&) {
    }
    common::printOrTell(
        m_session, common::textDocument(windowTitle(), statusText(m_screen), QStringLiteral("Arial"), 10),
        device);
}

// Builds the file again from the upload already on disk, using the current settings. It neither
// sets m_received nor closes the window, so the opener is not told of a new file.
void receiveMetro::rewrite()
{
    trapErrors(m_session.interaction(), [this] {
        const auto s = rewriteSettings();
        showSkippedLines(s);
        common::rewriteInvFile(s);
        // Shown only if the rewrite did not throw, as an error leaves the body before this line.
        m_session.interaction().message(QStringLiteral("done"), QString());
    });
}

} // namespace kx::purchasing
