/*
 * Runs a window that moves between two states: item entry, and one item on show with its quantity
 * boxes. The typed text is resolved to an item number, the item is loaded into m_item and
 * displayed, and focus passes to the quantity; posting or zeroing writes to the main database and
 * then returns to item entry. m_item holds a value only while an item is on show, and the posting
 * steps do nothing without it. The ticks in the Options menu decide which stock figure is
 * displayed and posted, and they are read afresh at each step.
 */
#include "stock/ui/IndInv.h"

#include "common/text.h"
#include "items/ui/InvLookupItem.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::stock
{

namespace
{

// Cyan marks the box that has the focus and white the others; eventFilter swaps them.
const QString kCyan = QStringLiteral("background-color: cyan;");
const QString kWhite = QStringLiteral("background-color: white;");

// Fifteen significant digits hide binary rounding and drop trailing zeros: 12.0 shows as "12", and
// 0.1 + 0.2 as "0.3". From 1e15 up the text turns to exponent form.
QString figure(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

IndInv::IndInv(Session& session, const EntryOptions& options, QWidget* parent)
    : QDialog(parent), m_session(session), m_options(options)
{
    setObjectName(QStringLiteral("IndInv"));
    setWindowTitle(QStringLiteral("Inventory: Individual Entries"));
    // Must come first: the widget pointers are null until this call, and the rest of the
    // constructor writes to them.
    buildControls();
    const Settings& s = session.settings;
    // Where two figures are kept, both ticks are set and locked, so mode() always sees the broken
    // tick and the menu can't trigger chooseUnit. Otherwise the second box is hidden and the user
    // picks one figure at a time.
    if (s.unitCount || s.twoLocationInventory) {
        if (s.twoLocationInventory) {
            lblBroken->setText(QStringLiteral("Backstock:"));
            lblUnitsCaption->setText(QStringLiteral("Backstock On Hand:"));
            lblQtyCaption->setText(QStringLiteral("Pick On-Hand Qty:"));
        }
        mnuFull->setChecked(true);
        mnuBrokenUnits->setChecked(true);
        mnuFull->setEnabled(false);
        mnuBrokenUnits->setEnabled(false);
    } else {
        txtBroken->hide();
        lblBroken->hide();
    }
    mnuAllowUpdate->setChecked(options.allowUpdate);
    lblDate->setText(options.receiveDate.toString(QStringLiteral("MM/dd/yyyy")));
    // Runs after the two-location captions, so its quantity caption wins over "Pick On-Hand Qty:".
    // Both last only until showItem puts in the caption worked out for the item.
    if (options.countedFlag) {
        lblHeading->setText(QStringLiteral("Adjust:  Counted Inventory"));
        lblQtyCaption->setText(QStringLiteral("Current Counted Qty:"));
    }
    // Gives the window its starting state by the same route as every later return to item entry.
    resetItem();
}

void IndInv::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuExit = named(file->addAction(QStringLiteral("E&xit")), "mnuExit");
    QMenu* opts = bar->addMenu(QStringLiteral("O&ptions"));
    mnuFull = named(opts->addAction(QStringLiteral("Set Full Units On Hand")), "mnuFull");
    mnuBrokenUnits = named(opts->addAction(QStringLiteral("Set 'Broken Units' On Hand")), "mnuBrokenUnits");
    mnuZero = named(opts->addAction(QStringLiteral("Set On Hand to Zero")), "mnuZero");
    mnuZero->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuAllowUpdate = named(opts->addAction(QStringLiteral("Allow Update")), "mnuAllowUpdate");
    for (QAction* a : {mnuFull, mnuBrokenUnits, mnuAllowUpdate})
        a->setCheckable(true);
    mnuFull->setChecked(true);

    auto* heading = new QHBoxLayout;
    lblHeading = named(new QLabel(QStringLiteral("Adjust:  On-Hand Inventory"), this), "lblHeading");
    lblDate = named(new QLabel(this), "lblDate");
    lblUnit = named(new QLabel(QStringLiteral("Full Units"), this), "lblUnit");
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    heading->addWidget(lblHeading);
    heading->addWidget(lblDate);
    heading->addWidget(lblUnit);
    heading->addStretch();
    heading->addWidget(cmdExit);
    layout->addLayout(heading);

    fraEntry = named(new QFrame(this), "fraEntry");
    auto* entry = new QHBoxLayout(fraEntry);
    entry->addWidget(new QLabel(QStringLiteral("Item Number:"), fraEntry));
    Text1 = named(new QLineEdit(fraEntry), "Text1");
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), fraEntry), "cmdOK");
    cmdReset = named(new QPushButton(QStringLiteral("Reset"), fraEntry), "cmdReset");
    entry->addWidget(Text1);
    entry->addWidget(cmdOK);
    entry->addWidget(cmdReset);
    layout->addWidget(fraEntry);

    fraItem = named(new QFrame(this), "fraItem");
    auto* item = new QGridLayout(fraItem);
    int row = 0;
    // Takes the pointer by reference, so the new label lands in the member itself, and captures
    // row by reference, so each ++row below moves the following labels down one grid line.
    const auto label = [&](QLabel*& l, const char* name, int column, const QString& text = {}) {
        l = named(new QLabel(text, fraItem), name);
        item->addWidget(l, row, column);
    };
    label(lblDescription, "lblDescription", 0);
    label(lblItem, "lblItem", 1);
    label(lblSize, "lblSize", 2);
    ++row;
    label(lblUpc, "lblUpc", 0);
    label(lblRetail, "lblRetail", 1);
    label(lblPromotion, "lblPromotion", 2);
    ++row;
    label(lblPack, "lblPack", 0);
    label(lblCaseCount, "lblCaseCount", 1);
    label(lblVendorItem, "lblVendorItem", 2);
    ++row;
    label(lblNetCost, "lblNetCost", 0);
    ++row;
    label(lblQtyCaption, "lblQtyCaption", 0, QStringLiteral("Current On-Hand Qty:"));
    label(lblQty, "lblQty", 1);
    label(lblPending, "lblPending", 2);
    label(lblAvailable, "lblAvailable", 3);
    ++row;
    label(lblUnitsCaption, "lblUnitsCaption", 0, QStringLiteral("Units On Hand:"));
    label(lblUnits, "lblUnits", 1);
    label(lblBrokenPending, "lblBrokenPending", 2);
    label(lblBrokenAvailable, "lblBrokenAvailable", 3);
    layout->addWidget(fraItem);

    fraQty = named(new QFrame(this), "fraQty");
    auto* qty = new QHBoxLayout(fraQty);
    lblQuantity = named(new QLabel(QStringLiteral("Quantity:"), fraQty), "lblQuantity");
    txtQuantity = named(new QLineEdit(fraQty), "txtQuantity");
    lblBroken = named(new QLabel(QStringLiteral("Broken Units:"), fraQty), "lblBroken");
    lblBroken->setStyleSheet(QStringLiteral("color: red;"));
    txtBroken = named(new QLineEdit(fraQty), "txtBroken");
    lblEsc = named(new QLabel(QStringLiteral("'ESC' to cancel"), fraQty), "lblEsc");
    cmdUpdate = named(new QPushButton(QStringLiteral("&Update"), fraQty), "cmdUpdate");
    // The list type is spelled out because labels, line edits and a button share no type that a
    // plain braced list could deduce.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblQuantity, txtQuantity, lblBroken, txtBroken, lblEsc, cmdUpdate})
        qty->addWidget(w);
    layout->addWidget(fraQty);

    // Enter presses the default button alone, never the button that has the focus.
    for (QPushButton* b : {cmdOK, cmdReset, cmdExit, cmdUpdate})
        b->setAutoDefault(false);
    // Routes the key and focus events of the three boxes through eventFilter before the boxes
    // handle them.
    for (QLineEdit* box : {Text1, txtQuantity, txtBroken})
        box->installEventFilter(this);

    // Wraps a member function in a slot that runs it inside trapErrors, for the steps that reach
    // the database. The lambda it returns outlives this call, so step is captured by value. Reset
    // and the unit choice only touch widgets and are connected directly.
    const auto trapped = [this](void (IndInv::*step)()) {
        return [this, step] { trapErrors(m_session.interaction(), [&] { (this->*step)(); }); };
    };
    connect(cmdOK, &QPushButton::clicked, this, trapped(&IndInv::lookUp));
    connect(cmdReset, &QPushButton::clicked, this, [this] { resetItem(); });
    connect(cmdUpdate, &QPushButton::clicked, this, trapped(&IndInv::update));
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    connect(mnuFull, &QAction::triggered, this, [this] { chooseUnit(false); });
    connect(mnuBrokenUnits, &QAction::triggered, this, [this] { chooseUnit(true); });
    connect(mnuZero, &QAction::triggered, this, trapped(&IndInv::zero));
}

// Nothing is cached: the answer follows the session settings, the options and the current tick, so
// display and posting agree as long as the tick doesn't change while an item is on show.
// chooseUnit ensures that by resetting.
EntryMode IndInv::mode() const
{
    return entryMode(m_session.settings, m_options, mnuBrokenUnits->isChecked());
}

void IndInv::lookUp()
{
    // Text that yields a pattern opens the item lookup instead of being read as a number. The
    // pattern goes into the session settings before the lookup runs. If nothing is chosen, Text1
    // stays empty and alphaItem false; a chosen item 1042 is put in the box as "1042" and goes
    // through the same search below as a typed number.
    if (const auto pattern = alphaPatternFor(Text1->text())) {
        m_session.settings.alphaPattern = *pattern;
        alphaItem = false;
        Text1->clear();
        const auto chosen = items::InvLookupItem::run(m_session, this, {QString()});
        if (!chosen) return;
        Text1->setText(QString::number(chosen->itemNumber));
        alphaItem = true;
    }
    const auto found = findEntryItem(m_session.mainDb(), m_session.settings, Text1->text());
    // The search gives either a notice or an item number. After a notice the text stays in the
    // box, so the user can correct it.
    if (const auto* notice = std::get_if<items::Notice>(&found)) {
        m_session.interaction().message(notice->text, notice->title);
        return;
    }
    showItem(std::get<std::int32_t>(found));
}

void IndInv::showItem(std::int32_t number)
{
    // If the load finds nothing, m_item is left empty and no widget has been touched yet, so the
    // window stays in item entry.
    m_item = loadEntryItem(m_session.mainDb(), number);
    if (!m_item) return;
    const EntryItem& i = *m_item;
    // Pending quantities are read at this moment, and mode() settles the caption, which figure is
    // shown and which labels are visible.
    const ItemDisplay d = itemDisplay(i, getPending(m_session.mainDb(), i.number), mode());
    mnuZero->setEnabled(true);
    lblItem->setText(QStringLiteral("Item: ") + QString::number(i.number));
    lblPack->setText(QStringLiteral("Pack: ") + figure(i.pack));
    lblCaseCount->setText(QStringLiteral("Case Count: ") + figure(i.caseCount));
    lblUnits->setText(figure(i.unitsOnHand));
    lblBrokenPending->setText(QStringLiteral("Pending: ") + figure(d.brokenPending));
    lblBrokenAvailable->setText(QStringLiteral("Available ") + figure(d.brokenAvailable));
    lblVendorItem->setText(QStringLiteral("Vendor Item: ") + i.vendorItem);
    lblNetCost->setText(QStringLiteral("Net Cost: ") +
                        value::formatNumber(i.netCost, QStringLiteral("Currency")));
    // Replaces what was typed, such as a UPC, with the item number it led to.
    Text1->setText(QString::number(i.number));
    lblQtyCaption->setText(d.quantityCaption);
    lblQty->setText(figure(d.quantity));
    lblPending->setText(QStringLiteral("Pending: ") + figure(d.fullPending));
    lblAvailable->setText(QStringLiteral("Available ") + figure(d.fullAvailable));
    lblPending->setVisible(d.showFullPending);
    lblAvailable->setVisible(d.showFullPending);
    lblDescription->setText(common::blankIfEmpty(i.description).toString());
    lblSize->setText(common::blankIfEmpty(i.size).toString());
    lblUpc->setText(QStringLiteral("UPC: ") + i.upc);
    lblRetail->setText(QStringLiteral("Retail: ") +
                       value::formatNumber(i.retail1, QStringLiteral("Currency")));
    lblPromotion->setText(QStringLiteral("Promotion: ") + i.promotion);
    lblPromotion->setVisible(d.showPromotion);
    for (QLabel* l : {lblUnitsCaption, lblUnits})
        l->setVisible(d.showBrokenGroup);
    // The pending pair needs both conditions: it never appears without the group it belongs to.
    for (QLabel* l : {lblBrokenPending, lblBrokenAvailable})
        l->setVisible(d.showBrokenGroup && d.showBrokenPending);
    fraItem->show();
    // From here Enter posts the quantity instead of looking up an item; resetItem swaps the two
    // defaults back.
    cmdOK->setDefault(false);
    cmdUpdate->setDefault(true);
    getItem();
}

// Locks item entry while an item is on show. Without "Allow Update" it stops there and the
// quantity frame stays hidden. cmdReset lies inside the locked fraEntry, so Esc is the way back to
// item entry.
void IndInv::getItem()
{
    Text1->setStyleSheet(kWhite);
    fraEntry->setEnabled(false);
    fraItem->setEnabled(false);
    if (!mnuAllowUpdate->isChecked()) return;
    // The frame is shown and enabled before the focus call, since a box in a disabled frame can't
    // take the focus.
    fraQty->show();
    fraQty->setEnabled(true);
    txtQuantity->setFocus();
}

// The single way back to item entry, used at start, on Reset and Esc, after a posting and when the
// unit changes. It drops m_item, so update and zero have nothing to act on until the next lookup.
void IndInv::resetItem()
{
    m_item.reset();
    // Enabled ahead of Text1->setFocus() below, which would have no effect inside a disabled
    // frame.
    fraEntry->setEnabled(true);
    fraItem->hide();
    fraQty->setEnabled(false);
    fraQty->hide();
    // Both boxes go back to "0", so a quantity typed for one item can't carry over to the next.
    txtQuantity->setText(QStringLiteral("0"));
    txtBroken->setText(QStringLiteral("0"));
    Text1->clear();
    Text1->setFocus();
    cmdUpdate->setDefault(false);
    cmdOK->setDefault(true);
    mnuZero->setEnabled(false);
}

void IndInv::update()
{
    // Enter or a click can't post without an item, nor once "Allow Update" is unticked while the
    // item is on show.
    if (!m_item || !mnuAllowUpdate->isChecked()) return;
    // Both texts are passed as typed and updateQty judges them. Where txtBroken is hidden, it
    // still supplies the "0" that resetItem put there.
    const auto refused =
        updateQty(m_session.mainDb(), mode(), m_item->number, txtQuantity->text(), txtBroken->text());
    // A refusal names the box at fault, which gets the focus. The item and both entries stay as
    // they are for another try.
    if (refused) {
        m_session.interaction().message(refused->notice.text, refused->notice.title);
        (refused->brokenUnitsBox ? txtBroken : txtQuantity)->setFocus();
        return;
    }
    resetItem();
}

void IndInv::zero()
{
    if (!m_item) return;
    // No is the default answer, so pressing Enter at the prompt leaves the stock alone.
    const Answer a = m_session.interaction().message(
        QStringLiteral(
            "OK to set on-hand for this item to zero? (Note: Their will be no record of this entry.)"),
        QStringLiteral("Set to Zero"), Buttons::YesNo, Icon::Question, Answer::No);
    if (a != Answer::Yes) return;
    zeroQty(m_session.mainDb(), mode(), m_item->number);
    resetItem();
}

void IndInv::chooseUnit(bool broken)
{
    // Qt flips a checkable action before it emits triggered, so choosing the ticked one again
    // would untick it. Setting both ticks here makes them work as a pair with exactly one on.
    mnuFull->setChecked(!broken);
    mnuBrokenUnits->setChecked(broken);
    if (broken) {
        lblUnit->setText(QStringLiteral("'Broken' Units"));
        lblUnit->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        lblQtyCaption->setText(QStringLiteral("Current On-Hand Qty:"));
        lblUnit->setText(QStringLiteral("Full Units"));
        lblUnit->setStyleSheet(QString());
    }
    lblBroken->setVisible(broken);
    // The figures on show belong to the former unit, so the item is dropped and must be looked up
    // again.
    resetItem();
}

void IndInv::keyPressEvent(QKeyEvent* event)
{
    // Esc is "Reset", the window's cancel button: back to item entry, the window stays.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Esc, so the event must not reach it.
        resetItem();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool IndInv::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+M is the carriage return code (M is the 13th letter), so it acts as OK. The
        // modifiers must be exactly Ctrl; Ctrl+Shift+M passes through. Returning true keeps the
        // key from the box.
        if (key->key() == Qt::Key_M && key->modifiers() == Qt::ControlModifier) {
            cmdOK->click();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1)
            Text1->setStyleSheet(kCyan);
        else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            box->setStyleSheet(kCyan);
            // With the "0" selected, the first digit typed replaces it: 5 gives "5", not "05".
            box->selectAll();
            // Text1 is left out of the FocusOut branch, so it keeps its cyan until another box
            // gains the focus or getItem whitens it.
            Text1->setStyleSheet(kWhite);
        }
    } else if (event->type() == QEvent::FocusOut && watched != Text1) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) box->setStyleSheet(kWhite);
    }
    // Focus events are only observed; passing them on lets the boxes do their normal focus
    // handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::stock
