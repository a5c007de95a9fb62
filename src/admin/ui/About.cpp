/*
 * Lays out a dialog of centred text lines above two buttons and holds no data of its own. The
 * version line gets its text from versionText() once the labels exist. OK closes the window
 * through accept, while Debug runs writeTabTest on the session's data folder and leaves the window
 * open.
 */
#include "admin/ui/About.h"

#include "admin/distributor_info.h"
#include "session/session.h"
#include "platform/ui/trap_errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::admin
{

namespace
{
// The parent owns the label, so nothing here deletes it; the object name lets findChild reach it.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

About::About(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About the Velmora Package"));
    auto* outer = new QVBoxLayout(this);
    Label1 = label(this, "Label1", QStringLiteral("Velmora Package for 32-bit Windows XP/Vista/7"));
    Label2 = label(this, "Label2", QStringLiteral("Version "));
    Label11 = label(this, "Label11", QStringLiteral("2015.02.10"));
    Label3 = label(this, "Label3", QStringLiteral("Kestrix Software"));
    Label4 = label(this, "Label4", QStringLiteral("Wholesale Distribution Systems"));
    Label5 = label(this, "Label5", QStringLiteral("400 Harbor Street, Suite 12"));
    Label6 = label(this, "Label6", QStringLiteral("Portland, ME 04101"));
    Label7 = label(this, "Label7", QStringLiteral("(207) 555-0142"));
    for (QLabel* l : {Label1, Label2, Label11, Label3, Label4, Label5, Label6, Label7})
        outer->addWidget(l);
    // setText replaces the whole caption rather than adding to "Version ", so versionText() must
    // bring any leading word itself.
    Label2->setText(versionText());

    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Debug"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    command1 = new QPushButton(QStringLiteral("&OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setDefault(true);
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(command1);
    outer->addLayout(buttons);

    connect(command1, &QPushButton::clicked, this, &QDialog::accept);
    // A data folder that cannot be written is told, so the test is not taken as passed.
    connect(Command2, &QPushButton::clicked, this, [this] {
        // The folder is read from the session at each click, so a later change to the setting is
        // followed; the session must therefore outlive the window.
        trapErrors(m_session.interaction(), [this] { writeTabTest(m_session.settings.dataFolder); });
    });
}

} // namespace kx::admin
