/*
 * Asks the user to confirm one PO line and its case count, and tells a deliberate cancel apart
 * from a mere close. Cancel and Esc both run the Cancel button's handler, which sets `cancelled`
 * before closing, so the caller has to read that flag and not just the dialog's result code.
 */
#include "purchasing/ui/frmPOQtyConfirm.h"

#include "platform/convert.h"
#include "platform/ui/named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

frmPOQtyConfirm::frmPOQtyConfirm(const QtyConfirmInput& input, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPOQtyConfirm"));
    setWindowTitle(QStringLiteral("Confirm PO Item"));
    Label3 = named(new QLabel(QString::number(input.item) + QStringLiteral(": ") + input.description, this),
                   "Label3");
    Frame3 = named(new QGroupBox(QStringLiteral("Confirm Case Count "), this), "Frame3");
    Label2 = named(new QLabel(value::numberText(input.pack), Frame3), "Label2");
    auto* count = new QHBoxLayout(Frame3);
    count->addWidget(new QLabel(QStringLiteral("Case Count:"), Frame3));
    count->addWidget(Label2);
    Frame1 = named(new QGroupBox(this), "Frame1");
    Command1 = named(new QPushButton(QStringLiteral("OK"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), Frame1), "Command2");
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout(Frame1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(Frame3);
    layout->addWidget(Frame1);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // The frame's close button also ends in reject(), but not through this handler, so `cancelled`
    // stays false there. The flag is set first so that it is in place when exec returns.
    connect(Command2, &QPushButton::clicked, this, [this] {
        cancelled = true;
        reject();
    });
}

void frmPOQtyConfirm::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Cancel button here; QDialog would only reject, and the receipt would go on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button keeps a single cancel path, so Esc sets the flag too.
        Command2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::purchasing
