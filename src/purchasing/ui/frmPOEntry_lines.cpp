// The screen's line commands: the entry area's item and quantity as a new line, and the lines of the
// grid changed, deleted or received by their number.

#include "purchasing/po_posting.h"
#include "purchasing/po_vendor_files.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/ftpFormSend.h"

#include "common/session_report.h"
#include "common/sound_player.h"
#include "common/ui/MyInputBox.h"
#include "db/row_values.h"
#include "items/quick_add.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "purchasing/new_po.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_receive.h"
#include "purchasing/ui/POChangeLine.h"
#include "purchasing/ui/POLookup.h"
#include "purchasing/ui/POLookupItem.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOQtyConfirm.h"
#include "purchasing/ui/poInfo.h"
#include "purchasing/ui/upcVerifyOrders.h"
#include "vendors/ui/vendInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::purchasing
{

// Turns the entry area into PO lines and runs the grid's line commands. OK works in two presses:
// the first resolves the item, which showFound keeps in m_found and displays, and the second
// checks the quantity and passes it to addLine. m_state.itemSelect decides which press it is, and
// clearInputArea drops the item and locks the item-detail boxes again. The change and delete
// commands get their row through askLine, and the commands that write to lines redraw the grid
// with refreshDetail.
void frmPOEntry::clearInputArea()
{
    m_state.clearInputArea();
    m_found.reset();
    OInput->clear();
    OInputQ->clear();
    OInput->setEnabled(true);
    OInputQ->setEnabled(true);
    for (QLineEdit* e : {lblSize, lblDescription, OinputPrice}) {
        e->clear();
        e->setEnabled(false);
    }
    OinputCost->setText(QStringLiteral("0"));
    OinputCost->hide();
    Label11->hide();
}

void frmPOEntry::Command1_Click()
{
    clearInputArea();
    OInput->setFocus();
}

// Does nothing without a current order. While itemSelect is false the text in OInput is looked up;
// after that the same button takes the quantity for the item already found.
void frmPOEntry::Command5_Click()
{
    if (m_state.currentOrder == 0) return;
    if (!m_state.itemSelect) {
        // Called back by the lookup when the user has to choose among rows; the typed text is
        // cleared before the picker opens.
        const ItemPicker pick = [this](const std::vector<PickerRow>& rows) {
            OInput->clear();
            return POLookupItem::pick(m_session, rows, this);
        };
        const FirstPress r = firstPress(m_session, m_state, OInput->text(), m_state.autoScan, pick);
        // A stopped lookup leaves the typed text for correction unless clearEntry asks for an
        // empty box; either way the focus returns to the item.
        if (const auto* stopped = std::get_if<EntryStopped>(&r)) {
            if (stopped->clearEntry) OInput->clear();
            OInput->setFocus();
            return;
        }
        const EntryFound& found = std::get<EntryFound>(r);
        showFound(found.item);
        // When the lookup already supplies a quantity, one press is enough: with addNow at 1, the
        // box gets 1 and addLine(1) follows at once.
        if (found.addNow) {
            OInputQ->setText(value::numberText(*found.addNow));
            addLine(*found.addNow);
        }
        return;
    }
    const auto taken = secondPress(m_session.interaction(), m_state, OInputQ->text(), OinputCost->text(),
                                   OinputPrice->text());
    if (const auto* refused = std::get_if<QuantityRefused>(&taken)) {
        // The refusal carries the object name of the box at fault, as given in
        // frmPOEntryInput::build. The entry stays as typed, so the user can correct it and press
        // OK again.
        if (auto* box = findChild<QLineEdit*>(refused->box)) box->setFocus();
        return;
    }
    const QuantityTaken& q = std::get<QuantityTaken>(taken);
    // Only the display changes here; addLine gets the number and does not read this box.
    OInputQ->setText(q.quantityText);
    addLine(q.quantity);
}

// Keeps the resolved item for addLine, which takes the item number and cross reference from
// m_found and not from the boxes.
void frmPOEntry::showFound(const ResolvedItem& item)
{
    m_found = item;
    lblSize->setText(item.sizeText);
    lblDescription->setText(item.description);
    OinputPrice->setText(item.caseCount);
    OInput->setText(QString::number(item.item));
    // The item is locked while its quantity is entered, so the box cannot come to differ from
    // m_found.
    OInput->setEnabled(false);
    OInputQ->setFocus();
    // A temporary item has its description, case count and cost typed by the user, so these open
    // up and the focus moves on from the quantity to the cost. The size stays locked. addLine
    // reads the same three boxes.
    if (item.temporary) {
        lblDescription->setEnabled(true);
        OinputPrice->setEnabled(true);
        OinputCost->show();
        Label11->show();
        OinputCost->setFocus();
    }
}

// The callbacks capture this screen, so the hooks must not outlive it; addLine keeps them in a
// local for one call.
LineHooks frmPOEntry::lineHooks()
{
    LineHooks hooks;
    hooks.confirmQty = [this](const QtyConfirmInput& line) {
        frmPOQtyConfirm dialog(line, this);
        m_session.interaction().exec(dialog);
        return !dialog.cancelled;
    };
    hooks.beep = [this] {
        // The player is created at the first beep and kept for later ones.
        if (!m_sound) m_sound = std::make_unique<common::SoundPlayer>(m_session);
        common::playSound(*m_sound);
    };
    return hooks;
}

void frmPOEntry::addLine(double quantity)
{
    // Without a resolved item there is nothing to add, and m_found is dereferenced below.
    if (!m_found) return;
    PoLineInputs in;
    in.dChar = m_state.dChar;
    in.PO_UPC_TYPE = m_state.PO_UPC_TYPE;
    in.chosenXref = m_found->xref;
    // temp stays unset for an ordinary item. Its boxes must be read here, before afterLine clears
    // them.
    if (m_found->temporary)
        in.temp = TempItemValues{lblDescription->text(), OinputPrice->text(), OinputCost->text()};
    in.ignoreBox = m_state.PO_CONFIRMATION_IGNORE_BOX;
    in.ignoreCase = m_state.PO_CONFIRMATION_IGNORE_CASE;
    in.ignorePack = m_state.PO_CONFIRMATION_IGNORE_PACK;
    const LineHooks hooks = lineHooks();
    const long item = m_found->item;
    // The entry area is cleared and the grid redrawn whatever the line's checks said, also after a
    // failure. The redraw reads the database, so a failure of its own gets its own box.
    auto afterLine = [this] {
        m_state.invoiceChanges = true;
        clearInputArea();
        // An exception leaving the redraw would skip the focus and, after a failed add, replace
        // the error about to be rethrown.
        run([this] { refreshDetail(); });
        OInput->setFocus();
    };
    try {
        addNewItem(m_session, m_state, item, quantity, in, hooks);
    } catch (...) {
        afterLine();
        throw;
    }
    afterLine();
}

void frmPOEntry::openInputArea()
{
    // Makes the next OK a first press, which looks up an item.
    m_state.itemSelect = false;
    FrameInput->show();
    OInput->setEnabled(true);
    OInputQ->setEnabled(true);
    Command1->setEnabled(true);
    Command5->setEnabled(true);
    OInput->setFocus();
}

// Returns the row of the asked line in the current order, or nothing when the user cancels, enters
// 0 for the PO information, or names a line the order does not have. Callers just stop on nothing,
// as the user has already been told.
std::optional<db::Row> frmPOEntry::askLine(const QString& prompt, bool zeroOpensPOInfo)
{
    m_state.invoiceChanges = true;
    const auto lineRef =
        common::MyInputBox::ask(m_session.interaction(), QStringLiteral("Purchase Order Entry"), prompt,
                                QStringLiteral("po"))
            .lineRef;
    if (!lineRef) return std::nullopt;
    // Only the change command passes true; for a deletion, 0 is looked up like any other number.
    if (*lineRef == 0 && zeroOpensPOInfo) {
        mnuPOinfo_Click();
        return std::nullopt;
    }
    auto line = m_session.mainDb().first(
        QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = :p AND Line_Number = :l"),
        {{QStringLiteral(":p"), qlonglong(m_state.currentOrder)},
         {QStringLiteral(":l"), qlonglong(*lineRef)}});
    if (!line) {
        m_session.interaction().message(QStringLiteral("Line Number Not Found"),
                                        QStringLiteral("Invalid Line Number"));
        (OInput->isEnabled() ? OInput : OInputQ)->setFocus();
    }
    return line;
}

void frmPOEntry::mnuChangeLine_Click()
{
    const auto line = askLine(m_state.POstatus == poEntered ? QStringLiteral("Line Number To Change:")
                                                            : QStringLiteral("Line Number To Receive:"),
                              true);
    if (!line) return;
    // Cleared first, so an exception in the dialog does not leave the answer of an earlier change
    // behind.
    m_state.okFlag = false;
    auto text = [&](const char* field) { return value::toText(line->value(QString::fromLatin1(field))); };
    POChangeLine::Input input;
    input.po = m_state.currentOrder;
    input.line = rowValue::whole(*line, QStringLiteral("Line_Number"));
    input.receiveStat = m_state.POstatus;
    input.item = text("Item_Number");
    auto shown = [&](const char* field) { return blankText(line->value(QString::fromLatin1(field))); };
    input.size = shown("Size");
    input.description = shown("Description");
    input.price = text("Price");
    // These values go by position, so their order must match the boxes of the dialog: cost,
    // ordered, received, damaged, short, message.
    input.boxes = {text("Cost"),         text("Quantity_Ordered"), text("Recd"),
                   text("Recd_Damaged"), text("Recd_Short"),       shown("Item_Message")};
    POChangeLine dialog(m_session, input, this);
    m_state.okFlag = dialog.change();
    refreshDetail();
}

void frmPOEntry::mnuDeleteLine_Click()
{
    // The confirmation window comes from the registry. Without a registry or that entry the
    // command ends before it asks for a line, so nothing is deleted unconfirmed.
    const auto ask =
        m_registry ? m_registry->dialog<QStringList, bool>(QStringLiteral("OrderDeleteLine/po")) : nullptr;
    if (!ask) return;
    const auto line = askLine(QStringLiteral("Line Number To Delete:"), false);
    if (!line) return;
    auto text = [&](const char* field) { return value::toText(line->value(QString::fromLatin1(field))); };
    auto shown = [&](const char* field) { return blankText(line->value(QString::fromLatin1(field))); };
    const auto yes = ask(this, m_session,
                         {text("Line_Number"), text("Item_Number"), shown("Size"), shown("Description"),
                          text("Quantity_Ordered")});
    // A window closed without an answer counts as no, just like false.
    if (!yes || !*yes) return;
    deletePOLine(m_session.mainDb(), m_state.currentOrder,
                 rowValue::whole(*line, QStringLiteral("Line_Number")));
    refreshDetail();
}

// One command for both directions: by its prompts, a line ordered at 12 gets 12 received with
// toZero false and 0 with toZero true. Anything but OK changes nothing.
void frmPOEntry::mnuRecv_Click(bool toZero)
{
    if (m_session.interaction().message(toZero
                                            ? QStringLiteral("Set Received Quantity = 0 for all items.")
                                            : QStringLiteral("Set Received Quantity = Quantity Ordered for "
                                                             "all items."),
                                        QStringLiteral("Receive All"), Buttons::OkCancel) != Answer::Ok)
        return;
    receiveAll(m_session.mainDb(), m_state.currentOrder, toZero);
    refreshDetail();
}

} // namespace kx::purchasing
