/*
 * Books one item for many customers in a single step. Control moves through three states:
 * refreshItem finds the item and getNum locks the item box and shows the details, refreshCustomers
 * lists customers by status, and addPrebooks writes a pre-book for the selected ones and returns
 * to the start through resetItem. m_item holds the item row between these steps and supplies the
 * item and vendor numbers when booking. The enabled state of mnuNew guards the last step, so each
 * method that changes the list or the selection has to keep it right.
 */
#include "orderimport/ui/frmPrebook.h"
#include "platform/files.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "customers/ui/customer_file_hold.h"
#include "db/row_values.h"
#include "items/ui/InvLookupItem.h"
#include "orderimport/prebook_entry.h"
#include "orderimport/ui/frmPrebookList.h"
#include "orderimport/ui/frmPrebookRecall.h"
#include "orderimport/ui/prebookImport.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{
// Makes a named line edit with a length limit. Qt applies the limit to text set by code too, so a
// longer default would be cut.
QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    return e;
}

// These match the six grid headings by position. C_Number has to stay first, because addPrebooks
// reads the customer number back from column 0.
const char* const kCustomerFields[] = {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip"};

} // namespace

// Builds the window in its item-entry state: details and customer list hidden, adding disabled.
frmPrebook::frmPrebook(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPrebook"));
    setWindowTitle(QStringLiteral("Item Prebook Maintenance"));
    // It lists the customers to book for: a route's stops are not renumbered while it is open.
    customers::holdCustomerFileWhileOpen(*this, session);

    auto* menus = new QMenuBar(this);
    QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
    mnuNew = named(edit->addAction(QStringLiteral("Add Prebook for Selected Customers")), "mnuNew");
    mnuNew->setShortcut(Qt::Key_F2);
    mnuRecall = named(edit->addAction(QStringLiteral("Prebook - Recall / Edit / Delete")), "mnuRecall");
    mnuImport =
        named(menus->addMenu(QStringLiteral("&Options"))->addAction(QStringLiteral("Import Prebook File")),
              "mnuImport");
    mnuPre = named(menus->addMenu(QStringLiteral("&Reports"))
                       ->addAction(QStringLiteral("Prebooks (Pending and Processed)")),
                   "mnuPre");
    // The import has something to do only when the pre-book folder holds a file.
    mnuImport->setEnabled(
        !files::regularFiles(m_session.settings.prebookPath, {}, m_session.settings.dataFolder).isEmpty());

    Text1 = box(this, "Text1", 20);
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command2");
    Command4 = named(new QPushButton(QStringLiteral("Clear"), this), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    // Enter looks up the item. The other buttons have autoDefault off, since a QDialog would
    // otherwise let a focused one take over the Enter key.
    Command2->setDefault(true);
    for (QPushButton* b : {Command4, Command1})
        b->setAutoDefault(false);

    Frame2 = named(new QGroupBox(this), "Frame2");
    Label2 = named(new QLabel(Frame2), "Label2");
    Label3 = named(new QLabel(Frame2), "Label3");
    Label4 = named(new QLabel(Frame2), "Label4");
    // Ten characters is exactly the length of the MM/dd/yyyy text that getNum puts here.
    Text3 = box(Frame2, "Text3", 10);
    Text4 = box(Frame2, "Text4", 8);
    Text5 = box(Frame2, "Text5", 8);
    Text2 = box(Frame2, "Text2", 28);
    Combo5 = named(new QComboBox(Frame2), "Combo5");
    Check1 = named(new QCheckBox(QStringLiteral("Create As New Order"), Frame2), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Prompt At Order"), Frame2), "Check2");
    Check1->setChecked(true);
    Check2->setChecked(true);
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    takeTypedText(*Combo1);
    Command3 = named(new QPushButton(QStringLiteral("Refresh"), Frame2), "Command3");
    Command3->setAutoDefault(false);
    auto* details = new QFormLayout(Frame2);
    details->addRow(Label2);
    auto* sizePack = new QHBoxLayout;
    sizePack->addWidget(Label3);
    sizePack->addWidget(Label4);
    details->addRow(sizePack);
    details->addRow(QStringLiteral("Ship Date:"), Text3);
    details->addRow(QStringLiteral("Quantity:"), Text4);
    details->addRow(QStringLiteral("Price (leave as Zero for calculated price):"), Text5);
    details->addRow(QStringLiteral("Message:"), Text2);
    details->addRow(QStringLiteral("Promotion:"), Combo5);
    details->addRow(Check1);
    details->addRow(Check2);
    auto* status = new QHBoxLayout;
    status->addWidget(Combo1, 1);
    status->addWidget(Command3);
    details->addRow(QStringLiteral("Select Customers Status ="), status);

    Frame3 = named(new QGroupBox(this), "Frame3");
    DBGrid1 = named(new QTableWidget(0, 6, Frame3), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Customer Name"),
                                        QStringLiteral("Address"), QStringLiteral("City"),
                                        QStringLiteral("State"), QStringLiteral("Zip")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row and leaves the others alone, so single customers
    // can be dropped from a fully selected list without a modifier key.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(Frame3))->addWidget(DBGrid1);

    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(QStringLiteral("Enter Item:"), this));
    item->addWidget(Text1, 1);
    item->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addLayout(item);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3, 1);
    layout->addLayout(common::buttonRow({Command4, Command1}));
    resize(720, 640);

    connect(Command2, &QPushButton::clicked, this, &frmPrebook::refreshItem);
    connect(Command3, &QPushButton::clicked, this, &frmPrebook::refreshCustomers);
    connect(Command4, &QPushButton::clicked, this, &frmPrebook::resetItem);
    connect(Command1, &QPushButton::clicked, this, &frmPrebook::accept);
    connect(mnuNew, &QAction::triggered, this, &frmPrebook::addPrebooks);
    connect(mnuRecall, &QAction::triggered, this, &frmPrebook::recall);
    // A new window is built for each use and lives on the stack, so it is gone when exec returns
    // and keeps nothing for the next time.
    connect(mnuImport, &QAction::triggered, this, [this] {
        prebookImport window(m_session, this);
        m_session.interaction().exec(window);
    });
    connect(mnuPre, &QAction::triggered, this, [this] {
        frmPrebookList window(m_session, this);
        m_session.interaction().exec(window);
    });
    // Keeps mnuNew in step with the user's clicks. refreshCustomers blocks this signal and sets
    // the action itself.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmPrebook::selectionChanged);

    // The lists come from the database, so a failure here is handled by trapErrors rather than
    // leaving the constructor as an exception.
    trapErrors(m_session.interaction(), [this] {
        Combo1->addItems(prebookStatuses(m_session.mainDb()));
        Combo5->addItems(promotionEntries(m_session.mainDb()));
    });
    Frame2->hide();
    Frame3->hide();
    mnuNew->setEnabled(false);
}

// Without this override QDialog would close the window on Esc. Other keys go on to the base class,
// which also gives Enter its default button.
void frmPrebook::keyPressEvent(QKeyEvent* event)
{
    // "Clear" is the cancel button: Esc presses it; "Exit" closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command4->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Decides from the typed text whether to look up by number or open the picker. Both routes end in
// getNum; when the step is neither of the two, nothing changes here.
void frmPrebook::refreshItem()
{
    Interaction& ui = m_session.interaction();
    trapErrors(ui, [this, &ui] {
        const PrebookItemStep step = prebookItemStep(ui, Text1->text());
        if (const auto* byNumber = std::get_if<ItemByNumber>(&step)) {
            getNum(byNumber->item);
        } else if (const auto* byDescription = std::get_if<ItemByDescription>(&step)) {
            // The pattern is stored in the session settings before the picker runs, as the picker
            // is given the session and not the typed text.
            m_session.settings.alphaPattern = byDescription->pattern;
            Text1->clear();
            const auto chosen = items::InvLookupItem::run(m_session, this, {QStringLiteral("prebooks")});
            // The box was cleared above, so leaving the picker without a choice returns to an
            // empty item box.
            if (!chosen) return;
            // The number goes back into the box because the completion message in addPrebooks
            // prints Text1.
            Text1->setText(QString::number(chosen->itemNumber));
            getNum(chosen->itemNumber);
        }
    });
}

// Loads the item and opens the details with fresh defaults. It has no trapErrors of its own and
// relies on the one in refreshItem.
void frmPrebook::getNum(std::int32_t number)
{
    // m_item is replaced even when nothing is found, so a failed lookup cannot leave the previous
    // item behind to be booked. The item box stays open for another try.
    m_item = prebookItem(m_session.mainDb(), number);
    if (!m_item) {
        m_session.interaction().message(QStringLiteral("Item Number Not Found"),
                                        QStringLiteral("Item Lookup"));
        Command3->setEnabled(false);
        Frame2->hide();
        return;
    }
    // From here until resetItem the item cannot be retyped, which keeps Text1 and m_item on the
    // same item.
    Text1->setEnabled(false);
    Command2->setEnabled(false);
    Label2->setText(common::blankIfEmpty(m_item->value(QStringLiteral("Description"))).toString());
    Label3->setText(common::blankIfEmpty(m_item->value(QStringLiteral("Size"))).toString());
    Label4->setText(rv::asText(*m_item, QStringLiteral("Pack")));
    // Every item starts at quantity 1 and price 0, where zero asks for the calculated price as the
    // form label says. Values typed for an earlier item are not carried over.
    Text4->setText(QStringLiteral("1"));
    Text5->setText(QStringLiteral("0"));
    Text2->setText(QStringLiteral("PREBOOK"));
    Text3->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    Command3->setEnabled(true);
    Frame2->show();
}

// Lists the customers of the chosen status and sets up a starting selection. It can be repeated
// for the same item with another status.
void frmPrebook::refreshCustomers()
{
    trapErrors(m_session.interaction(), [this] {
        const QString status = Combo1->currentText();
        const auto rows = prebookCustomers(m_session.mainDb(), status);
        // With the signal blocked, selectionChanged does not run for the clearing and selecting
        // below, so mnuNew has to be set by hand before leaving.
        const QSignalBlocker quiet(DBGrid1->selectionModel());
        DBGrid1->clearSelection();
        DBGrid1->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < 6; ++c)
                DBGrid1->setItem(
                    r, c, new QTableWidgetItem(rv::asText(rows[r], QString::fromLatin1(kCustomerFields[c]))));
        // A specific status starts with all its customers selected and adding enabled. "ALL", in
        // upper or lower case, starts with none selected and adding disabled, so booking the whole
        // customer list takes deliberate clicks.
        const bool all = status.toUpper() == QLatin1String("ALL");
        if (!all) DBGrid1->selectAll();
        mnuNew->setEnabled(!all);
        Frame3->show();
    });
}

// Adding is possible as long as at least one row is selected.
void frmPrebook::selectionChanged()
{
    mnuNew->setEnabled(!DBGrid1->selectionModel()->selectedRows().isEmpty());
}

// Asks for confirmation, checks the boxes, then books the item for the selected customers. A "No"
// or a refused entry returns before anything is written and leaves the details and selection as
// they are.
void frmPrebook::addPrebooks()
{
    Interaction& ui = m_session.interaction();
    trapErrors(ui, [this, &ui] {
        if (ui.message(QStringLiteral("Add pre-book for selected customers. Are you sure ?"),
                       QStringLiteral("Add Pre-book"), Buttons::YesNo) != Answer::Yes)
            return;
        PrebookBoxes boxes{Text3->text(), Text4->text(), Text5->text()};
        const auto read = readPrebookBoxes(ui, boxes);
        // The texts are copied back before the result is examined, so the boxes show what was read
        // even when the entry is refused.
        Text4->setText(boxes.quantity);
        Text5->setText(boxes.price);
        // The refusal names the box to correct: 0 is the ship date, 1 the quantity, and other
        // values the price.
        if (const auto* refused = std::get_if<PrebookEntryRefused>(&read)) {
            (refused->focus == 0 ? Text3 : refused->focus == 1 ? Text4 : Text5)->setFocus();
            return;
        }
        PrebookValues v = std::get<PrebookValues>(read);
        // Item and vendor come from the row loaded by getNum, not from the text on screen.
        if (m_item) {
            v.item = rv::whole(*m_item, QStringLiteral("Item_Number"));
            v.vendor = rv::whole(*m_item, QStringLiteral("Primary_Vendor"));
        }
        v.message = Text2->text();
        v.addAsNewOrder = Check1->isChecked();
        v.promptAtOrder = Check2->isChecked();
        v.promotion = promotionOfEntry(Combo5->currentText());
        std::vector<std::int32_t> customers;
        QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
        // Qt does not promise an order for selectedRows. Sorting passes the customers on in grid
        // order, whatever order they were clicked in.
        std::sort(selected.begin(), selected.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        for (const QModelIndex& index : selected)
            customers.push_back(value::toLong(DBGrid1->item(index.row(), 0)->text(), 0));
        const int count = orderimport::addPrebooks(m_session.mainDb(), customers, v);
        DBGrid1->clearSelection();
        // The message has to be built before resetItem, which clears the item number it prints.
        ui.message(QStringLiteral("Prebook: %1  %2\r\n\r\nShip Date: %3\r\n\r\nTotal Customers: %4")
                       .arg(Text1->text(), Label2->text(), Text3->text())
                       .arg(count),
                   QStringLiteral("Prebook(s) Complete"));
        resetItem();
    });
}

// Goes back to item entry from any state. m_item and the grid rows are kept but out of reach:
// mnuNew is off until refreshCustomers, which needs Command3, which getNum enables after a new
// lookup.
void frmPrebook::resetItem()
{
    Frame2->hide();
    Frame3->hide();
    Text1->clear();
    Text1->setEnabled(true);
    // The box must be enabled first, because a disabled widget does not take the focus.
    Text1->setFocus();
    Command2->setEnabled(true);
    Command3->setEnabled(false);
    mnuNew->setEnabled(false);
}

// Drops the entry in progress before the recall window opens, so an item loaded earlier is not
// still waiting when it closes.
void frmPrebook::recall()
{
    resetItem();
    frmPrebookRecall window(m_session, this);
    m_session.interaction().exec(window);
}

} // namespace kx::orderimport
