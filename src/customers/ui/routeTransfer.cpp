/*
 * Collects the lines of an inventory transfer for one salesperson or route and posts them. The
 * window has two states, switched by setEntering(): choosing the route, then entering items for
 * it. An item goes from findItem() through getNum() and showItem() into m_item, and addQuantity()
 * stores it as a new line under the next number after m_lastLine. Lines are kept in the main
 * database as they are entered, so reloadGrid() reads them back after each change and notes their
 * keys in m_gridKeys, which edits and deletions use to name a line.
 */
#include "customers/ui/routeTransfer.h"

#include "common/date_prompts.h"
#include "common/session_report.h"
#include "common/ui/dateRangeSelect.h"
#include "items/ui/InvLookupItem.h"
#include "platform/convert.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kx::customers
{

namespace
{
const QString kSelection = QStringLiteral("Invalid Selection");

// The field name serves both to read a cell from the row and to save an edit, so it must be right
// for both.
struct GridColumn {
    const char* heading;
    const char* field;
    bool editable;
};
// The order matters beyond the display: kDateColumn and the test for column 3 (Item) in
// cellEdited() are positions in this table and must be changed along with it.
constexpr GridColumn kColumns[] = {
    {"Line", "Line_Number", false},
    {"QTY", "Qty", true},
    {"Brkn Units", "Qty_Units", true},
    {"Item", "Item_Number", true},
    {"Description", "Description", false},
    {"Size", "Size", false},
    {"Pack", "Pack", false},
    {"Case Count", "Casecount", false},
    {"UPC Number", "Upc_Number", false},
    {"Vendor Item Number", "Vendor_ItemNumberAlpha", false},
    {"Date", "Control_Date", true},
};
// Counted from zero: Line is 0, Item is 3 and Date is 10.
constexpr int kDateColumn = 10;
} // namespace

// Builds the controls for both states at once; setEntering() at the end shows those for choosing a
// route.
routeTransfer::routeTransfer(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("routeTransfer"));
    setWindowTitle(QStringLiteral("Inventory: Transfer Route Inventory"));
    auto* outer = new QVBoxLayout(this);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    mnuExit = named(file->addAction(QStringLiteral("E&xit")), "mnuExit");
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    mnuEdit = edit->menuAction();
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuDelete = named(edit->addAction(QStringLiteral("Delete Selected Line(s)")), "mnuDelete");
    QMenu* print = edit->addMenu(QStringLiteral("Print Pending Transfers"));
    mnuPrintCurrent = named(print->addAction(QStringLiteral("Current Route Only")), "mnuPrintCurrent");
    mnuPrintAll = named(print->addAction(QStringLiteral("All Routes")), "mnuPrintAll");
    mnuClear = named(edit->addAction(QStringLiteral("Clear Entries")), "mnuClear");
    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    // A menu is switched on and off through its action, which is how setEntering() blocks the
    // whole Tools menu while no route is chosen.
    mnuTools = tools->menuAction();
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuLoad = named(tools->addAction(QStringLiteral("Load Transfer From Updated Sales")), "mnuLoad");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuAutoScan = named(options->addAction(QStringLiteral("Auto Scan Qty=1")), "mnuAutoScan");
    mnuAutoScan->setCheckable(true);
    outer->setMenuBar(bar);

    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* f1 = new QGridLayout(Frame1);
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    Command1 = named(new QPushButton(QStringLiteral("Select Salesperson/Route"), Frame1), "Command1");
    f1->addWidget(Combo1, 0, 0);
    f1->addWidget(Command1, 0, 1);
    outer->addWidget(Frame1);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(new QLabel(QStringLiteral("Item # / UPC / Desc:"), Frame2), 0, 0);
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Command2 = named(new QPushButton(QStringLiteral("&OK"), Frame2), "Command2");
    lblAutoScan = named(new QLabel(QStringLiteral("Auto Scan QTY=1"), Frame2), "lblAutoScan");
    f2->addWidget(Text1, 0, 1);
    f2->addWidget(Command2, 0, 2);
    f2->addWidget(lblAutoScan, 0, 3);
    Frame3 = named(new QGroupBox(Frame2), "Frame3");
    auto* f3 = new QGridLayout(Frame3);
    lblItem = named(new QLabel(Frame3), "lblItem");
    lblDescription = named(new QLabel(Frame3), "lblDescription");
    lblSize = named(new QLabel(Frame3), "lblSize");
    lblUnit = named(new QLabel(Frame3), "lblUnit");
    Text2 = named(new QLineEdit(Frame3), "Text2");
    Command3 = named(new QPushButton(QStringLiteral("Add"), Frame3), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Cancel"), Frame3), "Command4");
    f3->addWidget(lblItem, 0, 0);
    f3->addWidget(lblDescription, 0, 1, 1, 2);
    f3->addWidget(lblSize, 0, 3);
    f3->addWidget(lblUnit, 1, 0);
    f3->addWidget(new QLabel(QStringLiteral("Quantity:"), Frame3), 1, 1);
    f3->addWidget(Text2, 1, 2);
    f3->addWidget(Command3, 1, 3);
    f3->addWidget(Command4, 1, 4);
    f2->addWidget(Frame3, 1, 0, 1, 4);
    outer->addWidget(Frame2);

    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* f4 = new QGridLayout(Frame4);
    DBGrid1 = named(new QTableWidget(0, static_cast<int>(std::size(kColumns)), Frame4), "DBGrid1");
    QStringList headings;
    for (const GridColumn& c : kColumns)
        headings << QString::fromLatin1(c.heading);
    DBGrid1->setHorizontalHeaderLabels(headings);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    f4->addWidget(DBGrid1, 0, 0, 1, 3);
    Command5 = named(new QPushButton(QStringLiteral("Post Inventory"), Frame4), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("Cancel / New Route"), Frame4), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("Exit "), Frame4), "Command7");
    f4->addWidget(Command5, 1, 0);
    f4->addWidget(Command6, 1, 1);
    f4->addWidget(Command7, 1, 2);
    outer->addWidget(Frame4, 1);

    Frame5 = named(new QGroupBox(QStringLiteral("Inventory Transfer"), this), "Frame5");
    auto* f5 = new QVBoxLayout(Frame5);
    f5->addWidget(new QLabel(QStringLiteral("Transferring Inventory ... please wait"), Frame5));
    outer->addWidget(Frame5);
    Frame5->hide();
    resize(900, 560);

    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, [this] { chooseSalesperson(); });
    connect(Command2, &QPushButton::clicked, this, [this] { findItem(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { findItem(); });
    connect(Command3, &QPushButton::clicked, this, [this] { addQuantity(); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { addQuantity(); });
    connect(Command4, &QPushButton::clicked, this, [this] { resetItem(); });
    connect(Command5, &QPushButton::clicked, this, [this] { post(); });
    connect(Command6, &QPushButton::clicked, this, [this] { resetSalesman(); });
    connect(mnuDelete, &QAction::triggered, this, [this] { deleteSelected(); });
    connect(mnuClear, &QAction::triggered, this, [this] { clearEntries(); });
    connect(mnuPrintCurrent, &QAction::triggered, this, [this] { printPending(0); });
    connect(mnuPrintAll, &QAction::triggered, this, [this] { printPending(1); });
    connect(mnuLoad, &QAction::triggered, this, [this] { loadFromSales(); });
    connect(mnuAutoScan, &QAction::toggled, lblAutoScan, &QLabel::setVisible);
    // cellChanged is also sent when the program sets a cell. m_filling lets only the user's own
    // edits through to cellEdited().
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_filling) cellEdited(row, column);
    });
    // The filter sees the keys and focus changes of these two boxes before the boxes do.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);

    // If this read fails, m_entries stays empty and Combo1 has no entry. Its index is then -1,
    // which chooseSalesperson() refuses just like the first entry at 0.
    trapErrors(m_session.interaction(), [this] {
        m_entries = routeSalespersonEntries(m_session.mainDb(), QStringLiteral("Select a Route/Salesman"));
    });
    for (const SalespersonEntry& e : m_entries)
        Combo1->addItem(e.text, e.number);
    Combo1->setCurrentIndex(0);
    // toggled is not sent for the starting state of mnuAutoScan, so the label has to be hidden by
    // hand to match it.
    lblAutoScan->hide();
    setEntering(false);
}

// Installed on Text1 and Text2 only, both widgets, which is why the cast below holds.
bool routeTransfer::eventFilter(QObject* watched, QEvent* event)
{
    // The box being typed into stands out in cyan; the item box turns white while the quantity is typed.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        static_cast<QWidget*>(watched)->setStyleSheet(in ? QStringLiteral("background-color: cyan;")
                                                         : QStringLiteral("background-color: white;"));
        if (in && watched == Text2) Text1->setStyleSheet(QStringLiteral("background-color: white;"));
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape drops the current item. Returning true ends the key here; passed on, it would
        // reach QDialog, which closes on Escape.
        if (key->key() == Qt::Key_Escape) {
            resetItem();
            return true;
        }
        // Ctrl+M in the item box goes back to the choice of route.
        if (watched == Text1 && key->key() == Qt::Key_M && key->modifiers() & Qt::ControlModifier) {
            resetSalesman();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Combo1 is disabled while lines are entered, so its text keeps naming the route in m_salesperson.
QString routeTransfer::entryText() const
{
    return Combo1->currentText();
}

void routeTransfer::setEntering(bool entering)
{
    // Print for All Routes is not in this list because it needs no chosen route.
    for (QAction* a : {mnuTools, mnuDelete, mnuClear, mnuPrintCurrent})
        a->setEnabled(entering);
    Combo1->setEnabled(!entering);
    Frame1->setVisible(!entering);
    Frame2->setVisible(entering);
    Frame4->setVisible(entering);
    // Frame3 sits inside Frame2 and would come back with it on the next route unless it is hidden
    // itself.
    if (!entering) Frame3->hide();
}

void routeTransfer::chooseSalesperson()
{
    Interaction& ui = m_session.interaction();
    if (Combo1->currentIndex() <= 0) {
        ui.message(QStringLiteral("Please select a salesperson/route."), kSelection);
        return;
    }
    const int number = Combo1->currentData().toInt();
    bool vendor = false;
    // An error returns here, so the message below is shown only when the check ran and found no
    // vendor.
    if (!trapErrors(ui, [&] { vendor = hasTransferVendor(m_session.mainDb(), number); })) return;
    if (!vendor) {
        ui.message(QStringLiteral("'Transfer Vendor' not found for this salesperson."), kSelection);
        return;
    }
    // Set only after both checks have passed. The reads, edits and posting that follow use this
    // number, not the list entry.
    m_salesperson = number;
    startupTransfer();
}

void routeTransfer::startupTransfer()
{
    setEntering(true);
    Frame2->setTitle(QStringLiteral("TRANSFER ROUTE INVENTORY: %1 - %2").arg(m_salesperson).arg(entryText()));
    // New lines continue the route's stored numbering, so this must be read before the first
    // addLine(): with 7 as the last line, the next one becomes 8.
    trapErrors(m_session.interaction(),
               [this] { m_lastLine = lastTransferLine(m_session.mainDb(), m_salesperson); });
    reloadGrid();
    resetItem();
}

// Rebuilds the grid and its keys from the stored pending lines. A failed read gives an empty grid
// and no keys.
void routeTransfer::reloadGrid()
{
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] { rows = pendingTransfers(m_session.mainDb(), m_salesperson); });
    // Without this flag each setItem() below would count as an edit and call cellEdited(), which
    // reloads the grid again, without end.
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    m_gridKeys.clear();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const db::Row& row = rows[size_t(r)];
        // m_gridKeys[r] belongs to grid row r and holds the item and line number as stored. An
        // edit of the Item cell can so still name the line by its old item number.
        m_gridKeys.emplace_back(rowValue::whole(row, QStringLiteral("Item_Number")),
                                rowValue::whole(row, QStringLiteral("Line_Number")));
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
            const QString field = QString::fromLatin1(kColumns[c].field);
            const QString text = c == kDateColumn
                                     ? rowValue::date(row, field).toString(QStringLiteral("MM/dd/yyyy"))
                                     : value::toText(row.value(field));
            auto* item = new QTableWidgetItem(text);
            // Columns that are not editable lose the flag on each item, since the table as a whole
            // allows editing.
            if (!kColumns[c].editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, item);
        }
    }
    m_filling = false;
}

void routeTransfer::cellEdited(int row, int column)
{
    // A row without a key cannot be tied to a stored line, so its edit is ignored.
    if (row < 0 || row >= static_cast<int>(m_gridKeys.size())) return;
    const QString text = DBGrid1->item(row, column)->text().trimmed();
    // Stays invalid when the text cannot be read as the column needs. Typing abc under QTY then
    // saves nothing, and the reload at the end puts the stored value back.
    QVariant value;
    if (column == kDateColumn) {
        const auto date = value::toDate(text);
        if (date) value = date->toString(Qt::ISODate);
    } else if (value::isNumeric(text)) {
        // An item number is saved as a whole number, the other numeric columns as a double: 2.5
        // under QTY stays 2.5.
        value = column == 3 ? QVariant(value::toLong(QVariant(text))) : QVariant(value::toDouble(text));
    }
    if (value.isValid()) {
        const auto [item, line] = m_gridKeys[size_t(row)];
        trapErrors(m_session.interaction(), [&] {
            saveTransferField(m_session.mainDb(), m_salesperson, item, line,
                              QString::fromLatin1(kColumns[column].field), value);
        });
    }
    reloadGrid();
}

// Numeric text goes straight to getNum(). Other text opens the item lookup, and the number picked
// there takes the same way.
void routeTransfer::findItem()
{
    const QString text = Text1->text().trimmed();
    if (text.isEmpty()) return;
    // The previous item is dropped first, so a search that finds nothing leaves no item that
    // addQuantity() could still add.
    m_item.reset();
    if (value::isNumeric(text)) {
        getNum(text);
        return;
    }
    // The typed text has to be in the session's settings before run() is handed that session
    // below.
    m_session.settings.alphaPattern = text;
    Text1->clear();
    std::optional<items::InvLookupItem::Result> picked;
    trapErrors(m_session.interaction(), [&] {
        picked = items::InvLookupItem::run(m_session, this, {QStringLiteral("routeTransfer")});
    });
    // Nothing picked, or an error: the typed text goes back into the box so that the user can
    // correct it.
    if (!picked) {
        Text1->setText(text);
        return;
    }
    Text1->setText(QString::number(picked->itemNumber));
    getNum(Text1->text());
}

void routeTransfer::getNum(const QString& code)
{
    std::optional<TransferItem> found;
    // An error returns at once, so that Item number not found is said only after a search that
    // really ran.
    if (!trapErrors(m_session.interaction(), [&] {
            found = findTransferItem(m_session.mainDb(), code, m_session.settings.upcTrimMode);
        }))
        return;
    if (!found) {
        m_session.interaction().message(QStringLiteral("Item number not found."),
                                        QStringLiteral("Invalid Item"));
        return;
    }
    showItem(*found);
}

void routeTransfer::showItem(const TransferItem& item)
{
    m_item = item;
    // The item box and OK stay disabled until resetItem(), so no second search can replace m_item
    // while its quantity is typed.
    Text1->setEnabled(false);
    const auto blankIfEmpty = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
    lblItem->setText(QString::number(item.number));
    lblDescription->setText(blankIfEmpty(item.description));
    lblSize->setText(blankIfEmpty(item.size));
    lblUnit->setText(item.unit == TransferUnit::Unit   ? QStringLiteral("Unit")
                     : item.unit == TransferUnit::Case ? QStringLiteral("Case")
                                                       : QString());
    lblUnit->setVisible(true);
    Frame3->show();
    Command2->setEnabled(false);
    Command3->setDefault(true);
    Text2->setFocus();
    Text2->selectAll();
    if (mnuAutoScan->isChecked()) addQuantity();
}

void routeTransfer::addQuantity()
{
    // There is an item only between showItem() and resetItem(); outside that span the call does
    // nothing.
    if (!m_item) return;
    const auto q = transferQuantity(Text2->text(), m_item->unit, m_item->casecount);
    // The item stays in m_item after a refused quantity, so the user can type another one without
    // searching again.
    if (!q) {
        m_session.interaction().message(QStringLiteral("Invalid Quantity Was Entered."),
                                        QStringLiteral("Invalid Entry"));
        Text2->setFocus();
        return;
    }
    addLine(m_item->number, *q);
    resetItem();
}

// m_lastLine moves on only when the line was stored. With 4 as the last line, a failed attempt at
// 5 leaves it at 4, and the next attempt uses 5 again.
void routeTransfer::addLine(std::int32_t item, const TransferQuantity& q)
{
    const std::int32_t line = m_lastLine + 1;
    if (trapErrors(m_session.interaction(), [&] {
            addTransferLine(m_session.mainDb(), m_salesperson, line, item, q, QDate::currentDate());
        }))
        m_lastLine = line;
    reloadGrid();
}

// Returns to waiting for an item; used after a line is added, on Cancel and Escape, and when a
// route is opened.
void routeTransfer::resetItem()
{
    m_item.reset();
    Frame3->hide();
    lblUnit->hide();
    // Must come before setFocus(), because a disabled box cannot take the focus.
    Text1->setEnabled(true);
    Text1->clear();
    Text1->setFocus();
    Text2->clear();
    Command2->setEnabled(true);
    Command2->setDefault(true);
    reloadGrid();
}

void routeTransfer::loadFromSales()
{
    Interaction& ui = m_session.interaction();
    common::DateRangeRequest request =
        common::dateRangeRequest(common::DateRangeMode::RouteTransfer, QDate::currentDate());
    // The route is already chosen, so the other lists are emptied; of the answer only the two
    // dates and okPrint are used.
    request.salesmen.clear();
    request.vendors.clear();
    request.customers.clear();
    const auto answer = common::dateRangeSelect::ask(ui, request);
    if (!answer || !answer->okPrint) return;
    const QString format = QStringLiteral("MM/dd/yyyy");
    const QString question =
        QStringLiteral("OK to create transfer from updated sales history ?\r\n\r\n"
                       "Date Range: %1 thru %2\r\n\r\nSalesman/Route: %3")
            .arg(answer->startDate.toString(format), answer->endDate.toString(format), entryText());
    if (ui.message(question, QStringLiteral("Route Transfer"), Buttons::YesNo) != Answer::Yes) return;
    if (!trapErrors(ui, [&] {
            // Takes the last line number and returns the new one, so that lines added by hand
            // afterwards follow on. If the load fails, m_lastLine keeps its value.
            m_lastLine = loadTransferFromSales(m_session.mainDb(), m_salesperson, answer->startDate,
                                               answer->endDate, m_lastLine, QDate::currentDate());
        }))
        return;
    ui.message(QStringLiteral("Process Complete."), QStringLiteral("Create Inventory Transfer"));
    resetItem();
}

void routeTransfer::deleteSelected()
{
    Interaction& ui = m_session.interaction();
    // The set holds each row once and in ascending order.
    std::set<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows.insert(i.row());
    if (rows.empty()) {
        ui.message(QStringLiteral("Please select a line to delete"), QStringLiteral("Delete Line"));
        return;
    }
    if (ui.message(QStringLiteral("Are you sure that you want to delete these selected line items?"),
                   QStringLiteral("Confirm Transfer Delete"), Buttons::YesNo, Icon::Question,
                   Answer::No) != Answer::Yes)
        return;
    // Rows become stored keys before anything is deleted: with rows 2 and 0 selected, the keys of
    // row 0 and then row 2 are passed on.
    std::vector<std::pair<std::int32_t, std::int32_t>> keys;
    for (int r : rows)
        if (r < static_cast<int>(m_gridKeys.size())) keys.push_back(m_gridKeys[size_t(r)]);
    trapErrors(ui, [&] { deleteTransferLines(m_session.mainDb(), m_salesperson, keys); });
    reloadGrid();
}

void routeTransfer::clearEntries()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("OK to clear previous entries ? (Note: These have not been posted.)"),
                   QStringLiteral("Clear Transfer Entries"), Buttons::YesNo, Icon::Question,
                   Answer::No) != Answer::Yes)
        return;
    // On an error the window stays with the route, and the message about cleared entries is not
    // shown.
    if (!trapErrors(ui, [&] { clearTransfers(m_session.mainDb(), m_salesperson); })) return;
    ui.message(QStringLiteral("Existing entries were cleared. You must create a new transfer."),
               QStringLiteral("Clear Previous Entries Route: ") + QString::number(m_salesperson));
    // Choosing the route again runs startupTransfer(), which reads the last line number anew after
    // the clearing.
    resetSalesman();
}

// Leaves the route without deleting anything. Its pending lines stay stored and are listed again
// when it is next chosen.
void routeTransfer::resetSalesman()
{
    reloadGrid();
    setEntering(false);
}

// A value of 0 prints the current route, any other value all routes.
void routeTransfer::printPending(int which)
{
    const bool current = which == 0;
    const QString heading =
        QStringLiteral("Route/Salesman: ") + (current ? entryText() : QStringLiteral("ALL"));
    // The folder is joined as it stands, so the setting must end with its own separator.
    const QString file = m_session.settings.dataFolder + QStringLiteral("routeTransfers.rpt");
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::ReportControl control = common::reportControl(m_session);
    control.setReportFileName(file);
    // For salesperson 12 the formula reads {route_transfers.transfer_salesman} = 12; for all
    // routes it is empty.
    control.setSelectionFormula(current ? QStringLiteral("{route_transfers.transfer_salesman} = ") +
                                              QString::number(m_salesperson)
                                        : QString());
    control.setFormula(0, QStringLiteral("selectionText='") + heading + QStringLiteral("  '"));
    report::runReport(control, [this](const Error& e) {
        m_session.interaction().message(QStringLiteral("An error occurred during printing."),
                                        QStringLiteral("Print Error: ") + QString::number(e.number()));
    });
}

// Has three outcomes: an error that trapErrors() has dealt with, a posting that met a missing item
// and tells so, or the closing message of success.
void routeTransfer::post()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("OK to transfer inventory for salesperson/route ") + entryText() +
                       QStringLiteral(" ?"),
                   QStringLiteral("Transfer Inventory"), Buttons::YesNo) != Answer::Yes)
        return;
    Frame5->show();
    TransferPosting posted;
    const bool ran = trapErrors(ui, [&] { posted = postInventory(m_session.mainDb(), m_salesperson); });
    // posted is filled only when the call ran to its end, so ran is tested first.
    if (ran && posted.missingItem) {
        for (const auto& [text, title] : postingErrorMessages(*posted.missingItem))
            ui.message(text, title);
        ui.message(QStringLiteral("An error occurred during posting .. PO has not been fully updated."),
                   QStringLiteral("PO Posting"));
    } else if (ran) {
        ui.message(QStringLiteral("Inventory for Route: ") + entryText() +
                       QStringLiteral(" has been transferred"),
                   QStringLiteral("Transfer Inventory"));
    }
    // Reached after each of the three outcomes, so the wait box does not stay open, and the reload
    // shows which lines are still pending.
    Frame5->hide();
    reloadGrid();
}

} // namespace kx::customers
