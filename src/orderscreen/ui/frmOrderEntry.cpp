/*
 * Runs the order entry dialog: it builds the widgets and menus, sends clicks to commands or
 * registered windows, and takes a keyed item through to a line of the order. The order and its
 * context belong to m_order, and m_layout holds what is enabled, visible and captioned until
 * applyLayout puts it on the widgets. An item passes through lookUpItem, acceptQuantity and
 * createLine, with m_item and the line draft as the state between them. Code that changes m_layout
 * has to call applyLayout afterwards, while refresh redraws the header from the context. Leaving
 * an order goes through leaveOrder, which can refuse.
 */
#include "orderscreen/ui/frmOrderEntry.h"
#include "orderscreen/ui/frmOrderEntryHeader.h"
#include "orderscreen/ui/frmOrderEntryInput.h"

#include "admin/ui/signonConfirm.h"
#include "common/ui/alphaPrompt.h"
#include "common/ui/myMsgBox.h"
#include "common/ui/warningScreen.h"
#include "common/ui/window_registry.h"
#include "counter/counter_checkout.h"
#include "counter/running_total.h"
#include "customers/ui/custInfo.h"
#include "customers/ui/customer_file_hold.h"
#include "einvoice/einvoice_file.h"
#include "invoicing/invoice_print.h"
#include "orders/line/credit_lines.h"
#include "orders/line/discount_lines.h"
#include "orders/item_entry.h"
#include "orders/line/line_tax_stage.h"
#include "orders/new_order_rules.h"
#include "orders/new_order_screen.h"
#include "orders/order_balance.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_flow.h"
#include "orders/receivable_guard.h"
#include "orderscreen/line_warnings.h"
#include "orderscreen/order_screen_menu.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/batch_commands.h"
#include "orderscreen/ui/counter_windows.h"
#include "orderscreen/ui/import_commands.h"
#include "orderscreen/ui/input_area.h"
#include "orderscreen/ui/invoice_windows.h"
#include "orderscreen/ui/line_commands.h"
#include "orderscreen/ui/order_dialogs.h"
#include "orderscreen/ui/picking_commands.h"
#include "orderscreen/ui/quick_entry_commands.h"
#include "orderscreen/ui/report_commands.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "pricing/customer_pricing.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::einvoice;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

// m_context is taken from m_order, so m_order has to be declared before it in the class: members
// are initialised in the order of their declaration.
frmOrderEntry::frmOrderEntry(Session& session, const common::WindowRegistry* registry, QWidget* parent,
                             OrderDevices devices, const QString& currentFolder)
    : QDialog(parent), m_session(session), m_registry(registry),
      m_order(session, std::move(devices), currentFolder), m_context(m_order.context())
{
    setObjectName(QStringLiteral("frmOrderEntry"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    // Kept as a member so that acceptQuantity can hand it to processThisItem, which then needs to
    // know nothing of the screen.
    m_lineCreation = [this](const LineRequest& request) { createLine(request); };
    // The commands are collected before the first applyLayout, because isWired looks in m_commands
    // and an entry without a command may be disabled.
    addOrderDialogCommands(m_commands);
    addLineCommands(m_commands);
    addRecallCommands(m_commands);
    addCounterCommands(m_commands);
    addInvoiceCommands(m_commands);
    addBatchCommands(m_commands);
    addPickingCommands(m_commands);
    addReportCommands(m_commands);
    addImportCommands(m_commands);
    addQuickEntryCommands(m_commands);
    build();
    // The menus must exist before connectHandlers, which finds the actions by their object names.
    buildMenus();
    connectHandlers();

    addWindowStages();
    // The credit question of a keyed line comes in the quick yes/no box (Y and N keys, a beep). While
    // an import saves an order it goes ahead as a plain question, asked before the order is saved.
    m_order.lineStages().creditReturn =
        orders::creditReturnStage(m_order.lineInteraction(), [](Interaction& ui) {
            // The cast gives null for an interaction that cannot hold questions back; that one
            // goes on to the quick box.
            if (const auto* held = dynamic_cast<HoldingInteraction*>(&ui); held && held->holding())
                return orders::askReturnToStock(ui);
            return common::myMsgBox::ask(ui, QStringLiteral("Credit Item"),
                                         QStringLiteral("Return to stock ?")) == Answer::Yes;
        });
    connectInputArea(*this);
    m_layout = std::move(m_order.startLayout());
    if (m_layout.idleTimerOn) Timer1->start();
    applyLayout();
    refresh();
    // While the screen is open a job that must have the customers to itself keeps out.
    m_customersHeld = customers::holdCustomerFileWhileOpen(*this, m_session);
}

// The name is what lets applyLayout find the label again for its caption and visibility.
QLabel* frmOrderEntry::label(QWidget* parent, const QString& name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

// The child widgets are still alive here, as the base class deletes them later, so release can
// still stop Timer1.
frmOrderEntry::~frmOrderEntry()
{
    release();
}

// Null when no action has the name. Menus can be found too, since buildMenus gives the action of
// each menu the menu's own name.
QAction* frmOrderEntry::entry(const QString& name) const
{
    return findChild<QAction*>(name);
}

void frmOrderEntry::build()
{
    setWindowTitle(QStringLiteral("Order Entry"));
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);

    // Button bar
    FrameButtons = named(new QFrame(this), "FrameButtons");
    auto* bar = new QHBoxLayout(FrameButtons);
    auto button = [](QWidget* parent, QLayout* into, const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, parent), name);
        // Push buttons in a dialog are auto-default, and Enter would otherwise press one of them,
        // such as "NEW ORDER (F2)".
        b->setAutoDefault(false);
        into->addWidget(b);
        return b;
    };
    Command3 = button(FrameButtons, bar, "Command3", QStringLiteral("NEW ORDER (F2)"));
    Command7 = button(FrameButtons, bar, "Command7", QStringLiteral("RECALL ORDER (F4)"));
    Command8 = button(FrameButtons, bar, "Command8", QStringLiteral("PRINT INVOICE (F8)"));
    outer->addWidget(FrameButtons);

    // Header of the order on screen
    auto* header = new frmOrderEntryHeader(*this);
    header->build();
    outer->addWidget(header);

    // Item input area
    auto* inputArea = new frmOrderEntryInput(*this);
    // eventFilter recognises the input boxes by having this frame as their parent, so a box placed
    // elsewhere would lose its Enter key.
    FrameInput = inputArea;
    inputArea->build();
    outer->addWidget(FrameInput);

    // Line list
    buildLineGrid(*outer);

    // Command area and status
    auto* commands = new QHBoxLayout;
    Command2 = button(this, commands, "Command2", QStringLiteral("&Main Menu"));
    Command6 = button(this, commands, "Command6", QStringLiteral("&Clear Screen"));
    Command4 = button(this, commands, "Command4", QStringLiteral("S&ubtotals"));
    // These two labels are not made in this method, so the parts built above must come first.
    // refresh writes the running total of pieces and of dollars into them.
    commands->addWidget(Label1[4]);
    commands->addWidget(Label1[5]);
    FrameConfirm = named(new QFrame(this), "FrameConfirm");
    auto* confirm = new QHBoxLayout(FrameConfirm);
    confirm->addWidget(label(FrameConfirm, QStringLiteral("lblOrder"), QStringLiteral("ORDER")));
    confirm->addWidget(label(FrameConfirm, QStringLiteral("lblConfirm"), QStringLiteral("CONFIRM")));
    commands->addWidget(FrameConfirm);
    lblConfirmation = label(this, QStringLiteral("lblConfirmation"), QStringLiteral("ORDER CONFIRMATION"));
    commands->addWidget(lblConfirmation);
    commands->addStretch();
    lblTimer = label(this, QStringLiteral("lblTimer"));
    lblTimer2 = label(this, QStringLiteral("lblTimer2"));
    lblItemInfo = label(this, QStringLiteral("lblItemInfo"), QStringLiteral("Item Info"));
    commands->addWidget(lblItemInfo);
    commands->addWidget(lblTimer);
    commands->addWidget(lblTimer2);
    outer->addLayout(commands);

    auto* notes = new QHBoxLayout;
    FrameNoChanges = named(new QFrame(this), "FrameNoChanges");
    (new QHBoxLayout(FrameNoChanges))
        ->addWidget(
            label(FrameNoChanges, QStringLiteral("lblNoChanges"), QStringLiteral("* NO CHANGES ALLOWED *")));
    FrameRemote = named(new QFrame(this), "FrameRemote");
    auto* remote = new QHBoxLayout(FrameRemote);
    remote->addWidget(
        label(FrameRemote, QStringLiteral("lblRemote"), QStringLiteral("Remote Processing ...")));
    lblRemoteOrder = label(FrameRemote, QStringLiteral("lblRemoteOrder"), QStringLiteral(" Order # 1"));
    remote->addWidget(lblRemoteOrder);
    lblDebug = label(this, QStringLiteral("lblDebug"), QStringLiteral("TEST LABEL FOR DEBUG"));
    notes->addWidget(FrameNoChanges);
    notes->addWidget(FrameRemote);
    notes->addWidget(lblDebug);
    outer->addLayout(notes);

    List1 = named(new QListWidget(this), "List1");
    List2 = named(new QListWidget(this), "List2");
    // The lists are never laid out, only filled: createLine puts the price log of the latest line
    // into List2.
    List1->hide();
    List2->hide();
    Timer1 = named(new QTimer(this), "Timer1");
    // Thirty seconds, the same step idleTick adds to its clock on each timeout. The two have to be
    // changed together.
    Timer1->setInterval(30000);
    resize(1000, 700);
}

// Works through the table from top to bottom, so a menu must stand before the entries that name it
// as parent: the parent is looked up among the menus already made.
void frmOrderEntry::buildMenus()
{
    QHash<QString, QMenu*> menus;
    for (const OrderMenuEntry& e : orderMenuEntries()) {
        if (e.kind == OrderMenuEntry::Top) {
            QMenu* m = menuBar->addMenu(e.caption);
            m->setObjectName(e.name);
            // applyLayout looks for actions, not menus, so the menu's action needs the name as
            // well if the whole menu is to be enabled or disabled.
            m->menuAction()->setObjectName(e.name);
            menus.insert(e.name, m);
            continue;
        }
        QMenu* parentMenu = menus.value(e.parent);
        if (e.kind == OrderMenuEntry::Submenu) {
            QMenu* m = parentMenu->addMenu(e.caption);
            m->setObjectName(e.name);
            m->menuAction()->setObjectName(e.name);
            menus.insert(e.name, m);
        } else if (e.kind == OrderMenuEntry::Separator) {
            parentMenu->addSeparator()->setObjectName(e.name);
        } else {
            QAction* a = parentMenu->addAction(e.caption);
            a->setObjectName(e.name);
            a->setCheckable(e.checkable);
            if (!e.key.isEmpty()) a->setShortcut(QKeySequence(e.key));
        }
    }
}

void frmOrderEntry::connectHandlers()
{
    for (const OrderMenuEntry& e : orderMenuEntries()) {
        // The names the screen answers itself are connected by hand below. Without this skip a
        // click on one would also go to openRegistered.
        if (e.kind != OrderMenuEntry::Entry || answeredByTheScreen(e.name)) continue;
        connect(entry(e.name), &QAction::triggered, this, [this, name = e.name] { openRegistered(name); });
    }
    for (const OrderButton& b : orderButtons()) {
        if (answeredByTheScreen(b.name)) continue;
        // The button is looked up by name, so build must have made one for each name in the table
        // that gets this far.
        connect(findChild<QPushButton*>(b.name), &QPushButton::clicked, this,
                [this, name = b.name] { openRegistered(name); });
    }
    connect(entry(QStringLiteral("mnuFileExit")), &QAction::triggered, this, [this] { mainMenu(); });
    connect(Command2, &QPushButton::clicked, this, [this] { mainMenu(); });
    connect(entry(QStringLiteral("mnuNew")), &QAction::triggered, this, [this] { newOrder(); });
    connect(Command3, &QPushButton::clicked, this, [this] { newOrder(); });
    connect(Command6, &QPushButton::clicked, this, [this] { clearScreen(); });
    connect(entry(QStringLiteral("mnuInvoice")), &QAction::triggered, this, [this] { printInvoice(); });
    connect(Command8, &QPushButton::clicked, this, [this] { printInvoice(); });
    const std::pair<const char*, LineView> views[] = {{"mnuViewAll", LineView::All},
                                                      {"mnuViewC", LineView::Confirmed},
                                                      {"mnuViewU", LineView::Unconfirmed}};
    // The view is copied into the lambda because the loop variable is gone by the time the entry
    // is clicked.
    for (const auto& [name, view] : views)
        connect(entry(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, v = view] { chooseView(v); });
    connect(entry(QStringLiteral("mnuSortLine")), &QAction::triggered, this, [this] { chooseSort(true); });
    connect(entry(QStringLiteral("mnuSortCat")), &QAction::triggered, this, [this] { chooseSort(false); });
    connect(Timer1, &QTimer::timeout, this, &frmOrderEntry::idleTick);
    DBGrid1->installEventFilter(this);
    // A line added by createLine reaches the header and running totals through this signal.
    connect(this, &frmOrderEntry::changed, this, &frmOrderEntry::refresh);
    // lblSize and lblDescription are edit boxes in spite of their names. They are watched too, so
    // that Enter confirms the entry from there.
    for (QLineEdit* b : {OInput, OInputQ, OinputPrice, lblSize, lblDescription})
        b->installEventFilter(this);
}

// Sees the events of the grid and the input boxes before they do. Only Enter in an input box is
// swallowed; the rest goes on to the base class, so typing works as usual.
bool frmOrderEntry::eventFilter(QObject* watched, QEvent* event)
{
    // For the watched widgets; keyReleaseEvent does the same for page keys that reach the dialog
    // itself.
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) DBGrid1->setFocus();
    }
    if (watched == DBGrid1) {
        if (event->type() == QEvent::FocusIn) {
            DBGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: #00ffff; }"));
        } else if (event->type() == QEvent::FocusOut) {
            DBGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: %1; }")
                                       .arg(m_session.settings.alternateColors ? QStringLiteral("#ffffc0")
                                                                               : QStringLiteral("#ffffff")));
            // Prices typed into the grid show again as the lines hold them.
            if (m_session.settings.invoiceChangeMode == 2) refreshDetail();
        }
        // The grid is finished with here, so none of the rules for the boxes below apply to it.
        return QDialog::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box->parentWidget() != FrameInput) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Enter in any box of the input area is its OK, as Ctrl+M is.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Clicking does nothing while the button is disabled, but the key is swallowed all the
            // same and does not travel on to the dialog.
            Command5->click();
            return true;
        }
    }
    // The size and description boxes share only the Enter key; the colours, Ctrl+M and the letter
    // search belong to the other three.
    if (box != OInput && box != OInputQ && box != OinputPrice) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The box the cursor is in shows cyan; the price box is typed over as a whole.
        box->setStyleSheet(QStringLiteral("background-color: cyan;"));
        // Put off until the event loop runs again, because the mouse click that gave the focus
        // would otherwise clear the selection.
        if (box == OinputPrice) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        box->setStyleSheet(QStringLiteral("background-color: white;"));
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be Ctrl alone, so Ctrl+Shift+M does not confirm.
        if (key->key() == Qt::Key_M && key->modifiers() == Qt::ControlModifier) {
            Command5->click();
            break;
        }
        if (box != OInput || !m_session.settings.alphaLookupOld) break;
        // Qt's key codes are the same for small and capital letters, so this covers both, while
        // the digits of an item number start no search.
        if (key->key() < Qt::Key_A || key->key() > Qt::Key_Z) break;
        if (m_context.lineDraft.keyIgnore) {
            m_context.lineDraft.keyIgnore = false; // the key answered the lookup's own question
            break;
        }
        // A letter starts the description search over every item.
        letterKeyLookup(*this);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Looks up what was typed and acts on the outcome. A selected item fills the boxes and returns
// early; otherwise the cursor goes back to the item box, which is emptied only on a refusal. Text
// that was not found stays, so it can be confirmed again after the item has been added.
void frmOrderEntry::lookUpItem()
{
    const GetItemOutcome outcome = GetItem(m_session.mainDb(), m_session.interaction(), m_session.settings,
                                           m_order.config(), m_context, OInput->text());
    if (const auto* selected = std::get_if<EntrySelected>(&outcome)) {
        // acceptQuantity does nothing without this item, so it is set only here, for an entry that
        // was really selected.
        m_item = selected->found.item;
        const ItemDisplay& d = selected->display;
        lblSize->setText(d.sizeText);
        lblDescription->setText(d.description);
        lblDescription->setEnabled(d.descriptionEditable);
        lblItemInfo->setText(d.infoLine);
        lblItemInfo->setVisible(true);
        // The box now shows the number of the item found, whatever was typed, and is locked so
        // that it cannot differ from m_item. ClearInputArea opens it again.
        OInput->setText(QString::number(m_context.lineDraft.itemNumber));
        OInput->setEnabled(false);
        if (selected->found.caseQuantityShown) OInputQ->setText(QString::number(selected->found.case_qty));
        OInputQ->setFocus();
        // Selected so that typing replaces the quantity in the box instead of adding digits to it.
        if (m_session.settings.caseUpcScan && m_context.lineDraft.case_qty != 0) OInputQ->selectAll();
        if (d.priceBoxShown) {
            // The price box takes the cursor after the quantity box had it, so the price is keyed
            // first when it is asked for.
            OinputPrice->setVisible(true);
            OinputPrice->setFocus();
        }
        return;
    }
    if (std::holds_alternative<EntryRefused>(outcome)) OInput->clear();
    if (const auto* notFound = std::get_if<EntryNotFound>(&outcome); notFound && notFound->offerAdd)
        addUnknownItem(OInput->text());
    OInput->setFocus();
}

void frmOrderEntry::addUnknownItem(const QString& entry)
{
    // The new item is found when the clerk confirms the entry again; nothing is read back here.
    const auto add = m_registry ? m_registry->dialog<QString, std::int32_t>(QStringLiteral("addItem2"))
                                : common::WindowRegistry::Dialog<QString, std::int32_t>{};
    // Without a registry or a registered window this is empty, and the entry stays in the box with
    // nothing added.
    if (add) trapErrors(m_session.interaction(), [&] { add(this, m_session, entry); });
}

// Turns the found item and the two boxes into a line. processThisItem does the checks and is given
// m_lineCreation to save through; its result says whether the entry stays for correction or is
// finished.
void frmOrderEntry::acceptQuantity()
{
    if (!m_item) return;
    // Working copies of the texts: processThisItem may rewrite them, and the quantity is put back
    // in its box below.
    InputBoxes boxes{OInputQ->text(), OinputPrice->text()};
    const auto warn = [this](const QString& text, bool highlight) {
        return common::warningScreen::ask(m_session.interaction(), text, highlight);
    };
    const Acceptance result =
        processThisItem(m_session.mainDb(), m_session.interaction(), warn, m_session.settings,
                        m_order.config(), m_context, *m_item, boxes, m_lineCreation);
    OInputQ->setText(boxes.quantity);
    // The entry was not taken. Item, draft and texts all stay, and the cursor goes to the box that
    // needs another value.
    if (const auto* kept = std::get_if<EntryKept>(&result)) {
        (kept->focus == InputBox::Price ? OinputPrice : OInputQ)->setFocus();
        return;
    }
    // Emptied only once the line is through, since this also drops m_item and the draft.
    ClearInputArea();
    OInput->setFocus();
    // Comes last, so the list opens over an empty input area that is ready for the next item.
    if (std::get<LineAdded>(result).openItemList) openRegistered(QStringLiteral("mnuFkey"));
}

// Called back out of processThisItem with the checked request. Everything from saving the line to
// selecting it in the grid is inside one trap, so a failure while saving also skips the redraw of
// the grid.
void frmOrderEntry::createLine(const LineRequest& request)
{
    if (!m_order.lookups()) return; // the screen's start-up ended before its sets were read
    LineInputs inputs = LineInputs::fromDraft(request.draft);
    // Taken from the box and not from the draft, because the clerk may have edited it there.
    inputs.description = lblDescription->text();
    inputs.price = request.price;
    trapErrors(m_session.interaction(), [&] {
        const LineOutcome outcome = m_order.addLine(request.item, request.quantity, inputs);
        List2->clear();
        List2->addItems(outcome.priceLog);
        // The grid shows the order as it now stands, at its last line.
        refreshDetail();
        if (Data2->rowCount() > 0) DBGrid1->selectRow(Data2->rowCount() - 1);
    });
    // Stands outside the trap, so the header is redrawn after a failure too.
    emit changed();
}

// Ends the current entry. The draft and m_item go together, as a leftover of either would mix the
// last item with the next one.
void frmOrderEntry::ClearInputArea()
{
    m_context.lineDraft.reset();
    m_item.reset();
    for (QLineEdit* b : {OInput, OInputQ, lblSize, lblDescription})
        b->clear();
    // The price goes back to "0", not to empty, and stays hidden until an item asks for it.
    OinputPrice->setText(QStringLiteral("0"));
    OinputPrice->setVisible(false);
    for (QWidget* w : {findChild<QWidget*>(QStringLiteral("Label7")), static_cast<QWidget*>(lblItemInfo)})
        w->setVisible(false);
    lblSize->setEnabled(false);
    // lookUpItem opens the description again, for an item whose text may be edited.
    lblDescription->setEnabled(false);
    OInput->setEnabled(true);
    OInputQ->setEnabled(true);
}

// Tells whether anything answers the element; applyLayout disables what this refuses. A missing
// window that the element needs outweighs a command it has, so the entry stays disabled rather
// than failing when it is chosen.
bool frmOrderEntry::isWired(const QString& element) const
{
    // A new order needs the new-order dialog.
    if (element == QLatin1String("mnuNew") || element == QLatin1String("Command3"))
        return m_registry && m_registry->handler(QStringLiteral("OrderLookup"));
    if (answeredByTheScreen(element)) return true;
    const QString needed = windowNeeded(element);
    if (!needed.isEmpty() && !(m_registry && m_registry->handler(needed))) return false;
    if (m_commands.contains(element) || windowHandler(element)) return true;
    // A button with nothing of its own takes the answer of the entry it stands for. The names must
    // not lead round in a circle, as this calls itself.
    for (const OrderButton& b : orderButtons())
        if (b.name == element && !b.sameAs.isEmpty()) return isWired(b.sameAs);
    return false;
}

// Runs the command or window behind a name, and a command wins when both exist. The screen's own
// code calls it too, for names such as "custOrderMessage"; a name with nothing behind it is passed
// over silently.
void frmOrderEntry::openRegistered(const QString& element)
{
    // A button without a command of its own runs its menu entry's.
    QString name = element;
    if (!m_commands.contains(name) && !windowHandler(name))
        for (const OrderButton& b : orderButtons())
            if (b.name == element && !b.sameAs.isEmpty()) name = b.sameAs;
    if (const ScreenCommand command = m_commands.value(name))
        trapErrors(m_session.interaction(), [&] { command(*this); });
    else if (const auto handler = windowHandler(name))
        trapErrors(m_session.interaction(), [&] { handler(this, m_session); });
    else
        return;
    // Reached after a failure as well, since trapErrors reports it and comes back. The command may
    // have changed the context or the layout before it failed.
    refresh();
    applyLayout();
}

// Null when there is no registry, no window for the element or none registered under its name, so
// callers can test the result directly.
common::WindowRegistry::Handler frmOrderEntry::windowHandler(const QString& element) const
{
    const QString window = windowOf(element);
    return m_registry && !window.isEmpty() ? m_registry->handler(window) : nullptr;
}

// Puts m_layout on the widgets. It can run as often as needed, and it overwrites whatever was
// enabled directly on a menu entry or listed button, so lasting changes belong in m_layout.
void frmOrderEntry::applyLayout()
{
    setWindowTitle(m_layout.caption);
    const auto& entries = orderMenuEntries();
    for (const OrderMenuEntry& e : entries) {
        if (e.kind == OrderMenuEntry::Separator) continue;
        QAction* a = entry(e.name);
        // The layout's word is not enough for an entry: one that is enabled there but has nothing
        // behind it stays grey.
        bool usable = m_layout.isEnabled(e.name);
        if (e.kind == OrderMenuEntry::Entry) usable = usable && isWired(e.name);
        // A submenu is usable while one of its entries is wired.
        if (e.kind == OrderMenuEntry::Submenu)
            usable = usable && std::any_of(entries.begin(), entries.end(), [&](const OrderMenuEntry& child) {
                         return child.parent == e.name && isWired(child.name);
                     });
        a->setEnabled(usable);
        if (a->isCheckable())
            a->setChecked(isDisplayMark(e.name) ? displayMark(m_context.display, e.name)
                                                : m_layout.isChecked(e.name));
        if (const auto caption = m_layout.captions.constFind(e.name); caption != m_layout.captions.constEnd())
            a->setText(*caption);
    }
    for (const OrderButton& b : orderButtons())
        findChild<QPushButton*>(b.name)->setEnabled(m_layout.isEnabled(b.name) && isWired(b.name));
    // Only names listed in the layout are touched. A widget that is not listed keeps its state,
    // and a name with no widget is skipped.
    for (auto it = m_layout.visible.constBegin(); it != m_layout.visible.constEnd(); ++it)
        if (auto* w = findChild<QWidget*>(it.key())) w->setVisible(it.value());
    for (auto it = m_layout.captions.constBegin(); it != m_layout.captions.constEnd(); ++it)
        if (auto* l = findChild<QLabel*>(it.key())) l->setText(it.value());

    // Each column is set either way, so one no longer listed appears again.
    for (int c = 0; c < Data2->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, m_layout.hiddenColumns.contains(c));
    // A width of 0 leaves the description column, number 4, as it is.
    if (m_layout.descriptionColumnWidth > 0) DBGrid1->setColumnWidth(4, m_layout.descriptionColumnWidth);
    // Only the price column takes typing when the grid edits prices.
    DBGrid1->setEditTriggers(m_layout.gridPricesOnly ? QAbstractItemView::AllEditTriggers
                                                     : QAbstractItemView::NoEditTriggers);
    // The edit triggers hold for the whole grid, so the cells narrow them down: only those in
    // column 8 accept typing, and none does when prices are not edited.
    for (int c = 0; c < Data2->columnCount(); ++c)
        for (int r = 0; r < Data2->rowCount(); ++r)
            if (QStandardItem* item = Data2->item(r, c)) item->setEditable(m_layout.gridPricesOnly && c == 8);
    // Without a colour in the layout the grid keeps the style it has, such as the one for focus or
    // for confirming.
    if (!m_layout.gridColour.isEmpty())
        DBGrid1->setStyleSheet(
            QStringLiteral("QTableView { background-color: %1; }").arg(m_layout.gridColour));
}

// Redraws from the context and changes nothing in it, so it can follow any command. The running
// totals and the date are shown even with no order on screen.
void frmOrderEntry::refresh()
{
    const OrderState& o = m_context.order;
    Label1[4]->setText(countText(m_context.totals.runningTotal));
    if (m_session.settings.runningTotalMode != 0)
        Label1[5]->setText(dollarText(m_context.totals.runningTotalDollars));
    Label8->setText(value::formatDate(o.invoiceDate, QStringLiteral("Long Date")));
    if (o.currentOrder == 0) return; // the reset empties the header labels
    const NewOrderScreen shown =
        newOrderScreen(m_context, m_order.config().pricingOption, m_session.settings);
    // A label without a new text keeps the one it shows.
    for (std::size_t i = 0; i < CLabel.size(); ++i)
        if (shown.CLabel[i]) CLabel[i]->setText(*shown.CLabel[i]);
    // Written after the loop, so the order number stands here whatever the loop put in.
    CLabel[7]->setText(QString::number(o.currentOrder));
}

// Asks nothing, so a caller that may hold a changed invoice has to go through leaveOrder first.
void frmOrderEntry::clearOrderScreen()
{
    // The context's reset gives the order's locks back, the receivable lock among them.
    m_context.clear();
    poleBetweenSales(&m_order.pole(), m_order.config(), m_session.settings);
    // Only changes m_layout and the display state; the widgets follow with applyLayout below.
    showNoOrder(m_layout, m_context.display, m_session.settings);
    ClearInputArea();
    Data2->removeRows(0, Data2->rowCount());
    // The light yellow of a confirmation goes with it.
    if (m_layout.gridColour.isEmpty()) DBGrid1->setStyleSheet(QString());
    applyLayout();
    refresh();
}

// True when the order may be left. Otherwise the user is told and the caller has to stop, leaving
// the order on screen as it is.
bool frmOrderEntry::leaveOrder()
{
    if (!mustReprintBeforeLeaving(m_context)) return true;
    changedInvoice(m_session.interaction());
    return false;
}

void frmOrderEntry::clearScreen()
{
    if (leaveOrder()) clearOrderScreen();
}

// Starts an order: the old one is left and cleared, the customer is chosen in the registered
// dialog, and the answer either recalls an order or becomes a new one. Each early return after the
// clearing leaves an empty screen.
void frmOrderEntry::newOrder()
{
    trapErrors(m_session.interaction(), [this] {
        Settings& s = m_session.settings;
        if (s.orderIdleTimeout != 0) recordKeystroke();
        if (!leaveOrder()) return;
        clearOrderScreen();
        OrderState& o = m_context.order;
        // Left over from the order before; noCustomerMatch in particular is tested below to see
        // how verifyCustomers ended.
        o.newOrder = false;
        o.noCustomerMatch = false;
        s.alphaPattern.clear();
        if (s.lookupMode == 1) {
            o.customerPattern =
                common::alphaPrompt::ask(m_session.interaction(), s, QStringLiteral("Customer Name:"))
                    .value_or(QString());
            verifyCustomers(m_session.mainDb(), m_session.interaction(), m_context, o.customerPattern);
            if (o.noCustomerMatch) return;
        }
        const auto dialog = m_registry ? m_registry->handler(QStringLiteral("OrderLookup")) : nullptr;
        // The lookup sets are missing when the start-up ended early, and lines could not be added
        // then.
        if (!dialog || !m_order.lookups()) return;
        // The handler returns nothing and the answer arrives in this member. Emptied first, so a
        // dialog closed without an answer cannot pass on an old one.
        m_newOrderAnswer.reset();
        dialog(this, m_session);
        const auto answer = std::exchange(m_newOrderAnswer, std::nullopt);
        if (!answer) return;
        if (const auto* recall = std::get_if<RecallExisting>(&*answer)) {
            // Noted even when the order is not opened; that also takes the setting and an order
            // number other than 0.
            o.existingOrderRecall = recall->order;
            o.existingCustomerRecall = recall->customer;
            if (s.recallOpenOrderOnNew && recall->order != 0) {
                o.recallOrder = true;
                // Order and customer go into the context before the call, because a command opened
                // by name gets no arguments.
                o.currentOrder = recall->order;
                o.currentCustomer = recall->customer;
                openRegistered(QStringLiteral("recallOrderSetup"));
            }
            return;
        }
        // The answer has to be in the context first, as prepareNewOrder reads the customer from
        // there.
        applyCreated(m_context, std::get<Created>(*answer));
        prepareNewOrder();
    });
}

void frmOrderEntry::prepareNewOrder()
{
    Settings& s = m_session.settings;
    // Without its customer row the order cannot take lines; getCust has said why.
    if (!m_order.prepareNewOrder()) return;
    // The lines are set up for the new order before the grid is drawn from them.
    setOrderDetail();
    refreshDetail();
    applyNewOrderScreen();

    if (const auto text = orders::customerMessage(m_order.config().MAIN_MESSAGE, *m_context.customer())) {
        // Stored first, since the window is opened by name and the text cannot be passed to it.
        m_customerMessage = *text;
        openRegistered(QStringLiteral("custOrderMessage"));
    }
    showCustomerInformation();
    if (s.prebooksEnabled) openRegistered(QStringLiteral("prebookCheck"));
    // The cursor is in the item box before any automatic item is added, so keying can go on from
    // there.
    OInput->setFocus();
    if (s.autoAddItemNumber != 0) openRegistered(QStringLiteral("addItem_Auto"));
}

// Merges what the new order shows into m_layout and applies it once at the end.
void frmOrderEntry::applyNewOrderScreen()
{
    const NewOrderScreen shown =
        newOrderScreen(m_context, m_order.config().pricingOption, m_session.settings);
    OrderScreenLayout& l = m_layout;
    showOrderHeader(l, m_context.display, shown);
    for (const QString& name : shown.switchOn)
        l.enable(name, true);
    // Follows the switchOn names, so for a name in both lists the value given here is the one that
    // counts.
    for (const auto& [name, on] : shown.set)
        l.enable(name, on);
    l.show(QStringLiteral("FrameInput"), shown.showFrameInput);
    applyLayout();
    refresh();
    // Enabled on the widgets themselves and after applyLayout, so the layout applied just before
    // cannot undo it.
    for (QWidget* w : std::initializer_list<QWidget*>{OInput, OInputQ, Command1, Command5})
        w->setEnabled(true);
}

// Shows the customer's window, the balance, both or neither, as customerInfoStep decides from the
// settings. The balance is read only in the two cases that use it.
void frmOrderEntry::showCustomerInformation()
{
    const std::int32_t customer = m_context.order.currentCustomer;
    const auto balance = [&] {
        // The customer's open receivables, shown beside "AR BAL" and kept for the invoice.
        OrderTotals& t = m_context.totals;
        getReceivableBalanceToPrint(m_session.mainDb(), m_context, QDate::currentDate());
        // The setting governs the display alone; the balance is returned either way, and the
        // caller's test works without it.
        if (t.arBalanceShown) showReceivableBalance(m_layout, t.myTotalBalance);
        applyLayout();
        return t.myTotalBalance;
    };
    switch (customerInfoStep(m_session.settings)) {
    case CustomerInfoStep::Show:
        customers::showCustomerInformation(this, m_session, customer, QStringLiteral("ORDERS"));
        break;
    case CustomerInfoStep::ShowOnBalance:
        // The test is for not zero, so a customer with a credit balance gets the window as well.
        if (balance() != Currency())
            customers::showCustomerInformation(this, m_session, customer, QStringLiteral("ORDERS"));
        break;
    case CustomerInfoStep::BalanceOnly:
        balance();
        break;
    case CustomerInfoStep::None:
        break;
    }
}

// Sets the idle clock back to zero but does not restart Timer1. A key pressed 20 seconds into an
// interval is followed by a tick 10 seconds later that counts as 30.
void frmOrderEntry::recordKeystroke()
{
    m_idleMinutes = 0;
    m_idleSeconds = 0;
    lblTimer->setText(idleClockText(m_idleMinutes, m_idleSeconds, m_session.settings.orderIdleTimeout));
    lblTimer->repaint();
}

// Counts idle time in steps of 30 seconds. With a limit of 2 the clock reads 0:30, 1:00, 1:30 and
// 2:00, and the fourth tick asks for the sign-on.
void frmOrderEntry::idleTick()
{
    const int limit = m_session.settings.orderIdleTimeout;
    // A limit of 0 turns the clock off. The flag keeps a second tick out while the dialog below
    // runs its own event loop.
    if (limit == 0 || m_inIdleTick) return;
    m_idleSeconds += 30;
    if (m_idleSeconds >= 60) {
        m_idleSeconds = 0;
        ++m_idleMinutes;
    }
    lblTimer->setText(idleClockText(m_idleMinutes, m_idleSeconds, limit));
    lblTimer->repaint();
    if (m_idleMinutes < limit) return;
    // The screen waits, its clock stopped, until someone confirms who is there; the confirmation goes
    // on top of any dialog of the screen that is open meanwhile.
    m_inIdleTick = true;
    Timer1->stop();
    QWidget* over = QApplication::activeModalWidget();
    admin::signonConfirm confirm(m_session, over ? over : this);
    m_session.interaction().exec(confirm);
    Timer1->start();
    // The wait in the dialog does not count: the clock starts from zero again before further ticks
    // are let in.
    recordKeystroke();
    m_inIdleTick = false;
}

// The order is cleared before accept, because accept ends in done, which asks leaveOrder once
// more.
void frmOrderEntry::mainMenu()
{
    if (!leaveOrder()) return;
    clearOrderScreen();
    accept();
}

void frmOrderEntry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The start-up result is judged on the first showing only; a screen hidden and shown again
    // passes straight through.
    if (std::exchange(m_shownOnce, true)) return;
    // A screen whose printers could not be set up, or whose start-up ended early, does not stay open.
    if (!m_order.printerTest() || !m_customersHeld)
        QTimer::singleShot(0, this, [this] {
            // Lets done close the screen without asking leaveOrder, which could otherwise keep it
            // open. The closing waits for the event loop, so the show event can finish first.
            m_forcedClose = true;
            reject();
        });
}

// Catches page keys from widgets without the event filter, once they are passed up to the dialog.
void frmOrderEntry::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) DBGrid1->setFocus();
    QDialog::keyReleaseEvent(event);
}

// Accept, reject and the window's close button all come through here. Returning before the base
// call is what keeps the dialog open when the order may not be left.
void frmOrderEntry::done(int result)
{
    if (!m_forcedClose && !leaveOrder()) return;
    release();
    QDialog::done(result);
}

// Called from done and again from the destructor, which also covers a screen destroyed without
// being closed. The timer stops first, so no idle tick meets an order already released.
void frmOrderEntry::release()
{
    Timer1->stop();
    m_order.release();
}

} // namespace kx::orderscreen
