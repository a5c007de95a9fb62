/*
 * Shows a customer's message in a small modal window with an OK button. showMessage() builds the
 * dialog on the stack, runs it through the given Interaction and returns nothing to the caller.
 */
#include "orders/ui/custOrderMessage.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orders
{

custOrderMessage::custOrderMessage(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("custOrderMessage"));
    setWindowTitle(QStringLiteral("Customer Message"));
    Text1 = named(new QPlainTextEdit(this), "Text1");
    // The carriage returns between the general and the customer's message are line breaks here.
    QString shown = text;
    // The pairs go first. If single carriage returns were replaced first, "A\r\nB" would turn into
    // "A\n\nB" and show an extra empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Text1->setPlainText(shown);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(common::buttonRow({Command1}));
    resize(440, 260);
    connect(Command1, &QPushButton::clicked, this, &custOrderMessage::accept);
}

void custOrderMessage::showMessage(Interaction& ui, const QString& text)
{
    custOrderMessage dialog(text);
    ui.exec(dialog);
}

} // namespace kx::orders
