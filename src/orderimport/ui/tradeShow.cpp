/*
 * Builds the two-page trade show window and links its grids to the database. getList reads entries
 * into m_entries and draws them in DBGrid2, and getSelections does the same with m_items and
 * DBGrid1. Grid row r always stands for vector element r, and the edit, delete and add handlers
 * depend on that to find the record behind a row. The show and vendor chosen on the first page
 * also decide where items picked on the second page go, so pageChanged refuses the second page
 * until both are chosen. After an add or a delete the template grid is read again, not patched.
 */
#include "orderimport/ui/tradeShow.h"

#include "common/ui/dialog_support.h"
#include "orderimport/trade_show.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{
// One column of the template grid. The field name serves twice: it picks the value to draw in
// getList and names the column to save in cellChanged.
struct TemplateColumn {
    const char* caption;
    const char* field;
    bool editable;
};
// The position in this table is the grid's column number, so cellChanged can index it with the
// column it is given. Reordering rows here moves caption, field and edit right together.
const TemplateColumn kTemplate[] = {
    {"Promo ID", "TradeShow_ID", false},        {"Vendor", "TradeShow_Vendor", false},
    {"Vendor Name", "V_Description", false},    {"Item Number", "TradeShow_Item_Number", false},
    {"Description", "Description", false},      {"TradeShow Description", "TradeShow_Description", true},
    {"Price", "TradeShow_Price", true},         {"Discount", "TradeShow_Discount", true},
    {"Ship Date", "TradeShow_ShipDate", true},  {"Option", "TradeShow_Option", true},
    {"Item Group", "TradeShow_ItemGroup", true}};
// These names are both the column headings of DBGrid1 and the keys looked up in the item rows, so
// renaming one for display would also empty its column.
const char* const kItemFields[] = {"Item_Number", "Description", "Pack",   "Size",
                                   "CaseCount",   "Price1",      "Retail1"};

// Makes a named line edit whose maxLength stops longer typing at the widget itself. With right
// set, the text is aligned as the number fields need.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, bool right = false)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    if (right) e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// Creates the widgets first, then fills the lists, and connects the signals last. The order
// matters: adding the first tab makes QTabWidget emit currentChanged, which would otherwise run
// pageChanged and its getList before the user has done anything.
tradeShow::tradeShow(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("tradeShow"));
    setWindowTitle(QStringLiteral("Trade Show Template Manager"));
    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* exitAction = file->addAction(QStringLiteral("Exit"));
    QMenu* reports = menus->addMenu(QStringLiteral("&Reports"));
    mnuOrderForm = named(reports->addAction(QStringLiteral("Print Order Form(s)")), "mnuOrderForm");
    mnuTradeList = named(reports->addAction(QStringLiteral("Print Trade Show Item List")), "mnuTradeList");

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* listPage = new QWidget;
    Combo5 = named(new QComboBox(listPage), "Combo5");
    Combo4 = named(new QComboBox(listPage), "Combo4");
    Command3 = named(new QPushButton(QStringLiteral("Refresh"), listPage), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), listPage), "Command1");
    DBGrid2 = named(new QTableWidget(0, static_cast<int>(std::size(kTemplate)), listPage), "DBGrid2");
    QStringList captions;
    for (const TemplateColumn& c : kTemplate)
        captions << QString::fromLatin1(c.caption);
    DBGrid2->setHorizontalHeaderLabels(captions);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* listForm = new QFormLayout;
    listForm->addRow(QStringLiteral("Trade Show Select:"), Combo5);
    listForm->addRow(QStringLiteral("Vendor Select:"), Combo4);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addLayout(listForm);
    listLayout->addLayout(common::buttonRow({Command3, Command1}));
    listLayout->addWidget(new QLabel(QStringLiteral("TRADE SHOW - Template Manager"), listPage));
    listLayout->addWidget(DBGrid2, 1);

    auto* selPage = new QWidget;
    Frame6 = named(new QGroupBox(selPage), "Frame6");
    Text2 = box(Frame6, "Text2", 6, true);
    Text3 = box(Frame6, "Text3", 6, true);
    Combo6 = named(new QComboBox(Frame6), "Combo6");
    Combo6->addItems(tradeShowOptionEntries());
    Text5 = box(Frame6, "Text5", 10);
    Text4 = box(Frame6, "Text4", 28);
    Text6 = box(Frame6, "Text6", 10);
    cmdAdd = named(new QPushButton(QStringLiteral("Add Selected"), Frame6), "cmdAdd");
    auto* offer = new QFormLayout(Frame6);
    offer->addRow(QStringLiteral("Price:"), Text2);
    offer->addRow(QStringLiteral("Discount:"), Text3);
    offer->addRow(QStringLiteral("Special Option:"), Combo6);
    offer->addRow(QStringLiteral("Ship Date:"), Text5);
    offer->addRow(QStringLiteral("Trade Show Item Message (Max 28 Characters):"), Text4);
    offer->addRow(QStringLiteral("Item Group:"), Text6);
    offer->addRow(cmdAdd);
    Frame3 = named(new QGroupBox(selPage), "Frame3");
    Text1 = box(Frame3, "Text1", 6, true);
    Combo3 = named(new QComboBox(Frame3), "Combo3");
    Combo2 = named(new QComboBox(Frame3), "Combo2");
    Combo1 = named(new QComboBox(Frame3), "Combo1");
    Text10 = box(Frame3, "Text10", 28);
    Text10->setText(QStringLiteral("*"));
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), Frame3), "Command2");
    Command4 = named(new QPushButton(QStringLiteral("Select All"), Frame3), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("Clear All"), Frame3), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("Exit"), Frame3), "Command6");
    // Select All stays off until getSelections has filled the grid once.
    Command4->setEnabled(false);
    auto* filter = new QFormLayout(Frame3);
    filter->addRow(QStringLiteral("Item Number ="), Text1);
    filter->addRow(QStringLiteral("Vendor ="), Combo3);
    filter->addRow(QStringLiteral("Price Class  ="), Combo2);
    filter->addRow(QStringLiteral("Sales Category ="), Combo1);
    filter->addRow(QStringLiteral("Description  ="), Text10);
    filter->addRow(new QLabel(QStringLiteral("* (All Items)"), Frame3));
    filter->addRow(common::buttonRow({Command2, Command4, Command5, Command6}));
    DBGrid1 = named(new QTableWidget(0, static_cast<int>(std::size(kItemFields)), selPage), "DBGrid1");
    QStringList itemCaptions;
    for (const char* f : kItemFields)
        itemCaptions << QString::fromLatin1(f);
    DBGrid1->setHorizontalHeaderLabels(itemCaptions);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row and leaves the others selected, so several items
    // can be gathered without holding a key.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame6);
    frames->addWidget(Frame3);
    auto* selLayout = new QVBoxLayout(selPage);
    selLayout->addLayout(frames);
    selLayout->addWidget(new QLabel(QStringLiteral("TRADE SHOW - Selection List"), selPage));
    selLayout->addWidget(DBGrid1, 1);
    SSTab1->addTab(listPage, QStringLiteral("Trade Show List"));
    SSTab1->addTab(selPage, QStringLiteral("Selection List"));
    // Both frames stay hidden until pageChanged has loaded a show and vendor for them to work on.
    Frame6->hide();
    Frame3->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(SSTab1);
    resize(980, 640);

    // The lists are filled in sequence inside one trap, so a query that throws leaves the lists
    // after it unfilled while the window itself still opens.
    trapErrors(m_session.interaction(), [this] {
        db::Database& db = m_session.mainDb();
        Combo5->addItems(tradeShowEntries(db, true));
        // One vendor list fills both Combo4 and Combo3, so a given index means the same vendor in
        // each. getList depends on this when it copies the index across.
        const QStringList vendors = vendorEntries(db, 6);
        Combo4->addItems(vendors);
        Combo3->addItems(vendors);
        Combo1->addItems(salesCategoryEntries(db));
        Combo2->addItems(priceClassEntries(db));
    });

    for (QPushButton* b : {Command1, Command6})
        connect(b, &QPushButton::clicked, this, &tradeShow::reject);
    connect(exitAction, &QAction::triggered, this, &tradeShow::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { getList(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, &tradeShow::pageChanged);
    connect(Command2, &QPushButton::clicked, this, &tradeShow::getSelections);
    connect(Command4, &QPushButton::clicked, this, &tradeShow::selectAll);
    connect(Command5, &QPushButton::clicked, this, [this] { DBGrid1->clearSelection(); });
    connect(cmdAdd, &QPushButton::clicked, this, &tradeShow::addSelected);
    // QTableWidget emits cellChanged for items set by code as well as for typed edits, which is
    // why getList raises m_filling while it fills the grid.
    connect(DBGrid2, &QTableWidget::cellChanged, this, &tradeShow::cellChanged);
    auto* remove = new QAction(DBGrid2);
    remove->setShortcut(QKeySequence::Delete);
    // The shortcut works only while the grid itself has the focus. With an open cell editor the
    // Delete key therefore edits the text and does not ask to delete the entry.
    remove->setShortcutContext(Qt::WidgetShortcut);
    DBGrid2->addAction(remove);
    connect(remove, &QAction::triggered, this, &tradeShow::deleteSelectedEntries);
    connect(mnuOrderForm, &QAction::triggered, this, [this] { printReport(true); });
    connect(mnuTradeList, &QAction::triggered, this, [this] { printReport(false); });
}

// Gives the number of the selected show, or 0 for the first two positions, the prompt and 'All',
// and for an empty list (index -1). The first entry with a number of its own is at index 2.
std::int32_t tradeShow::chosenShow() const
{
    return Combo5->currentIndex() < 2 ? 0 : numberOfEntry(Combo5->currentText());
}

// Works like chosenShow, but just one leading entry stands for no particular vendor, so numbers
// are read from index 1 on.
std::int32_t tradeShow::chosenVendor() const
{
    return Combo4->currentIndex() < 1 ? 0 : numberOfEntry(Combo4->currentText());
}

// Reads the entries of the chosen show and vendor and redraws the whole template grid. The result
// tells pageChanged whether it may go on: it is false when no choice was made, and otherwise it is
// what trapErrors returns.
bool tradeShow::getList()
{
    if (Combo5->currentIndex() == 0) {
        m_session.interaction().message(QStringLiteral("Please select a 'Trade Show Definition' or 'All'"),
                                        QStringLiteral("Select Trade Show"));
        return false;
    }
    return trapErrors(m_session.interaction(), [this] {
        m_entries = tradeShowTemplate(m_session.mainDb(), chosenShow(), chosenVendor());
        // From here until the last cell is set, cellChanged returns at once. Without the flag each
        // cell drawn would be written back to the database as if the user had typed it.
        m_filling = true;
        DBGrid2->setRowCount(static_cast<int>(m_entries.size()));
        for (int r = 0; r < DBGrid2->rowCount(); ++r)
            for (int c = 0; c < static_cast<int>(std::size(kTemplate)); ++c) {
                // setItem hands the new item to the table, which deletes the one it replaces, so
                // nothing has to be freed here.
                auto* item = new QTableWidgetItem(
                    tradeShowCellText(m_entries[r], QString::fromLatin1(kTemplate[c].field)));
                // Clearing the flag cell by cell makes the column read-only while its neighbours
                // can still be edited.
                if (!kTemplate[c].editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                DBGrid2->setItem(r, c, item);
            }
        m_filling = false;
        // Carries the vendor over to the filter of the second page, so its search starts with the
        // vendor the items will be added for. The user can still pick another one there.
        Combo3->setCurrentIndex(Combo4->currentIndex());
    });
}

// Runs on a change to either page. Returning to the first page reloads the grid too, and the
// second page opens its frames only after getList has succeeded.
void tradeShow::pageChanged(int page)
{
    if (page == 1 && (Combo5->currentIndex() < 2 || Combo4->currentIndex() == 0)) {
        m_session.interaction().message(
            QStringLiteral(
                "You must select a 'Trade Show Definition' and 'Vendor' before making item selections."),
            QStringLiteral("Trade Show"));
        // This emits currentChanged again, so the method is entered a second time for page 0
        // before this call returns.
        SSTab1->setCurrentIndex(0);
        return;
    }
    if (!getList()) return;
    // The title is more than decoration: addSelected passes it on to addTradeShowItems, so it has
    // to match the choice the grid was loaded with.
    Frame6->setTitle(Combo5->currentText() + QStringLiteral("  |  ") + Combo4->currentText());
    Frame6->show();
    Frame3->show();
}

// Turns the filter frame into a TradeShowItemFilter, queries the items and shows them. It can be
// called repeatedly; each call replaces both m_items and the grid's contents.
void tradeShow::getSelections()
{
    trapErrors(m_session.interaction(), [this] {
        TradeShowItemFilter f;
        // Price class and sales category are passed as list positions, unlike the vendor, whose
        // number is taken from the entry's text. The entry order of Combo2 and Combo1 therefore
        // carries meaning.
        f.priceClass = Combo2->currentIndex();
        f.salesCategory = Combo1->currentIndex();
        f.vendor = Combo3->currentIndex() < 1 ? 0 : numberOfEntry(Combo3->currentText());
        f.description = Text10->text();
        f.item = Text1->text();
        m_items = tradeShowItems(m_session.mainDb(), f);
        // Selection belongs to row positions, so it is dropped before the rows change; otherwise a
        // row picked in the old result would stay selected for a different item.
        DBGrid1->clearSelection();
        DBGrid1->setRowCount(static_cast<int>(m_items.size()));
        for (int r = 0; r < DBGrid1->rowCount(); ++r)
            for (int c = 0; c < static_cast<int>(std::size(kItemFields)); ++c)
                DBGrid1->setItem(
                    r, c, new QTableWidgetItem(rv::asText(m_items[r], QString::fromLatin1(kItemFields[c]))));
        Command4->setEnabled(true);
    });
}

// Queries again first, so the selection covers what the filter fields say now and not an earlier
// result.
void tradeShow::selectAll()
{
    getSelections();
    DBGrid1->selectAll();
}

// Collects the selected items, has the offer fields checked, and stores the items under the show
// and vendor of the first page. Nothing is written when no row is selected or a field is refused.
void tradeShow::addSelected()
{
    // In the order the rows were selected; "Select All" gives the query's order.
    std::vector<SelectedItem> items;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows()) {
        // The grid row is the index into m_items, which holds because getSelections fills both
        // together and the grid is never sorted here.
        const db::Row& r = m_items.at(static_cast<std::size_t>(i.row()));
        items.push_back(
            {rv::whole(r, QStringLiteral("Item_Number")), rv::text(r, QStringLiteral("Description"))});
    }
    if (items.empty()) {
        m_session.interaction().message(QStringLiteral("Please select one or more items"),
                                        QStringLiteral("No Selection"));
        return;
    }
    // The values go in by position: price, discount, ship date, message, item group, option index.
    // The answer is either a finished offer or the number of the field to correct.
    const auto offer =
        verifyTradeShowOffer(m_session.interaction(), {Text2->text(), Text3->text(), Text5->text(),
                                                       Text4->text(), Text6->text(), Combo6->currentIndex()});
    // An int means refusal: 0 puts the focus on the ship date, 1 on the price and any other number
    // on the discount.
    if (const int* focus = std::get_if<int>(&offer)) {
        (*focus == 0 ? Text5 : *focus == 1 ? Text2 : Text3)->setFocus();
        return;
    }
    trapErrors(m_session.interaction(), [&] {
        addTradeShowItems(m_session.mainDb(), m_session.interaction(), chosenShow(), chosenVendor(),
                          std::get<TradeShowOffer>(offer), items, Frame6->title());
        // Reached only when the items were added without an exception. After a failure the rows
        // stay selected, so the user can try again without picking them anew.
        DBGrid1->clearSelection();
    });
    getList();
}

// Saves one edited cell at once. The field decides how the text is read: ship date as a date,
// description and item group as plain text, and the other editable columns as numbers. A refused
// entry returns before anything is written.
void tradeShow::cellChanged(int row, int column)
{
    if (m_filling || row < 0 || row >= static_cast<int>(m_entries.size())) return;
    const QString field = QString::fromLatin1(kTemplate[column].field);
    QString text = DBGrid2->item(row, column)->text().trimmed();
    // This value stands as it is for the two text fields; the branches below replace it for dates
    // and numbers.
    QVariant v = text;
    if (field == QLatin1String("TradeShow_ShipDate")) {
        const auto d = value::toDate(text);
        if (!d) {
            m_session.interaction().message(QStringLiteral("Invalid Ship Date"),
                                            QStringLiteral("Trade Show"));
            return;
        }
        v = *d;
    } else if (field != QLatin1String("TradeShow_Description") &&
               field != QLatin1String("TradeShow_ItemGroup")) {
        // Dollar signs and thousands commas are removed before the number test, so "$1,250.50" is
        // checked as "1250.50" and saved as 1250.5. A cleared cell is saved as 0.
        text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        if (!text.isEmpty() && !value::isNumeric(text)) {
            m_session.interaction().message(QStringLiteral("Invalid Entry"), QStringLiteral("Trade Show"));
            return;
        }
        v = value::toDouble(text.isEmpty() ? QStringLiteral("0") : text);
    }
    trapErrors(m_session.interaction(), [&] {
        // The record is found by the entry ID kept in m_entries, not by its position. The other
        // values in that row keep what was read last until the next getList.
        saveTradeShowCell(m_session.mainDb(), m_entries[row].value(QStringLiteral("TradeShow_Entry_ID")),
                          field, v);
    });
}

// Asks once for the whole selection, then deletes entry by entry. Any answer but Yes leaves
// everything as it is.
void tradeShow::deleteSelectedEntries()
{
    const auto rows = DBGrid2->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    if (m_session.interaction().message(QStringLiteral("Delete the selected entries ?"),
                                        QStringLiteral("Trade Show"), Buttons::YesNo, Icon::Question,
                                        Answer::No) != Answer::Yes)
        return;
    // m_entries is not touched during the loop, so the row numbers taken before the question stay
    // valid. An exception ends the loop with the earlier entries already deleted.
    trapErrors(m_session.interaction(), [&] {
        for (const QModelIndex& i : rows)
            deleteTradeShowEntry(
                m_session.mainDb(),
                m_entries.at(static_cast<std::size_t>(i.row())).value(QStringLiteral("TradeShow_Entry_ID")));
    });
    // Runs after a failure as well, so the grid shows what is left in the table.
    getList();
}

// Prints one of two reports for the first page's choice. The order form needs one definite show,
// index 2 or higher, while the item list also accepts 'All' at index 1. The vendor is optional for
// both and goes in as 0 when none is chosen.
void tradeShow::printReport(bool orderForm)
{
    const int at = Combo5->currentIndex();
    if (at == 0 || (orderForm && at == 1)) {
        m_session.interaction().message(
            orderForm ? QStringLiteral("Please select a 'Trade Show Definition'")
                      : QStringLiteral("Please select a 'Trade Show Definition' or 'All'"),
            QStringLiteral("Select Trade Show"));
        return;
    }
    printListReport(m_session, tradeShowReportRun(orderForm, chosenShow(), chosenVendor(),
                                                  m_session.settings.tradeShowOrderForm));
}

} // namespace kx::orderimport
