/*
 * Displays request XML for approval and sets up the channel through which the accounting windows
 * send their requests. windowChannel() picks the processors and, if viewing is on, installs a
 * callback that opens the dialog and turns its result into send or hold.
 */
#include "accounting/ui/GL_XML_Display.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::accounting
{

GL_XML_Display::GL_XML_Display(const QString& requestXML, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GL_XML_Display"));
    setWindowTitle(QStringLiteral("Quickbooks GL Journal Entry Export - XML Display"));
    Text5 = named(new QPlainTextEdit, "Text5");
    Text5->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text5->setPlainText(requestXML);
    Command2 = named(new QPushButton(QStringLiteral("OK")), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Cancel")), "Command1");
    auto* top = new QVBoxLayout(this);
    top->addWidget(Text5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    top->addLayout(buttons);
    resize(640, 480);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    // The code is 2, apart from Qt's Rejected (0) and Accepted (1). Escape gives 0 and therefore
    // counts as letting the request go.
    connect(Command1, &QPushButton::clicked, this, [this] { done(CancelCode); });
}

QbChannel windowChannel(Session& session, QWidget* parent, qbxml::ProcessorFactory given,
                        QbChannelVariant variant, bool viewXml, ViewCancel cancel)
{
    Interaction& ui = session.interaction();
    if (!given) given = folderProcessors(qbBridgeSettings(session.mainDb(), session.settings.dataFolder));
    QbChannel channel(ui, std::move(given), variant);
    // The callback keeps the parent pointer and a reference to ui, so both must outlive the
    // channel.
    if (viewXml)
        channel.setView([parent, &ui, cancel](const QString& requestXML) {
            GL_XML_Display view(requestXML, parent);
            // With Sends the result is true whatever button was pressed; with Holds, code 2 alone
            // gives false.
            return ui.exec(view) != GL_XML_Display::CancelCode || cancel == ViewCancel::Sends;
        });
    return channel;
}

} // namespace kx::accounting
