/*
 * Lets the user edit the header lines and the two messages, then reads the widgets back into an
 * InvoiceTexts. While the dialog is open the widgets hold the only working copy: the constructor
 * fills them, texts() collects them, and ask() ties the two together around a modal run.
 */
#include "invoicing/ui/InvoiceInfo.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::invoicing
{

InvoiceInfo::InvoiceInfo(const InvoiceTexts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InvoiceInfo"));
    setWindowTitle(QStringLiteral("Invoice Header/Footer Information"));
    auto* frame = new QGroupBox(QStringLiteral("Invoice Header Lines"), this);
    auto* lines = new QVBoxLayout(frame);
    for (std::size_t i = 0; i < Header.size(); ++i) {
        Header[i] = named(new QLineEdit(texts.headerLines[i], frame), QStringLiteral("Header_%1").arg(i));
        // The limit is set after the text, and QLineEdit cuts text it already holds, so a stored
        // line of 60 characters opens with 50 and is returned that way even if nobody types.
        Header[i]->setMaxLength(50);
        lines->addWidget(Header[i]);
    }
    Text1 = named(new QPlainTextEdit(texts.headerMessage, this), "Text1");
    Text2 = named(new QPlainTextEdit(texts.footerMessage, this), "Text2");
    for (QPlainTextEdit* box : {Text1, Text2})
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(new QLabel(QStringLiteral("Header Message"), this));
    layout->addWidget(Text1);
    layout->addWidget(new QLabel(QStringLiteral("Footer Message"), this));
    layout->addWidget(Text2);
    layout->addLayout(common::buttonRow({Command1}));
    resize(480, 560);
    connect(Command1, &QPushButton::clicked, this, &InvoiceInfo::accept);
}

InvoiceTexts InvoiceInfo::texts() const
{
    InvoiceTexts t;
    t.headerMessage = Text1->toPlainText();
    t.footerMessage = Text2->toPlainText();
    for (std::size_t i = 0; i < Header.size(); ++i)
        t.headerLines[i] = Header[i]->text();
    return t;
}

InvoiceTexts InvoiceInfo::ask(Interaction& ui, const InvoiceTexts& texts, QWidget* parent)
{
    InvoiceInfo dialog(texts, parent);
    ui.exec(dialog);
    // The dialog is a local object that outlives exec, so its fields can still be read once the
    // window has closed.
    return dialog.texts();
}

} // namespace kx::invoicing
