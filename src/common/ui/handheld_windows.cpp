/*
 * Provides the windows that receive order files from handheld devices, show what was found in them
 * and load a program into a wand. The two receiving windows, one on a serial port and one on a
 * HandheldFileReceiver, record an outcome that their static receive function returns after the
 * modal run. WandOrderInput shows the warnings and returns the user's choice in the same way.
 * WandLoad reads a program file and gives it to its loader, whose signals then drive the labels.
 * The windows that transfer data stop the transfer in their destructors, so it does not depend on
 * how they were closed.
 */
#include "common/ui/handheld_windows.h"

#include "common/handheld/handheld_files.h"
#include "common/summaries.h"
#include "common/ui/comportTest.h"
#include "common/ui/dialog_support.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

namespace
{

// The wand upload and the Cancel button of WandOrderInput both take the path from here, so with
// the same `fromWhere` the file deleted is the one that was received.
QString orderFilePath(Session& session, const QString& fromWhere)
{
    return handheldFilePath(session.programFolder(), handheldOrderFileName(fromWhere));
}

QString portText(int port)
{
    return QStringLiteral("Using ComPort: %1").arg(port);
}

} // namespace

// ---- frmWandReceive

frmWandReceive::frmWandReceive(Session& session, const WandReceiveInput& input,
                               std::unique_ptr<serial::Port> port, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input), m_port(std::move(port)),
      m_upload(*m_port, orderFilePath(session, input.fromWhere), session.programFolder())
{
    setObjectName(QStringLiteral("frmWandReceive"));
    setWindowTitle(input.caption);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    mnuW = named(bar->addMenu(QStringLiteral("Options"))->addAction(QStringLiteral("Process Wand File")),
                 "mnuW");
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* frame = new QVBoxLayout(Frame1);
    Label1 = named(new QLabel(QStringLiteral("Waiting for wand input ..."), Frame1), "Label1");
    Label2 = named(new QLabel(Frame1), "Label2");
    frame->addWidget(Label1);
    frame->addWidget(Label2);
    Label1->hide();
    Label2->hide();
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command2}));

    // Cancel, the menu entry and a completed upload all leave through finish; they differ only in
    // the result they pass.
    connect(Command2, &QPushButton::clicked, this, [this] { finish(WandReceiveResult::Cancelled); });
    connect(mnuW, &QAction::triggered, this, [this] { finish(WandReceiveResult::ProcessPresentFile); });
    connect(&m_upload, &EtxUpload::complete, this, [this] {
        Label1->hide();
        finish(WandReceiveResult::Received);
    });
}

frmWandReceive::~frmWandReceive()
{
    // Escape and the title bar close the window without finish, so the upload is stopped here as
    // well. After finish this is a second call, which stop has to bear.
    m_upload.stop();
}

void frmWandReceive::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown again after being hidden; the flag keeps a second listen from
    // starting. It is set before the attempt, so a listen that failed is not repeated on a later
    // show either.
    if (m_listening) return;
    m_listening = true;
    Label1->show();
    Label2->setText(portText(m_input.port));
    Label2->show();
    trapErrors(m_session.interaction(), [this] { m_upload.listen(m_input.port); });
}

// Stops the upload and records the outcome before done ends the modal run, because receive reads
// the outcome as soon as exec returns. Processing the file already present counts as accepted,
// like a received one.
void frmWandReceive::finish(WandReceiveResult result)
{
    m_upload.stop();
    m_outcome = result;
    done(result == WandReceiveResult::Cancelled ? Rejected : Accepted);
}

WandReceiveResult frmWandReceive::receive(Session& session, QWidget* parent, const WandReceiveInput& input,
                                          std::unique_ptr<serial::Port> port)
{
    frmWandReceive window(session, input, std::move(port), parent);
    session.interaction().exec(window);
    return window.outcome();
}

// ---- frmDolphinReceive

QProgressBar* transferProgressBar(QWidget* parent, DolphinTransfer& transfer)
{
    // The bar appears with the first progress signal and goes again on finished, so it takes no
    // room outside a transfer. It is the context of both connections, which end when it is
    // destroyed.
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setFormat(QStringLiteral("%v of %m bytes"));
    bar->setMinimumWidth(280);
    bar->hide();
    QObject::connect(&transfer, &DolphinTransfer::progress, bar, [bar](qint64 received, qint64 length) {
        // Without an announced length the bar only shows that data arrive.
        bar->setRange(0, int(qMin<qint64>(length, zmodem::kMaxFileSize)));
        // A length of 0 gives the range 0 to 0, which Qt draws as a busy bar, so no value is set
        // then. Otherwise the value stops at the announced length: 1200 bytes received of 1000
        // show as 1000.
        if (length > 0) bar->setValue(int(qMin(received, length)));
        bar->show();
    });
    QObject::connect(&transfer, &DolphinTransfer::finished, bar, &QWidget::hide);
    return bar;
}

frmDolphinReceive::frmDolphinReceive(Session& session, int port,
                                     std::unique_ptr<HandheldFileReceiver> receiver, QWidget* parent)
    : QDialog(parent), m_session(session), m_receiver(std::move(receiver)), m_transfer(*m_receiver)
{
    setObjectName(QStringLiteral("frmDolphinReceive"));
    setWindowTitle(QStringLiteral("Receive Inventory From Dolphin"));
    Frame1 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame1");
    Label1 = named(new QLabel(Frame1), "Label1");
    ProgressBar1 = transferProgressBar(Frame1, m_transfer);
    auto* status = new QVBoxLayout(Frame1);
    status->addWidget(Label1);
    status->addWidget(ProgressBar1);
    Command1 = named(new QPushButton(QStringLiteral("Receive Data From Dolphin"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command1, Command2}));

    connect(&m_transfer, &DolphinTransfer::status, Label1, &QLabel::setText);
    connect(&m_transfer, &DolphinTransfer::finished, this, [this](bool received) {
        if (!received) return; // the failure stays shown; nothing is processed
        // Set ahead of accept, which emits the dialog's own finished signal: the handler below
        // then cancels the transfer and closes the port before receive returns this outcome.
        m_outcome = WandReceiveResult::Received;
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions that leave a slot, so the start runs inside trapErrors.
        trapErrors(m_session.interaction(), [this] {
            m_transfer.start(
                handheldFilePath(m_session.programFolder(), QString::fromUtf16(kHandheldOrderFile)));
        });
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // However the window closes, a receive still running stops and the port closes.
    connect(this, &QDialog::finished, this, [this] {
        m_transfer.cancel();
        m_receiver->close();
    });
    // The port is opened last, when the controls and connections are in place to show its status.
    // The transfer itself waits for the "Receive Data From Dolphin" button.
    trapErrors(session.interaction(), [this, port] { m_receiver->open(port); });
}

frmDolphinReceive::~frmDolphinReceive()
{
    // After a normal close this repeats what the finished handler did; it also serves a window
    // destroyed without having been closed. An Error leaving a destructor would end the program,
    // so one from close is dropped.
    m_transfer.cancel();
    try {
        m_receiver->close();
    } catch (const Error&) {
    }
}

WandReceiveResult frmDolphinReceive::receive(Session& session, QWidget* parent, int port,
                                             std::unique_ptr<HandheldFileReceiver> receiver)
{
    frmDolphinReceive window(session, port, std::move(receiver), parent);
    session.interaction().exec(window);
    return window.outcome();
}

// ---- WandOrderInput

namespace
{
struct WandOrderCaptions {
    const char* caption;
    const char* create; // nullptr: hidden
    const char* cancel;
};
// Gives the wording for each use. A null `create` is also the sign that hides the button, as for
// the order confirmation, which offers only printing and leaving.
WandOrderCaptions captionsFor(WandOrderUse use)
{
    switch (use) {
    case WandOrderUse::Orders:
        return {"Receive Orders from Wand", "Create &Orders", "&Cancel"};
    case WandOrderUse::OrderConfirmation:
        return {"ORDER CONFIRMATION FROM WAND", nullptr, "Exit"};
    case WandOrderUse::CreatePo:
        return {"Create PO From Wand", "Create PO", "&Cancel"};
    case WandOrderUse::ReceivePo:
        return {"Verify/Receive PO From Wand", "Receive to PO", "&Cancel"};
    }
    // Serves a value that matches no case: empty captions and no create button.
    return {"", nullptr, ""};
}
} // namespace

WandOrderInput::WandOrderInput(Session& session, const WandOrderSetup& setup, QWidget* parent)
    : QDialog(parent), m_session(session), m_use(setup.use)
{
    const WandOrderCaptions c = captionsFor(setup.use);
    setObjectName(QStringLiteral("WandOrderInput"));
    setWindowTitle(QString::fromLatin1(c.caption));
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setMinimumSize(480, 260);
    Text1->setPlainText(QString(setup.warnings).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Frame1 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame1");
    Label1 = named(new QLabel(setup.status, Frame1), "Label1");
    (new QVBoxLayout(Frame1))->addWidget(Label1);
    Command4 = named(new QPushButton(QStringLiteral("&Print Warnings"), this), "Command4");
    Command2 =
        named(new QPushButton(QString::fromLatin1(c.create ? c.create : "Create &Orders"), this), "Command2");
    Command1 = named(new QPushButton(QString::fromLatin1(c.cancel), this), "Command1");
    // The use decides whether the button is there, the setup whether it can be pressed: with
    // canProcess false, "Create PO" is shown but greyed.
    Command2->setVisible(c.create != nullptr);
    Command2->setEnabled(setup.canProcess);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({Command4, Command2, Command1}));

    connect(Command4, &QPushButton::clicked, this,
            [this] { printOrTell(m_session, textDocument(windowTitle(), Text1->toPlainText())); });
    // Creating only records the answer. The order file stays where it is, and the work is left to
    // the caller of ask.
    connect(Command2, &QPushButton::clicked, this, [this] {
        m_answer = WandOrderAnswer::Create;
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // The button removes the order file before it closes the window, also where it reads
        // "Exit". Escape and the title bar go straight to reject, so the file stays and `m_answer`
        // keeps its starting value.
        files::removeRegularFile(orderFilePath(m_session, fromWhere()), m_session.programFolder());
        m_answer = WandOrderAnswer::Cancelled;
        reject();
    });
}

// The value picks the file name in orderFilePath, so it has to agree with the `fromWhere` the file
// was received under. CreatePo and ReceivePo share one value, the other uses share another.
QString WandOrderInput::fromWhere() const
{
    return m_use == WandOrderUse::CreatePo || m_use == WandOrderUse::ReceivePo ? QStringLiteral("PO")
                                                                               : QString();
}

WandOrderAnswer WandOrderInput::ask(Session& session, QWidget* parent, const WandOrderSetup& setup)
{
    WandOrderInput dialog(session, setup, parent);
    session.interaction().exec(dialog);
    return dialog.answer();
}

// ---- WandLoad

WandLoad::WandLoad(Session& session, std::unique_ptr<serial::Port> port, QWidget* parent)
    : QDialog(parent), m_session(session), m_port(std::move(port)), m_loader(*m_port)
{
    setObjectName(QStringLiteral("WandLoad"));
    setWindowTitle(QStringLiteral("Load Program into Wand"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Procedure for loading Microwand IIIE only"), this));
    Label2 = named(new QLabel(QStringLiteral("Select program then click 'Load'"), this), "Label2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({QStringLiteral("Order Entry"), QStringLiteral("Inventory Count")});
    Combo1->setCurrentIndex(0);
    Label3 = named(new QLabel(this), "Label3");
    Label1_0 = named(new QLabel(QStringLiteral("Waiting for wand connection ..."), this), "Label1_0");
    Label1_1 = named(new QLabel(this), "Label1_1");
    Label1_2 = named(new QLabel(QStringLiteral("Program Installed"), this), "Label1_2");
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Text1->setEnabled(false);
    Command1 = named(new QPushButton(QStringLiteral("Load program to wand"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label2, Combo1, Label3, Label1_0, Label1_1, Label1_2, Text1})
        layout->addWidget(w);
    layout->addLayout(buttonRow({Command1, Command2}));
    // Hidden widgets take no room in the layout. Label3 appears when a load starts, Label1_1 while
    // the program is being transferred.
    for (QLabel* l : {Label3, Label1_0, Label1_1, Label1_2})
        l->hide();

    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { start(); }); });
    // The openers read no result from this window, so one handler serves the button both as
    // "Cancel" and, after installation, as "Exit".
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    // Each signal replaces the text in the box, so `all` has to carry everything that is to stay
    // visible.
    connect(&m_loader, &WandLoader::replied, this,
            [this](const QByteArray& all) { Text1->setPlainText(QString::fromLatin1(all)); });
    connect(&m_loader, &WandLoader::loading, this, [this] {
        Label1_1->show();
        Label2->setText(QStringLiteral("Loading program ..."));
    });
    connect(&m_loader, &WandLoader::progress, this, [this](qint64 read, qint64 length) {
        Label1_1->setText(QStringLiteral("Transferred %1 of %2Bytes").arg(read).arg(length));
    });
    // The program choice and the load button stay disabled from start on, so loading another
    // program takes a new window.
    connect(&m_loader, &WandLoader::installed, this, [this] {
        Label1_1->hide();
        Label2->setText(QStringLiteral("PROGRAM INSTALLED"));
        Command2->setText(QStringLiteral("Exit"));
    });
}

WandLoad::~WandLoad()
{
    // The window can be left in the middle of a load. This body runs before the members are
    // destroyed, so the loader is stopped while the port still exists.
    m_loader.stop();
}

// Finds and reads the whole program before it changes any control, so an Error about the file
// leaves the choice and the button ready for another try. Only then are they disabled and the
// loader started.
void WandLoad::start()
{
    const int position = Combo1->currentIndex();
    // The positions follow the order of addItems in the constructor: 0 is "Order Entry", 1 is
    // "Inventory Count". Any other index, such as -1 for no selection, keeps the `sendFileName`
    // already set.
    if (position == 0 || position == 1)
        sendFileName = wandProgramPath(m_session.mainDb(), m_session.settings.dataFolder, position);
    const QString path = files::resolvePath(sendFileName).value_or(sendFileName);
    // Through its folder held from the data folder, where the program lies: a sub-folder or a link
    // leading out of it, or a pipe, is not sent to the wand.
    std::optional<files::ReadFile> file;
    try {
        file = files::openToReadIfThere(path, m_session.settings.dataFolder);
    } catch (const Error& e) {
        // Thrown anew as a plain Error that carries the number and the description alone.
        throw Error(e.number(), e.description());
    }
    // An empty result, unlike the Error above, means that there is no such file. The message gives
    // the name as `sendFileName` holds it, not the resolved path.
    if (!file) throw Error(53, QStringLiteral("File not found: %1").arg(sendFileName));
    const QByteArray program = file->readAll();
    Combo1->setEnabled(false);
    Command1->setEnabled(false);
    Text1->clear();
    Label2->setText(QStringLiteral("Waiting for wand response ..."));
    const int port = m_session.settings.wandComPort;
    Label3->setText(QStringLiteral("File: %1  ComPort=%2").arg(sendFileName).arg(port));
    Label3->show();
    // Started last, so the labels are already set when the loader's signals begin to change them.
    m_loader.start(port, program);
}

// Each entry builds its window when it is called, with a port of its own, and runs it modally. The
// other windows need input and return a result, so they are opened through their static functions
// instead.
void registerHandheldWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuWandLoad"), [](QWidget* parent, Session& session) {
        WandLoad window(session, serial::systemPort(), parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("comportTest"), [](QWidget* parent, Session& session) {
        comportTest window(session, serial::systemPort(), parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::common
