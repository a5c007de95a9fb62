/*
 * Collects a choice of code and its new value typed twice, and stores nothing itself. Each list
 * entry carries its Secret as an integer, which chosen() turns back. ok() asks secretChangeRefusal
 * first; a refusal is shown and the window stays open, otherwise the pair goes into m_change and
 * the dialog is accepted.
 */
#include "admin/ui/InstallationCodes.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

InstallationCodes::InstallationCodes(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("InstallationCodes"));
    setWindowTitle(QStringLiteral("Installation Codes"));
    cboCode = named(new QComboBox(this), "cboCode");
    for (const Secret which : allSecrets)
        cboCode->addItem(secretCaption(which), static_cast<int>(which));
    txtCode = named(new QLineEdit(this), "txtCode");
    txtRepeat = named(new QLineEdit(this), "txtRepeat");
    for (QLineEdit* e : {txtCode, txtRepeat})
        e->setEchoMode(QLineEdit::Password);
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Code:"), cboCode);
    form->addRow(QStringLiteral("&New value:"), txtCode);
    form->addRow(QStringLiteral("&Again:"), txtRepeat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(common::buttonRow({cmdOK, cmdCancel}));

    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Secret InstallationCodes::chosen() const
{
    return static_cast<Secret>(cboCode->currentData().toInt());
}

void InstallationCodes::ok()
{
    const Secret which = chosen();
    if (const auto refusal = secretChangeRefusal(which, txtCode->text(), txtRepeat->text())) {
        m_ui.message(*refusal, windowTitle(), Buttons::Ok, Icon::Exclamation);
        // Both typed values are left in place, so the user can correct them and press OK again.
        txtCode->setFocus();
        return;
    }
    // Set before accept(), so change() is already filled when the window closes. After Cancel it
    // is still empty, which tells the opener that there is nothing to store.
    m_change = Change{which, txtCode->text()};
    accept();
}

} // namespace kx::admin
