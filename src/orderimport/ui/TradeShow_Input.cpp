/*
 * Turns quantities typed against a trade show's entries into pre-books for a customer. refresh
 * loads the chosen show into a work database, reads it back sorted into m_rows and fills the grid
 * from there; each quantity edit is written straight back to the work database. processEntries
 * therefore collects just the customer, the options and the frame title, and hands them over
 * together with the work database. Grid row r stands for m_rows[r], so the two must keep the same
 * order. The customer is independent of the entries and can be looked up before or after
 * quantities are typed.
 */
#include "orderimport/ui/TradeShow_Input.h"

#include "common/ui/dialog_support.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "orderimport/prebook_reports.h"
#include "orderimport/trade_show.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
// Pairs a grid heading with the work-row field that tradeShowCellText is asked for.
struct InputColumn {
    const char* caption;
    const char* field;
};
// The order here is the column order of the grid. The quantity must stay first: refresh leaves
// column 0 alone editable, and quantityChanged ignores edits elsewhere. Two columns share the
// caption "Vendor" but show different fields.
const InputColumn kInputColumns[] = {{"Enter Qty  ", "Qty2"},
                                     {"Item Number", "TradeShow_Item_Number"},
                                     {"Description", "Description"},
                                     {"Show Message", "TradeShow_Description"},
                                     {"Vendor", "V_Description"},
                                     {"Vendor", "TradeShow_Vendor"},
                                     {"Item Group", "TradeShow_ItemGroup"},
                                     {"Ship Date", "TradeShow_ShipDate"},
                                     {"Price", "TradeShow_Price"},
                                     {"Discount", "TradeShow_Discount"},
                                     {"Option", "TradeShow_Option"}};

} // namespace

// Builds the window with both lower frames hidden, so the first step open to the user is to pick a
// show and press Refresh; the customer lookups already work from the menu.
TradeShow_Input::TradeShow_Input(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TradeShow_Input"));
    setWindowTitle(QStringLiteral("Create Pre-Books from Trade Show Orders"));
    auto* menus = new QMenuBar(this);
    QAction* exitAction = menus->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Exit"));
    QMenu* edit = menus->addMenu(QStringLiteral("Edit"));
    mnuCNM = named(edit->addAction(QStringLiteral("Find by Name")), "mnuCNM");
    mnuCNM->setShortcut(Qt::Key_F12);
    mnuCN = named(edit->addAction(QStringLiteral("Find by Number")), "mnuCN");
    mnuCN->setShortcut(Qt::Key_F11);

    auto* selection = new QGroupBox(this);
    Combo1 = named(new QComboBox(selection), "Combo1");
    Combo1->addItems(tradeShowSorts());
    Combo4 = named(new QComboBox(selection), "Combo4");
    Combo5 = named(new QComboBox(selection), "Combo5");
    Command3 = named(new QPushButton(QStringLiteral("Refresh"), selection), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), selection), "Command1");
    auto* selForm = new QFormLayout(selection);
    selForm->addRow(QStringLiteral("Sort:"), Combo1);
    selForm->addRow(QStringLiteral("Vendor Select:"), Combo4);
    selForm->addRow(QStringLiteral("Trade Show Select:"), Combo5);
    selForm->addRow(common::buttonRow({Command3, Command1}));

    Frame1 = named(new QGroupBox(this), "Frame1");
    DBGrid1 = named(new QTableWidget(0, static_cast<int>(std::size(kInputColumns)), Frame1), "DBGrid1");
    QStringList captions;
    for (const InputColumn& c : kInputColumns)
        captions << QString::fromLatin1(c.caption);
    DBGrid1->setHorizontalHeaderLabels(captions);
    (new QVBoxLayout(Frame1))->addWidget(DBGrid1);

    Frame2 = named(new QGroupBox(this), "Frame2");
    Label2 = named(new QLabel(QStringLiteral("Customer:"), Frame2), "Label2");
    Label1 = named(new QLabel(Frame2), "Label1");
    Label4 = named(new QLabel(Frame2), "Label4");
    Check1 = named(new QCheckBox(QStringLiteral("Create As New Order"), Frame2), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Prompt At Order"), Frame2), "Check2");
    Check10 = named(new QCheckBox(QStringLiteral("Override Ship Date"), Frame2), "Check10");
    Check1->setChecked(true);
    Check2->setChecked(true);
    Text2 = named(new QLineEdit(Frame2), "Text2");
    Text2->setMaxLength(10);
    cmdUnload = named(new QPushButton(QStringLiteral("Reset Customer"), Frame2), "cmdUnload");
    cmdUpdate = named(new QPushButton(QStringLiteral("&Process Entries"), Frame2), "cmdUpdate");
    auto* customer = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label4)})
        customer->addWidget(w);
    customer->addStretch();
    customer->addWidget(new QLabel(QStringLiteral("F11 / F12 Lookup"), Frame2));
    auto* checks = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check2),
                       static_cast<QWidget*>(Check10), static_cast<QWidget*>(Text2)})
        checks->addWidget(w);
    auto* frame2 = new QVBoxLayout(Frame2);
    frame2->addLayout(customer);
    frame2->addLayout(checks);
    frame2->addLayout(common::buttonRow({cmdUnload, cmdUpdate}));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(selection);
    layout->addWidget(Frame1, 1);
    layout->addWidget(Frame2);
    resize(1000, 640);
    // processEntries later takes the hidden state of Frame1 as the sign that no show has been
    // loaded, so this hide is more than cosmetic.
    Frame1->hide();
    Frame2->hide();
    Label2->hide();

    trapErrors(m_session.interaction(), [this] {
        Combo5->addItems(tradeShowEntries(m_session.mainDb(), false));
        Combo4->addItems(vendorEntries(m_session.mainDb(), 6));
    });
    connect(Command1, &QPushButton::clicked, this, &TradeShow_Input::reject);
    connect(exitAction, &QAction::triggered, this, &TradeShow_Input::reject);
    connect(Command3, &QPushButton::clicked, this, &TradeShow_Input::refresh);
    connect(mnuCN, &QAction::triggered, this, &TradeShow_Input::findByNumber);
    connect(mnuCNM, &QAction::triggered, this, &TradeShow_Input::findByName);
    connect(cmdUnload, &QPushButton::clicked, this, &TradeShow_Input::resetCustomer);
    connect(cmdUpdate, &QPushButton::clicked, this, &TradeShow_Input::processEntries);
    // cellChanged fires for items set by code as well as for typed ones, which is why refresh
    // raises m_filling while it fills the grid.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TradeShow_Input::quantityChanged);
}

TradeShow_Input::~TradeShow_Input() = default;

// Opens the work database on first use and keeps it for the life of the window. If opening throws,
// m_work stays empty and the next call tries again.
db::Database& TradeShow_Input::work()
{
    if (!m_work) m_work = openTradeShowWork(m_session);
    return *m_work;
}

// Reloads the work table for the selected show and vendor, then rebuilds m_rows and the grid from
// it.
void TradeShow_Input::refresh()
{
    trapErrors(m_session.interaction(), [this] {
        // The first entry of each list stands for no choice and is passed on as 0; for other
        // entries the number is read out of the entry's text. A show is required, while vendor 0
        // goes on to loadTradeShowWork.
        const std::int32_t show = Combo5->currentIndex() == 0 ? 0 : numberOfEntry(Combo5->currentText());
        if (show == 0) {
            // Without a show the work table and m_rows are emptied together. The range check in
            // quantityChanged then drops edits to rows still in the grid.
            work().execute(QStringLiteral("DELETE FROM Trade_Show"));
            m_rows.clear();
            m_session.interaction().message(QStringLiteral("Please select a 'Trade Show Definition'"),
                                            QStringLiteral("Select Trade Show"));
            return;
        }
        const std::int32_t vendor = Combo4->currentIndex() == 0 ? 0 : numberOfEntry(Combo4->currentText());
        // The load has to come first, because the rows are read back from the work table and not
        // from the main database. Combo1's index is passed as the sort, so it relies on the order
        // tradeShowSorts gives.
        loadTradeShowWork(m_session.mainDb(), work(), show, vendor);
        m_rows = tradeShowWorkRows(work(), Combo1->currentIndex());
        // Each setItem below emits cellChanged. With the flag down, filling column 0 would write
        // every quantity back to the work table it was just read from.
        m_filling = true;
        DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
        for (int r = 0; r < DBGrid1->rowCount(); ++r)
            for (int c = 0; c < static_cast<int>(std::size(kInputColumns)); ++c) {
                auto* item = new QTableWidgetItem(
                    tradeShowCellText(m_rows[r], QString::fromLatin1(kInputColumns[c].field)));
                if (c != 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                DBGrid1->setItem(r, c, item);
            }
        m_filling = false;
        // processEntries passes this title on as the order caption, so it keeps the show and
        // vendor that were loaded even if the lists are changed afterwards.
        Frame1->setTitle(Combo5->currentText() + QStringLiteral("  |  ") + Combo4->currentText());
        Frame1->show();
        Frame2->show();
    });
}

// Saves one typed quantity at once. Edits made while the grid is filling, outside column 0 or
// beyond m_rows are ignored.
void TradeShow_Input::quantityChanged(int row, int column)
{
    if (m_filling || column != 0 || row < 0 || row >= static_cast<int>(m_rows.size())) return;
    trapErrors(m_session.interaction(), [&] {
        // The entry is found by its ID in m_rows at the same index. Sorting the grid without
        // m_rows would put the quantity on another entry.
        setTradeShowQuantity(work(), m_rows[row].value(QStringLiteral("TradeShow_Entry_ID")),
                             DBGrid1->item(row, 0)->text().trimmed());
    });
}

// Sets the number used for processing and the labels together, so the customer on screen is the
// one the orders go to.
void TradeShow_Input::setCustomer(long number, const QString& name)
{
    m_customer = static_cast<std::int32_t>(number);
    Label1->setText(QString::number(number));
    Label4->setText(name);
    Label2->show();
}

// Closing the lookup without a choice leaves the current customer in place.
void TradeShow_Input::findByNumber()
{
    customers::C_LookupnGlobal lookup(m_session, this);
    m_session.interaction().exec(lookup);
    if (lookup.chosen) setCustomer(lookup.chosen->number, lookup.chosen->name);
}

// The name list is read from the main database before the lookup opens, so the whole step runs
// under trapErrors.
void TradeShow_Input::findByName()
{
    trapErrors(m_session.interaction(), [this] {
        customers::C_LookupGlobal lookup(m_session, customers::allCustomerNames(m_session.mainDb()), this);
        m_session.interaction().exec(lookup);
        if (lookup.chosen) setCustomer(lookup.chosen->number, lookup.chosen->name);
    });
}

// Forgets the customer and puts the vendor list back to its first entry. The loaded entries and
// typed quantities stay; the vendor change takes effect at the next Refresh.
void TradeShow_Input::resetCustomer()
{
    m_customer.reset();
    Label1->clear();
    Label4->clear();
    Label2->hide();
    Combo4->setCurrentIndex(0);
}

// Gathers the options from the screen and runs the processing on the work table. m_customer is
// passed as an optional and may be empty here.
void TradeShow_Input::processEntries()
{
    if (DBGrid1->currentItem()) DBGrid1->closePersistentEditor(DBGrid1->currentItem());
    ShowOrder o;
    o.customerName = Label4->text();
    o.addAsNewOrder = Check1->isChecked();
    o.promptAtOrder = Check2->isChecked();
    o.overrideShipDate = Check10->isChecked();
    o.overrideDate = Text2->text();
    o.caption = Frame1->title();
    // isHidden reports the frame's own state. isVisible would also be false whenever the window
    // around it is not showing.
    o.loaded = !Frame1->isHidden();
    // Both buttons stay off while processing may be asking questions, so it cannot be started
    // twice or lose its customer midway. They are turned on again after trapErrors, outside the
    // lambda, so an early end of the work does not skip that.
    cmdUpdate->setEnabled(false);
    cmdUnload->setEnabled(false);
    trapErrors(m_session.interaction(), [&] {
        processTradeShowOrders(m_session.mainDb(), work(), m_session.interaction(), m_customer, o);
    });
    cmdUpdate->setEnabled(true);
    cmdUnload->setEnabled(true);
}

} // namespace kx::orderimport
