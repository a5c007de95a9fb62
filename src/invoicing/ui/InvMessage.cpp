/*
 * Shows one line of invoice message text for editing and closes as accepted on its button.
 */
#include "invoicing/ui/InvMessage.h"

#include "common/ui/dialog_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::invoicing
{

InvMessage::InvMessage(const QString& message, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InvMessage"));
    setWindowTitle(QStringLiteral("Invoice Message"));
    auto* text = new QLabel(QStringLiteral("Enter a message that you want to appear on this invoice."), this);
    Text1 = named(new QLineEdit(message, this), "Text1");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(Text1);
    layout->addLayout(common::buttonRow({Command1}));
    // Accepting copies the text nowhere; it stays in Text1, so a caller that wants it must read
    // the box before the dialog is destroyed.
    connect(Command1, &QPushButton::clicked, this, &InvMessage::accept);
}

} // namespace kx::invoicing
