/*
 * Writes a PO to a file, in its vendor's layout or a generic one, and can upload the vendor layout
 * file by FTP. The constructor builds the window and then runs load, which reads the vendor and
 * decides whether uploading is possible. Command4_Click creates the file, asks, and starts
 * PoFtpSend, which reports back through signals: the log text to Text2, the end of the transfer to
 * finishUpload. m_ftpEnabled, m_localPath and m_currentFileName pass the outcome of createPOFile
 * on to the upload.
 */
#include "purchasing/ui/ftpFormSend.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "purchasing/po_ftp_send.h"
#include "vendors/vendor_record.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

namespace
{
const QString kVendorTitle = QStringLiteral("FTP Vendor PO");
// The transfer control's number for a command it cannot take.
constexpr int kBadUrl = 35752;
} // namespace

ftpFormSend::ftpFormSend(Session& session, const PoSendInput& input, std::unique_ptr<ftp::FtpClient> client,
                         QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input), m_client(std::move(client))
{
    setObjectName(QStringLiteral("ftpFormSend"));
    setWindowTitle(QStringLiteral("Purchase Order - FTP to Vendor"));
    if (!m_client) m_client = ftp::makeCurlClient(session.settings.ftpTimeoutSeconds);
    // m_send is built on the client, so the client must exist first and outlive it. The member
    // order in the class sees to that: m_send is declared after m_client and so destroyed before
    // it.
    m_send = std::make_unique<PoFtpSend>(*m_client);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    mnuVM = named(tools->addAction(QStringLiteral("Verbose Mode")), "mnuVM");
    mnuVM->setCheckable(true);

    auto* top = new QGroupBox(this);
    auto* form = new QFormLayout(top);
    Label5 = named(new QLabel(input.vendorCaption, top), "Label5");
    form->addRow(Label5);
    Combo1 = named(new QComboBox(top), "Combo1");
    form->addRow(QStringLiteral("PO File Type:"), Combo1);
    Text3 = named(new QLineEdit(top), "Text3");
    form->addRow(QStringLiteral("Requested Delivery Date:"), Text3);
    layout->addWidget(top);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* logLayout = new QVBoxLayout(Frame1);
    Text2 = named(new QPlainTextEdit(Frame1), "Text2");
    Text2->setReadOnly(true);
    logLayout->addWidget(Text2);
    layout->addWidget(Frame1);
    Frame1->hide();
    auto* buttons = new QHBoxLayout;
    Command4 = named(new QPushButton(QStringLiteral("Send"), this), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    // Creating the file can throw, and an exception must not pass from a slot into Qt's event
    // loop, so the handler runs inside trapErrors.
    connect(Command4, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { Command4_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, &ftpFormSend::reject);
    connect(mnuVM, &QAction::toggled, m_send.get(), &PoFtpSend::setVerbose);
    connect(m_send.get(), &PoFtpSend::logChanged, Text2, &QPlainTextEdit::setPlainText);
    connect(m_send.get(), &PoFtpSend::finished, this, &ftpFormSend::finishUpload);
    // Runs last because load changes widgets created above, such as the Send button's caption and
    // the combo box entries.
    trapErrors(session.interaction(), [this] { load(); });
}

// Defined here and not in the header, where PoFtpSend is only declared: unique_ptr needs the
// complete type to delete it.
ftpFormSend::~ftpFormSend() = default;

// Decides between three cases: no vendor, so nothing can be sent; a vendor without an FTP host, so
// files are only created; and a vendor with a host, where the login and remote folder are read
// too.
void ftpFormSend::load()
{
    Interaction& ui = m_session.interaction();
    const QDate today = QDate::currentDate();
    m_vendor = poFileVendor(m_session.mainDb(), m_input.vendor);
    QString host, user, password;
    if (!m_vendor) {
        ui.message(QStringLiteral("Vendor not found"), kVendorTitle);
        // Both file methods dereference m_vendor, so the button that leads to them is switched off
        // when there is no vendor.
        Command4->setEnabled(false);
        Combo1->hide();
        m_ftpEnabled = false;
    } else {
        m_poFormat = m_vendor->format;
        const auto row = vendors::loadVendor(m_session, m_input.vendor);
        host = row ? value::toText(row->value(QStringLiteral("FTP_Host"))).trimmed() : QString();
        if (host.isEmpty()) {
            ui.message(QStringLiteral("No FTP Vendor Settings Were Found - Create File Only"), kVendorTitle);
            Command4->setText(QStringLiteral("Create File"));
            setWindowTitle(QStringLiteral("Purchase Order - Create File Only"));
            m_ftpEnabled = false;
        } else {
            // A host that is not empty can only have come from a row, so row needs no further
            // check here.
            user = value::toText(row->value(QStringLiteral("FTP_User"))).trimmed();
            password = value::toText(row->value(QStringLiteral("FTP_Password"))).trimmed();
            // The folder is given a leading slash: "orders/in" becomes "/orders/in", and a blank
            // directory becomes "/".
            m_ftpRemoteFolder =
                QLatin1Char('/') + value::toText(row->value(QStringLiteral("FTP_Directory"))).trimmed();
        }
    }
    // For formats 3 and 4 the date box is hidden but still filled with today, because
    // Command4_Click insists on a date for the vendor layout. Other formats offer today as a
    // default that can be changed, while format 0 leaves the box blank for the user to fill.
    if (m_poFormat == 3 || m_poFormat == 4) {
        Text3->setText(value::formatDate(today, QStringLiteral("mm/dd/yyyy")));
        Text3->hide();
    } else if (m_poFormat != 0) {
        Text3->setText(value::formatDate(today, QStringLiteral("mm/dd/yyyy")));
    }
    // The order of the entries counts: Command4_Click takes index 0 as the vendor layout and any
    // other as the generic file.
    Combo1->addItem(QStringLiteral("Vendor PO Format ") + QString::number(m_poFormat));
    Combo1->addItem(QStringLiteral("Kestrix Generic Format"));
    Combo1->setCurrentIndex(0);
    m_client->setUrl(host);
    m_client->setUserName(user);
    m_client->setPassword(password);
}

void ftpFormSend::Command4_Click()
{
    Interaction& ui = m_session.interaction();
    // The generic file needs no delivery date and is never uploaded, so this branch leaves before
    // both.
    if (Combo1->currentIndex() != 0) {
        createPOFileKX();
        return;
    }
    const auto requested = value::toDate(Text3->text());
    if (!requested) {
        ui.message(QStringLiteral("Please Enter 'Requested Delivery Date'"), QStringLiteral("Delivery Date"));
        Text3->setFocus();
        return;
    }
    // True from createPOFile means only that the file was written. The user may have declined the
    // upload there, which clears m_ftpEnabled, so the flag is read after the call.
    if (!createPOFile(*requested) || !m_ftpEnabled) return;
    if (ui.message(
            QStringLiteral("You are about to FTP the current PO to your host's server. OK to proceed ?"),
            QStringLiteral("Upload File"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    // The upload ends later, in finishUpload, so the date it was started with is kept rather than
    // read again from a box the user can still edit.
    m_requested = *requested;
    Frame1->show();
    // Keeps a second click from starting another upload while this one runs.
    Command4->setEnabled(false);
    m_send->setVerbose(mnuVM->isChecked());
    if (!m_send->start(m_ftpRemoteFolder, m_localPath, m_currentFileName))
        ui.message(m_client->refusal() + QStringLiteral("\r\n\r\n") + ftp::shownUrl(m_client->url()),
                   QStringLiteral("Error: ") + QString::number(kBadUrl));
}

// Writes the vendor layout file; false when it was refused or could not be written.
bool ftpFormSend::createPOFile(const QDate& requested)
{
    Interaction& ui = m_session.interaction();
    const Settings& s = m_session.settings;
    const QString folder = poOutputFolder(s.dataFolder, m_vendor->outputFolder);
    const PoFileText file = vendorPoFile(m_session.mainDb(), *m_vendor, m_input.order,
                                         poFileLines(m_session.mainDb(), m_input.order), s.distributorName,
                                         requested, QDate::currentDate());
    // Name and path are kept in members because Command4_Click hands them to the upload after this
    // method has returned.
    m_currentFileName = file.name;
    m_localPath = folder + file.name;
    Text2->setPlainText(QStringLiteral("Creating file ") + m_localPath + QStringLiteral("\r\n") +
                        file.cuts.join(QStringLiteral("\r\n")));
    // Checked before writing, so a refused file never reaches the output folder.
    if (!file.refused.isEmpty()) {
        ui.message(refusedPoFileText(file), QStringLiteral("PO File Create"), Buttons::Ok, Icon::Critical);
        return false;
    }
    writePoFile(folder, file, s.dataFolder);
    if (m_ftpEnabled) {
        if (ui.message(QStringLiteral("File: ") + m_localPath +
                           QStringLiteral(" was created. OK to upload via FTP ?"),
                       QStringLiteral("PO File Create/Send"), Buttons::YesNo, Icon::Question) != Answer::Yes)
            m_ftpEnabled = false;
    } else {
        ui.message(QStringLiteral("File: ") + m_localPath + QStringLiteral(" was created."),
                   QStringLiteral("PO File Create"));
    }
    return true;
}

// Leaves m_localPath and m_currentFileName alone, as they belong to the vendor layout file. Values
// cut to fit their columns are listed in the closing message, since the log frame is not shown on
// this path.
void ftpFormSend::createPOFileKX()
{
    const Settings& s = m_session.settings;
    const QString folder = poOutputFolder(s.dataFolder, m_vendor->outputFolder);
    const PoFileText file = genericPoFile(m_session.mainDb(), *m_vendor, m_input.order,
                                          poFileLines(m_session.mainDb(), m_input.order), s.distributorName,
                                          QDate::currentDate());
    const QString path = writePoFile(folder, file, s.dataFolder);
    QString text = QStringLiteral("Created PO File: ") + path;
    if (!file.cuts.isEmpty())
        text += QStringLiteral("\r\n\r\nCut to their columns:\r\n") + file.cuts.join(QStringLiteral("\r\n"));
    m_session.interaction().message(text, QStringLiteral("PO Export"));
}

// Only a completed upload sets m_uploaded; after a failed or cancelled one, send returns no date
// and the caller does not take the order as sent.
void ftpFormSend::finishUpload(bool uploaded)
{
    if (uploaded) m_uploaded = m_requested;
}

void ftpFormSend::reject()
{
    // Exit, Esc and the frame's close button all end up here, so each of them stops a running
    // transfer before the window closes.
    m_send->cancel();
    QDialog::reject();
}

std::optional<QDate> ftpFormSend::send(Session& session, const PoSendInput& input, QWidget* parent,
                                       std::unique_ptr<ftp::FtpClient> client)
{
    ftpFormSend window(session, input, std::move(client), parent);
    session.interaction().exec(window);
    // The dialog's result code is ignored, because the window has no accepting way out. The date
    // is copied into the return value before the local window is destroyed.
    return window.uploaded();
}

} // namespace kx::purchasing
