/*
 * Lets the user pick an .rmt confirmation file from the configured folder and checks it for one
 * customer before the window closes. The path is kept only after confirmFile accepts the file; a
 * refusal or an error leaves the window open for another try.
 */
#include "orderimport/ui/receiveCipher.h"

#include "common/ui/dialog_support.h"
#include "orderimport/order_confirmation.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/session.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orderimport
{

// Keeps the folder from the settings in m_folder, so the label, the file list and the path built
// later all refer to the same place. The files are listed once, here.
receiveCipher::receiveCipher(Session& session, std::int32_t confirmationCustomer, QWidget* parent)
    : QDialog(parent), m_session(session), m_customer(confirmationCustomer),
      m_folder(session.settings.cipherConfirmPath)
{
    setObjectName(QStringLiteral("receiveCipher"));
    setWindowTitle(QStringLiteral("Confirm Order From .RMT File"));
    auto* menu = new QMenuBar(this);
    QMenu* edit = menu->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* exit = edit->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    Label1 = common::named(new QLabel(QStringLiteral("INPUT PATH: ") + QStringLiteral(" ") + m_folder, this),
                           "Label1");
    File1 = common::named(new QListWidget(this), "File1");
    Command1 = common::named(new QPushButton(QStringLiteral("Confirm / Process Order"), this), "Command1");
    Command3 = common::named(new QPushButton(QStringLiteral("Cancel / Exit"), this), "Command3");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(Label1);
    layout->addWidget(File1);
    layout->addLayout(common::buttonRow({Command1, Command3}));
    // A folder that is not there gives an empty list: the window opens anyway.
    File1->addItems(files::regularFiles(m_folder, {QStringLiteral("*.rmt")}, m_folder));
    connect(Command1, &QPushButton::clicked, this, &receiveCipher::confirmProcess);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(exit, &QAction::triggered, this, &QDialog::reject);
}

// Checks the chosen file and closes the window if it passes.
void receiveCipher::confirmProcess()
{
    Interaction& ui = m_session.interaction();
    // Null when nothing is current, as with an empty list, so both cases end in the same message.
    QListWidgetItem* chosen = File1->currentItem();
    if (!chosen) {
        ui.message(QStringLiteral("Please select input file."), QStringLiteral("Order Confirmation File"),
                   Buttons::Ok);
        return;
    }
    // The list shows file names, so the folder is put in front again, with its separator, to get a
    // path that can be opened.
    const QString path = files::withSlash(m_folder) + chosen->text();
    try {
        // A file that is not accepted ends the attempt here without a message from this method;
        // the window stays open.
        if (confirmFile(m_session.mainDb(), ui, path, m_customer) != ConfirmationFileCheck::Accepted) return;
    } catch (const Error& e) {
        // A file removed or locked meanwhile: told, the window stays for another choice.
        ui.message(e.description(), QStringLiteral("Error %1").arg(e.number()), Buttons::Ok);
        return;
    }
    // Stored before accept() ends the dialog, so the path is in place when choose asks for it.
    m_accepted = path;
    accept();
}

// Runs the window modally and returns what cipherConfirmFile() holds afterwards. The exec code is
// ignored, as the stored path tells whether a file was accepted.
std::optional<QString> receiveCipher::choose(Session& session, QWidget* parent,
                                             std::int32_t confirmationCustomer)
{
    receiveCipher dialog(session, confirmationCustomer, parent);
    session.interaction().exec(dialog);
    return dialog.cipherConfirmFile();
}

} // namespace kx::orderimport
