/*
 * Shows one vendor's FTP settings in six boxes and hands back an edited copy without storing
 * anything. edit() runs the dialog and reads the boxes through settings() when it was accepted.
 * The OK handler checks the output subfolder first, so a refused folder keeps the dialog open.
 */
#include "vendors/ui/ftpVendor.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::vendors
{

ftpVendor::ftpVendor(Session& session, const VendorFtpSettings& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ftpVendor"));
    setWindowTitle(QStringLiteral("Vendor FTP settings"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Creates a box, names it and gives it a form row in one go, so the order of the calls below
    // is the order on screen.
    const auto add = [&](const char* name, const char* label, const QString& value) {
        auto* box = named(new QLineEdit(value, this), name);
        form->addRow(QString::fromLatin1(label), box);
        return box;
    };
    Text1 = add("Text1", "Host Name:", settings.host);
    Text2 = add("Text2", "User ID:", settings.user);
    Text3 = add("Text3", "Password:", settings.password);
    Text3->setEchoMode(QLineEdit::Password);
    Text4 = add("Text4", "Folder / Directory:", settings.directory);
    Text5 = add("Text5", "PO File Format::", settings.format);
    Text6 = add("Text6", "PO Output Subfolder:", settings.outputFolder);
    // The limit also cuts a longer text already in the box to its first 50 characters.
    Text6->setMaxLength(50);
    layout->addLayout(form);
    Label7 = named(new QLabel(QStringLiteral("Main Folder: ") + session.settings.dataFolder, this), "Label7");
    layout->addWidget(Label7);
    auto* buttons = new QDialogButtonBox(this);
    Command1 = named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "Command1");
    Command2 = named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "Command2");
    layout->addWidget(buttons);
    // The handler holds the session by reference, so the session must outlive the dialog. accept()
    // is reached only when outputFolderRefusal() gives no reason; a refusal returns to the box
    // with the typed text still in it.
    connect(Command1, &QPushButton::clicked, this, [this, &session] {
        trapErrors(session.interaction(), [this, &session] {
            // A folder that leads out of the data folder is refused here, where it is typed.
            if (const auto refusal = outputFolderRefusal(session.settings.dataFolder, Text6->text())) {
                session.interaction().message(*refusal, windowTitle(), Buttons::Ok, Icon::Exclamation);
                Text6->setFocus();
                return;
            }
            accept();
        });
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

VendorFtpSettings ftpVendor::settings() const
{
    // The values are matched by position, so this order must follow the fields of
    // VendorFtpSettings.
    return {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text(), Text6->text()};
}

std::optional<VendorFtpSettings> ftpVendor::edit(Session& session, const VendorFtpSettings& settings,
                                                 QWidget* parent)
{
    ftpVendor dialog(session, settings, parent);
    if (session.interaction().exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.settings();
}

} // namespace kx::vendors
