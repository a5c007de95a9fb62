/*
 * Receives a purchase order item by item: enter a number, check the item shown, type a quantity,
 * receive it, and start over. Enter in Text1 clicks Command3, whose handler looks the item up,
 * then finds its line in the order and keeps that line in m_line. Command2 writes the quantity
 * against m_line, and Command1_Click returns the screen to its starting state. The lookups and the
 * update themselves are done by the functions of upc_verify.
 */
#include "purchasing/ui/upcVerifyOrders.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

namespace
{
QString amount(double v)
{
    return value::formatNumber(v, QStringLiteral("###.00"));
}
} // namespace

upcVerifyOrders::upcVerifyOrders(Session& session, long po, QWidget* parent)
    : QDialog(parent), m_session(session), m_po(po)
{
    setObjectName(QStringLiteral("upcVerifyOrders"));
    setWindowTitle(QStringLiteral("Verify Items / ORDER ENTRY"));
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaxLength(15);
    // Lets eventFilter see Enter before the line edit and the dialog do.
    Text1->installEventFilter(this);
    Command3 = named(new QPushButton(QStringLiteral("&Manual Entry"), this), "Command3");
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("UPC Number:"), this));
    entry->addWidget(Text1);
    entry->addWidget(Command3);

    FrameItem = named(new QGroupBox(QStringLiteral("Item Information"), this), "FrameItem");
    auto* item = new QVBoxLayout(FrameItem);
    // Goes through the addresses of the label members, so each new label lands in its member; the
    // order of the list is the order on screen.
    for (QLabel** l :
         {&LabelItem, &LabelDescription, &LabelSize, &LabelPack, &LabelRetail, &LabelCost, &LabelSale}) {
        *l = new QLabel(FrameItem);
        item->addWidget(*l);
    }
    LabelItem->setObjectName(QStringLiteral("LabelItem"));
    LabelSale->setObjectName(QStringLiteral("LabelSale"));

    FrameReceipt = named(new QGroupBox(this), "FrameReceipt");
    auto* receipt = new QVBoxLayout(FrameReceipt);
    LabelOrdered = named(new QLabel(FrameReceipt), "LabelOrdered");
    LabelLine = named(new QLabel(FrameReceipt), "LabelLine");
    TextPack = named(new QLineEdit(FrameReceipt), "TextPack");
    // The user cannot change the pack here, but its text still goes to receiveUpcLine, which
    // writes it back to the order line.
    TextPack->setEnabled(false);
    Text3 = named(new QLineEdit(FrameReceipt), "Text3");
    Text3->setMaxLength(8);
    Text3->setAlignment(Qt::AlignRight);
    OptionReceived = named(new QRadioButton(QStringLiteral("Received"), FrameReceipt), "OptionReceived");
    OptionDamaged = named(new QRadioButton(QStringLiteral("Damaged"), FrameReceipt), "OptionDamaged");
    OptionShort = named(new QRadioButton(QStringLiteral("Short"), FrameReceipt), "OptionShort");
    Command2 = named(new QPushButton(QStringLiteral("&Receive"), FrameReceipt), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Reset"), FrameReceipt), "Command1");
    receipt->addWidget(LabelOrdered);
    receipt->addWidget(LabelLine);
    receipt->addWidget(TextPack);
    receipt->addWidget(new QLabel(QStringLiteral("QTY Received:"), FrameReceipt));
    receipt->addWidget(Text3);
    for (QWidget* w :
         std::initializer_list<QWidget*>{OptionReceived, OptionDamaged, OptionShort, Command2, Command1})
        receipt->addWidget(w);
    Command4 = named(new QPushButton(QStringLiteral("Exit"), this), "Command4");

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuFileExit = named(file->addAction(QStringLiteral("Exit")), "mnuFileExit");

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addLayout(entry);
    layout->addWidget(FrameItem);
    layout->addWidget(FrameReceipt);
    layout->addWidget(Command4);
    // The handlers for Command3 and Command2 work with the database, so their errors are trapped
    // here. Reset touches only widgets and m_line and is connected directly.
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { Command3_Click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, &upcVerifyOrders::Command1_Click);
    // Leaving has nothing to save, because each receipt is written to the order as soon as it is
    // accepted.
    connect(Command4, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    // The starting state and the state after a reset are the same, so one method sets both.
    Command1_Click();
}

bool upcVerifyOrders::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Takes the main and the keypad Enter keys, and Ctrl+M, which is the control code for a
        // carriage return.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            (key->key() == Qt::Key_M && key->modifiers() == Qt::ControlModifier)) {
            // Goes through the button, so the lookup runs inside the same error trap as a mouse
            // click. Returning true then keeps the key from also pressing the dialog's default
            // button.
            Command3->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void upcVerifyOrders::keyPressEvent(QKeyEvent* event)
{
    // While a PO line waits for its quantity, Esc is "Reset"; otherwise it closes the screen.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !FrameReceipt->isHidden()) {
        Command1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// LabelItem is left out on purpose: it also carries the "NOT FOUND" text, which must show while
// the item details are hidden.
void upcVerifyOrders::showItem(bool on)
{
    for (QLabel* l : {LabelDescription, LabelSize, LabelPack, LabelRetail, LabelCost, LabelSale})
        l->setVisible(on);
}

// Ends in one of four ways: entry refused, number not found, item found but not on this order, or
// item found with its line ready to receive. Only the last opens the receipt frame.
void upcVerifyOrders::Command3_Click()
{
    // Off until an item is found, so after a failed lookup the button cannot post a quantity to
    // the line of an earlier one.
    Command2->setEnabled(false);
    const UpcLookup found =
        lookupUpcEntry(m_session.interaction(), m_session.mainDb(), Text1->text(), QDate::currentDate());
    // Neither an item nor a text means the entry was not numeric. The user has been told, and the
    // entry stays in Text1 to be corrected.
    if (!found.item && found.notFound.isEmpty()) return;
    Text1->clear();
    Text1->setFocus();
    LabelItem->setVisible(true);
    if (!found.item) {
        LabelItem->setText(found.notFound);
        showItem(false);
        return;
    }
    const UpcItem& i = *found.item;
    Command2->setEnabled(true);
    LabelItem->setText(QStringLiteral(" Item Number: ") + QString::number(i.item));
    LabelDescription->setText(i.description);
    LabelSize->setText(i.size);
    LabelPack->setText(QStringLiteral(" Pack: ") + QString::number(i.pack));
    LabelRetail->setText(QStringLiteral(" Retail: ") + amount(i.price1));
    LabelCost->setText(QStringLiteral(" Cost: ") + amount(i.baseCost));
    LabelSale->setText(i.sale ? QStringLiteral(" Sale: ") + amount(*i.sale) : QString());
    showItem(true);
    // Must follow showItem(true), which shows the sale label along with the others; without a
    // running special it is hidden again here.
    LabelSale->setVisible(i.sale.has_value());
    // Looks only in the order this window was opened for. When the item is not on it, upcPOLine
    // has already given the message.
    m_line = upcPOLine(m_session.interaction(), m_session.mainDb(), m_po, i.item);
    if (!m_line) return;
    LabelOrdered->setText(QStringLiteral("QTY Ordered: ") + value::numberText(m_line->ordered));
    LabelLine->setText(QStringLiteral("Line: ") + QString::number(m_line->line));
    // This is the pack of the order line, which may differ from the item's own pack shown above.
    TextPack->setText(QString::number(m_line->pack));
    // Back to the usual kind, so a "Damaged" or "Short" chosen for one item does not carry over to
    // the next.
    OptionReceived->setChecked(true);
    Text3->clear();
    FrameReceipt->show();
    Text3->setFocus();
}

void upcVerifyOrders::Command2_Click()
{
    if (!m_line) return;
    // Received is the fallback when neither of the other two is checked.
    const UpcReceipt kind = OptionDamaged->isChecked() ? UpcReceipt::Damaged
                            : OptionShort->isChecked() ? UpcReceipt::Short
                                                       : UpcReceipt::Received;
    // On a refused entry or a "No" to the quantity warning, m_line and the frame stay as they are,
    // so the user can correct the quantity and press again.
    if (!receiveUpcLine(m_session.interaction(), m_session.mainDb(), m_po, *m_line, TextPack->text(),
                        Text3->text(), kind)) {
        Text3->setFocus();
        return;
    }
    // The amounts in m_line were read before this update. Dropping them makes the next receipt
    // start with a fresh lookup.
    Command1_Click();
}

void upcVerifyOrders::Command1_Click()
{
    LabelItem->hide();
    showItem(false);
    FrameReceipt->hide();
    m_line.reset();
    Text1->clear();
    Text1->setFocus();
}

} // namespace kx::purchasing
