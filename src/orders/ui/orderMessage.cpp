/*
 * Lets the user edit an order's message or fill it with a carrier's name. ask() runs the dialog
 * and returns m_result, which only the OK button sets. Typed text and a chosen carrier share the
 * one box, so whichever came last is what OK stores.
 */
#include "orders/ui/orderMessage.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::orders
{

orderMessage::orderMessage(const OrderMessageInput& input, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("orderMessage"));
    setWindowTitle(QStringLiteral("Order Message or Customer PO"));
    auto* text =
        new QLabel(QStringLiteral("Enter a message or Customer PO that you want to appear on the picklist "
                                  "and/or invoice (50 character maximum)."),
                   this);
    text->setWordWrap(true);
    // An empty message shows as one blank, as the box always has.
    Text1 =
        named(new QLineEdit(input.message.isEmpty() ? QStringLiteral(" ") : input.message, this), "Text1");
    // Also cuts text that is already in the box: a stored message of 60 characters is shown, and
    // saved by OK, as its first 50. A long carrier name is cut the same way.
    Text1->setMaxLength(50);
    Text1->installEventFilter(this);
    Combo1 = named(new QComboBox(this), "Combo1");
    // The prompt takes index 0, so the carriers start at 1; carrierChosen() relies on this.
    Combo1->addItem(QStringLiteral("Select a Carrier"));
    Combo1->addItems(input.carriers);
    Combo1->setCurrentIndex(0);
    Combo1->setEnabled(!input.carriers.isEmpty());
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    Command2->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Set Carrier:"), Combo1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(Text1);
    layout->addLayout(form);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    setMinimumWidth(420);
    // activated fires only when the user picks an entry, so setting the index from code does not
    // wipe the message.
    connect(Combo1, &QComboBox::activated, this, &orderMessage::carrierChosen);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Trimming turns the single blank of an empty message back into an empty string. That is
        // still a value, which tells "store an empty message" apart from Cancel.
        m_result = Text1->text().trimmed();
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &orderMessage::reject);
}

void orderMessage::carrierChosen(int index)
{
    // A carrier replaces whatever was typed; the first entry empties the box.
    Text1->setText(index == 0 ? QString() : Combo1->itemText(index).trimmed());
}

bool orderMessage::eventFilter(QObject* watched, QEvent* event)
{
    // Selected through a zero timer, after the box has processed the focus event itself, so that
    // typing replaces the old message.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> orderMessage::ask(Interaction& ui, const OrderMessageInput& input)
{
    orderMessage dialog(input);
    ui.exec(dialog);
    // This result() hides the integer one of QDialog and returns the message. It is copied out
    // before the dialog is destroyed.
    return dialog.result();
}

} // namespace kx::orders
