/*
 * Shows a grid of suggested order quantities with each item's sales history, and passes the
 * quantities entered to the purchase order. The rows live in a work table under m_runKey; m_rows
 * mirrors them and DBGrid1 shows m_rows row for row, so the three must change together. The
 * constructor opens the work database, and the first show fills it. Printing, processing and the
 * question on leaving work from the table, so each first stores an edit still open in a cell.
 * m_filling and m_syncing keep the window's own changes from being taken for the user's.
 */
#include "purchasing/ui/PO_Input.h"

#include "common/import_checks.h"

#include "common/session_report.h"
#include "common/work_database.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "reportengine/report.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::purchasing
{

namespace
{
// The order is shared with captions and with the cells array in fillGrid(). Columns from CaseCount
// on are right-aligned there, so the numeric ones must stay together at the end, before
// ColumnCount.
enum Column { VendorItem, Upc, Item, Description, Size, CaseCount, Counted, OnHand, Qty, ColumnCount };
const char* const captions[] = {"Vendor Item #", "UPC Number", "Item #",  "Description", "Size",
                                "Case Cnt",      "Counted",    "On-Hand", "Enter Qty"};

QString shown(double value)
{
    return value::formatNumber(value, QStringLiteral("General Number"));
}
QString shown(const std::optional<double>& value)
{
    // A missing value gives an empty cell, which keeps "no quantity" apart from an entered number.
    return value ? shown(*value) : QString();
}

// One row of twelve weeks, "This Week" first; a range of whole columns is chosen.
QTableWidget* historyGrid(QWidget* parent, const char* name)
{
    auto* g = named(new QTableWidget(1, 12, parent), name);
    QStringList weeks{QStringLiteral("This Week"), QStringLiteral("Last Week")};
    // Two fixed headings and "Week 2" to "Week 11" make the twelve columns.
    for (int n = 2; n < 12; ++n)
        weeks << QStringLiteral("Week %1").arg(n);
    g->setHorizontalHeaderLabels(weeks);
    g->verticalHeader()->hide();
    for (int c = 0; c < 12; ++c)
        g->setColumnWidth(c, 72); // 850 twips, and room for "This Week"
    g->setSelectionBehavior(QAbstractItemView::SelectColumns);
    // A contiguous selection can be described by its first and last column alone, which is how
    // WeekRange holds it.
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + g->rowHeight(0) + 4);
    return g;
}
} // namespace

PO_Input::PO_Input(Session& session, POScreenState& state, SuggestedOrderSetup setup, LineHooks hooks,
                   QWidget* parent)
    : QDialog(parent), m_session(session), m_state(state), m_setup(std::move(setup)),
      m_hooks(std::move(hooks)), m_runKey(common::workstationRunKey(session.settings))
{
    setObjectName(QStringLiteral("PO_Input"));
    setWindowTitle(QStringLiteral("Create Purchase Order"));
    // A first report control on the session's own data, replaced below once the work database is
    // open, so the pointer is set even if that step fails.
    m_crystalReport2 = std::make_unique<report::ReportControl>(common::reportControl(session));
    // The controls come first: buildMenus() needs the layout they create, and its actions are
    // connected to Frame2 and DBGrid3.
    buildControls();
    buildMenus();
    Label11->setText(m_setup.leadTime);
    Label12->setText(m_setup.orderInterval);
    mnuInclude->setChecked(m_setup.includeUnitSales);
    // Needed as well as setChecked, because an action that is already unchecked sends no toggled
    // signal and the grid would stay visible.
    DBGrid3->setVisible(m_setup.includeUnitSales);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1->setText(today);
    Text2->setText(today);
    m_suggestionFolder = suggestionReportFolder(QDir::currentPath(), m_session.settings.dataFolder);
    mnuPrintSugg->setEnabled(m_suggestionFolder.has_value());
    // If the work database cannot be opened, m_work stays empty; reLoad() and the handlers that
    // use the table test for that.
    trapErrors(session.interaction(), [this] {
        m_summaries = loadOrderSummaries(m_session.mainDb());
        m_work = common::openWorkDatabase(m_session);
        // The key comes from the workstation settings and not from this window, so rows of an
        // earlier run may still be stored under it.
        clearSuggestedOrder(*m_work, m_runKey);
        // The suggested order reads the grid's rows, which live in the work table.
        m_crystalReport2 = std::make_unique<report::ReportControl>(common::reportControl(m_session, *m_work));
    });
}

// Defaulted here, where ReportControl is a complete type, because destroying m_crystalReport2
// needs it.
PO_Input::~PO_Input() = default;

void PO_Input::buildControls()
{
    // The default text "0" suits the figures that have no value until a row is chosen.
    auto label = [](QWidget* in, const char* name, const QString& text = QStringLiteral("0")) {
        return named(new QLabel(text, in), name);
    };
    DBGrid1 = named(new QTableWidget(0, ColumnCount, this), "DBGrid1");
    QStringList heads;
    for (const char* c : captions)
        heads << QString::fromLatin1(c);
    DBGrid1->setHorizontalHeaderLabels(heads);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);

    Frame1 = named(new QGroupBox(QStringLiteral("Item History"), this), "Frame1");
    auto* f1 = new QGridLayout(Frame1);
    DBGrid2 = historyGrid(Frame1, "DBGrid2");
    DBGrid3 = historyGrid(Frame1, "DBGrid3");
    Frame3 = named(new QGroupBox(Frame1), "Frame3");
    auto* banner = new QLabel(QStringLiteral("THIS ITEM IS CURRENTLY ' INACTIVE'"), Frame3);
    banner->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    (new QHBoxLayout(Frame3))->addWidget(banner);
    // Hidden until rowChanged() meets an inactive item.
    Frame3->hide();
    Label2 = label(Frame1, "Label2", QStringLiteral("AVG for selected range:"));
    lblReorder = label(Frame1, "lblReorder");
    Label9 = label(Frame1, "Label9");
    lblBroken = label(Frame1, "lblBroken");
    Label11 = label(Frame1, "Label11");
    Label12 = label(Frame1, "Label12");
    Label21 = label(Frame1, "Label21");
    Label22 = label(Frame1, "Label22");
    f1->addWidget(DBGrid2, 0, 0, 1, 6);
    f1->addWidget(DBGrid3, 1, 0, 1, 6);
    f1->addWidget(Label2, 2, 0, 1, 4);
    f1->addWidget(Frame3, 2, 4, 1, 2);
    const std::pair<const char*, QLabel*> figures[] = {{"Reorder Level", lblReorder},
                                                       {"Units On Order:", Label9},
                                                       {"Broken On Hand:", lblBroken},
                                                       {"Lead Time (weeks):", Label11},
                                                       {"Order Interval (weeks):", Label12},
                                                       {"Sales Pending (Full/Broken):", Label21},
                                                       {"Period Sales:", Label22}};
    int i = 0;
    for (const auto& [caption, value] : figures) {
        // Three caption and value pairs go in each grid row, starting at row 3. The fifth figure,
        // i = 4, lands in row 4 with its caption in column 2 and its value in column 3.
        const int row = 3 + i / 3, col = (i % 3) * 2;
        f1->addWidget(new QLabel(QString::fromLatin1(caption), Frame1), row, col, Qt::AlignRight);
        f1->addWidget(value, row, col + 1);
        ++i;
    }

    Frame2 = named(new QGroupBox(QStringLiteral("Sales for Date Range"), this), "Frame2");
    auto* f2 = new QGridLayout(Frame2);
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Text2 = named(new QLineEdit(Frame2), "Text2");
    Command3 = named(new QPushButton(QStringLiteral("GO"), Frame2), "Command3");
    Label17 = label(Frame2, "Label17", QStringLiteral("Getting data ... please wait"));
    Label18 = label(Frame2, "Label18", QStringLiteral("Item: "));
    Label19 = label(Frame2, "Label19", QString());
    Label15 = label(Frame2, "Label15", QStringLiteral("QTY Sold:"));
    Label16 = label(Frame2, "Label16", QStringLiteral("Broken Units Sold:"));
    Label17->hide();
    f2->addWidget(new QLabel(QStringLiteral("From:"), Frame2), 0, 0);
    f2->addWidget(Text1, 0, 1);
    f2->addWidget(new QLabel(QStringLiteral("To:"), Frame2), 0, 2);
    f2->addWidget(Text2, 0, 3);
    f2->addWidget(Command3, 0, 4);
    f2->addWidget(Label17, 0, 5);
    f2->addWidget(Label18, 1, 0, 1, 2);
    f2->addWidget(Label19, 1, 2, 1, 4);
    f2->addWidget(Label15, 2, 0, 1, 2);
    f2->addWidget(Label16, 2, 2, 1, 4);
    Frame2->hide();

    Command1 = named(new QPushButton(QStringLiteral("Calculate Suggested Order"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Clear Selected Range"), this), "Command2");
    cmdUpdate = named(new QPushButton(QStringLiteral("&Process Quantities Entered"), this), "cmdUpdate");
    cmdUnload = named(new QPushButton(QStringLiteral("&Cancel and Return to PO"), this), "cmdUnload");
    // Enter in a date box or a cell must not press one of these buttons.
    for (QPushButton* b : {Command1, Command2, Command3, cmdUpdate, cmdUnload})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdUpdate, cmdUnload})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(960, 720);

    // Wraps a handler in trapErrors. The outer lambda copies the member pointer, since it outlives
    // this function; the inner one runs at once and can use references.
    auto run = [this](void (PO_Input::*handler)()) {
        return [this, handler] { trapErrors(m_session.interaction(), [&] { (this->*handler)(); }); };
    };
    connect(Command1, &QPushButton::clicked, this, run(&PO_Input::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, run(&PO_Input::Command2_Click));
    connect(Command3, &QPushButton::clicked, this, run(&PO_Input::Command3_Click));
    // These two are connected directly because cmdUpdate_Click() and reject() call trapErrors
    // themselves and act on how it ended.
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdUnload, &QPushButton::clicked, this, [this] { cmdUnload_Click(); });
    // The row is -1 when the grid has no current cell, and m_filling drops the moves made while
    // the grid is rebuilt.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0 && !m_filling) trapErrors(m_session.interaction(), [&] { rowChanged(row); });
    });
    // This signal also fires when the program sets a cell's text or colour, so qtyTyped() has to
    // tell those changes from typed ones.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        trapErrors(m_session.interaction(), [&] { qtyTyped(row, column); });
    });
    // Each history grid passes its selection on to the other, so both show the same weeks.
    connect(DBGrid2, &QTableWidget::itemSelectionChanged, this, [this] { weeksChosen(DBGrid2, DBGrid3); });
    connect(DBGrid3, &QTableWidget::itemSelectionChanged, this, [this] { weeksChosen(DBGrid3, DBGrid2); });
}

void PO_Input::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* file = named(bar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuExit = named(file->addAction(QStringLiteral("&Return to PO")), "mnuExit");
    // Offered, and does nothing: clearing the quantities is "Calculate" or typing over them.
    mnuClearQty = named(file->addAction(QStringLiteral("Clear Suggested Order Quantities")), "mnuClearQty");
    QMenu* reports = named(bar->addMenu(QStringLiteral("&Reports")), "mnuReports");
    mnuPrintSugg = named(reports->addAction(QStringLiteral("Print Suggested Order")), "mnuPrintSugg");
    mnuPrintSugg->setShortcut(QKeySequence(Qt::Key_F5));
    QMenu* options = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
    mnuView = named(options->addAction(QStringLiteral("View Sales for Date Range")), "mnuView");
    mnuInclude =
        named(options->addAction(QStringLiteral("Include Unit Sales In Calculations")), "mnuInclude");
    mnuView->setCheckable(true);
    mnuInclude->setCheckable(true);
    connect(mnuExit, &QAction::triggered, this, [this] { cmdUnload_Click(); });
    connect(mnuPrintSugg, &QAction::triggered, this, [this] { mnuPrintSugg_Click(); });
    // Frame2 starts hidden, which matches the action's unchecked start.
    connect(mnuView, &QAction::toggled, Frame2, &QWidget::setVisible);
    connect(mnuInclude, &QAction::toggled, DBGrid3, &QWidget::setVisible);
}

void PO_Input::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event, and a second fill would replace the quantities
    // typed so far. The flag is cleared before the work starts, so a show event during it cannot
    // start another.
    if (!m_firstTime) return;
    m_firstTime = false;
    trapErrors(m_session.interaction(), [this] { reLoad(); });
}

void PO_Input::reLoad()
{
    if (!m_work) return;
    // The table is filled first, because fillGrid() reads its rows from there.
    fillSuggestedOrder(m_session.mainDb(), *m_work, m_runKey, m_setup,
                       m_session.settings.msaDescriptionOnLines);
    fillGrid();
    if (m_rows.empty()) {
        // With no rows there is nothing to process, so only the ways out remain.
        cmdUpdate->setEnabled(false);
        return;
    }
    DBGrid1->setFocus();
    // Moving to the quantity cell also fires currentCellChanged, which loads the first item's
    // history.
    DBGrid1->setCurrentCell(0, Qty);
}

void PO_Input::fillGrid()
{
    // The table is read again in the setup's sort order, so a row number from before this call may
    // now mean another item.
    m_rows = suggestedOrderRows(*m_work, m_runKey, m_setup.sortOption);
    // Every setItem and every colour change below fires cellChanged; without the flag each
    // quantity would be written back to the table.
    m_filling = true;
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const SuggestedRow& row = m_rows[std::size_t(r)];
        const QString cells[] = {row.vendorItem,     row.upc,           QString::number(row.item),
                                 row.description,    row.size,          shown(row.caseCount),
                                 shown(row.counted), shown(row.onHand), shown(row.qty)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // The quantity is the only column the user can edit.
            if (c != Qty) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            if (c >= CaseCount) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, cell);
        }
        paintRow(r);
    }
    m_filling = false;
}

void PO_Input::paintRow(int row)
{
    // Rows in m_entered get the highlight colour of an inactive window; an empty brush gives the
    // others back their normal background.
    const QBrush brush =
        m_entered.contains(row) ? palette().brush(QPalette::Inactive, QPalette::Highlight) : QBrush();
    for (int c = 0; c < ColumnCount; ++c)
        if (QTableWidgetItem* cell = DBGrid1->item(row, c)) cell->setBackground(brush);
}

// Marks the row as visited and shows everything known about its item. The mark means that the row
// was entered, not that a quantity was typed.
void PO_Input::rowChanged(int row)
{
    if (row >= int(m_rows.size())) return;
    const SuggestedRow& current = m_rows[std::size_t(row)];
    // Painting changes the cells, so the flag keeps qtyTyped() from treating that as input.
    m_filling = true;
    m_entered.insert(row);
    paintRow(row);
    m_filling = false;
    // Kept in a member because getAVG() works from it again whenever the chosen weeks change.
    m_history = itemHistory(m_session.mainDb(), current.item);
    // setItem replaces the old cells, which the table deletes. The selected weeks belong to the
    // selection model and so carry over to the new item.
    for (int c = 0; c < 12; ++c) {
        DBGrid2->setItem(0, c, new QTableWidgetItem(shown(m_history.weeks[std::size_t(c)])));
        DBGrid3->setItem(0, c, new QTableWidgetItem(shown(m_history.units[std::size_t(c)])));
    }
    lblReorder->setText(shown(m_history.reorderLevel));
    Frame3->setVisible(m_history.inactive);
    Frame1->setTitle(QString::number(current.item) + QStringLiteral(": ") + current.description +
                     QStringLiteral("  Pack: ") + shown(current.pack));
    Label18->setText(QStringLiteral("Item: ") + QString::number(current.item));
    Label19->setText(QStringLiteral("      ") + current.description);
    // The period figures belonged to the item left behind; the captions stand alone until GO is
    // pressed for this one.
    Label15->setText(QStringLiteral("QTY Sold: "));
    Label16->setText(QStringLiteral("Broken Units Sold: "));
    lblBroken->setText(shown(current.unitsOnHand));
    Label9->setText(shown(m_summaries.onOrderOf(current.item)));
    Label21->setText(m_summaries.pendingText(current.item));
    getAVG();
}

std::optional<WeekRange> PO_Input::selectedWeeks() const
{
    // Reading DBGrid2 alone is enough, because weeksChosen() keeps DBGrid3 on the same columns.
    const QModelIndexList columns = DBGrid2->selectionModel()->selectedColumns();
    if (columns.isEmpty()) return std::nullopt;
    // The start values lie outside the columns 0 to 11, so the first column read replaces both.
    // Columns 2, 3 and 4 give first 2 and last 4.
    WeekRange r{12, -1};
    for (const QModelIndex& i : columns) {
        r.first = std::min(r.first, i.column());
        r.last = std::max(r.last, i.column());
    }
    return r;
}

// Copies the selection of one history grid to the other and recalculates the average.
void PO_Input::weeksChosen(QTableWidget* from, QTableWidget* to)
{
    // Changing the other grid fires its own selection signal, which would come back here and start
    // copying in the opposite direction.
    if (m_syncing) return;
    m_syncing = true;
    // Cleared first, so that an empty selection empties the other grid too.
    to->clearSelection();
    const QModelIndexList columns = from->selectionModel()->selectedColumns();
    if (!columns.isEmpty()) {
        int first = 11, last = 0;
        for (const QModelIndex& i : columns) {
            first = std::min(first, i.column());
            last = std::max(last, i.column());
        }
        // The whole range is selected in one call: weeks 1 to 3 become the cells from column 1 to
        // column 3 of the single row.
        to->selectionModel()->select(
            QItemSelection(to->model()->index(0, first), to->model()->index(0, last)),
            QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    m_syncing = false;
    getAVG();
}

void PO_Input::getAVG()
{
    const int row = DBGrid1->currentRow();
    // Without a current row the labels keep their last figures.
    if (row < 0 || row >= int(m_rows.size())) return;
    // The average depends on the history, the chosen weeks, the unit sales option and the item's
    // pack, so it is worked out afresh on each call. selectedWeeks() is empty when no column is
    // chosen.
    const ShownAverage a =
        shownAverage(m_history, selectedWeeks(), mnuInclude->isChecked(), m_rows[std::size_t(row)].pack);
    Label2->setText(a.text());
    Label22->setText(shown(a.total.toDouble()));
}

// Takes a typed quantity into the work table and m_rows, or puts the old one back in the cell.
void PO_Input::qtyTyped(int row, int column)
{
    if (m_filling || column != Qty || row >= int(m_rows.size())) return;
    SuggestedRow& current = m_rows[std::size_t(row)];
    const QString text = DBGrid1->item(row, column)->text().trimmed();
    std::optional<double> qty;
    // Empty text leaves qty without a value and is accepted, which removes the quantity. Text such
    // as "abc" also leaves it without a value, but is turned back below because the text is not
    // empty.
    if (!text.isEmpty()) qty = value::toNumber(text);
    // A quantity beyond what one PO line carries is refused, as the PO's other boxes refuse it.
    const bool tooLarge = qty && std::fabs(*qty) > common::kLargestLineQuantity;
    if (tooLarge)
        m_session.interaction().message(common::lineQuantityTooLarge(), QStringLiteral("Invalid Quantity"),
                                        Buttons::Ok, Icon::Information);
    if ((!text.isEmpty() && !qty) || tooLarge) {
        // Not a number, or too large: the cell keeps what the table holds.
        m_filling = true;
        // Setting the text fires cellChanged again; the flag keeps this from being handled as a
        // new entry.
        DBGrid1->item(row, column)->setText(shown(current.qty));
        m_filling = false;
        return;
    }
    // The table is written first, so if that fails m_rows still holds the earlier quantity.
    setSuggestedQty(*m_work, m_runKey, current.row, qty);
    current.qty = qty;
}

void PO_Input::Command1_Click()
{
    if (!m_work || m_rows.empty()) return;
    // The calculation writes its results to the work table, so the grid must be refilled from it.
    // The chosen weeks are passed on, or nothing when none are selected.
    calculateSuggestedOrder(m_session.mainDb(), *m_work, m_runKey, m_setup, m_summaries, selectedWeeks());
    // The marks are kept by row number and belong to the quantities just replaced.
    m_entered.clear();
    fillGrid();
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(0, Qty);
    // Called directly because the current cell may already be this one, in which case
    // setCurrentCell sends no signal.
    rowChanged(0);
}

void PO_Input::Command2_Click()
{
    // With the flag set, neither clear runs weeksChosen(), and the average is worked out once at
    // the end.
    m_syncing = true;
    DBGrid2->clearSelection();
    DBGrid3->clearSelection();
    m_syncing = false;
    getAVG();
}

void PO_Input::Command3_Click()
{
    const auto dates = periodDates(m_session.interaction(), Text1->text(), Text2->text());
    const int row = DBGrid1->currentRow();
    // Nothing is read without a usable pair of dates and a current row.
    if (!dates || row < 0 || row >= int(m_rows.size())) return;
    Label17->show();
    // The old figures are hidden while the sales are read, so they are not taken for the new
    // period's.
    Label15->hide();
    Label16->hide();
    const PeriodSales sales =
        periodSales(m_session.mainDb(), m_rows[std::size_t(row)].item, dates->first, dates->second);
    Label15->setText(QStringLiteral("QTY Sold: ") + shown(sales.full));
    Label15->show();
    Label16->setText(QStringLiteral("Broken Units Sold: ") + shown(sales.broken));
    // The broken units line is shown only when there were such sales.
    Label16->setVisible(sales.broken != 0);
    Label17->hide();
}

// Committing the editor changes the cell, which fires cellChanged and so runs qtyTyped(); the
// quantity is in the work table when this returns. commitData is a protected slot of the view, so
// it is called by name. With no editor open nothing happens.
void PO_Input::savePendingEdit()
{
    // A quantity still in its cell's editor (the buttons' mnemonics leave the focus there) is stored first.
    if (QWidget* editor = DBGrid1->indexWidget(DBGrid1->currentIndex()))
        QMetaObject::invokeMethod(DBGrid1, "commitData", Q_ARG(QWidget*, editor));
}

void PO_Input::cmdUpdate_Click()
{
    if (!m_work) return;
    // The quantities are read from the table below, so the open edit must reach it first.
    savePendingEdit();
    // Both buttons are off while the lines are processed, so a second press cannot start the work
    // again or leave halfway.
    cmdUpdate->setEnabled(false);
    cmdUnload->setEnabled(false);
    const bool done = trapErrors(m_session.interaction(), [this] {
        // Read back from the table in the grid's sort order, not from the cells.
        const auto rows = enteredQuantities(*m_work, m_runKey, m_setup.sortOption);
        m_added = processGridQuantities(m_session, m_state, rows, m_hooks);
    });
    if (done) {
        QDialog::accept();
        return;
    }
    // After a failure the window stays open, and the user can try again or leave.
    cmdUpdate->setEnabled(true);
    cmdUnload->setEnabled(true);
}

void PO_Input::cmdUnload_Click()
{
    // The button, the menu entry, Escape and the close box all end in reject(), so they ask the
    // same question.
    reject();
}

void PO_Input::reject()
{
    // Starts as true, so the window can still be left when there is no work database or the
    // question itself fails.
    bool leave = true;
    // An edit still open must count when mayLeaveSuggestedOrder looks at the table.
    savePendingEdit();
    if (m_work)
        trapErrors(m_session.interaction(),
                   [&] { leave = mayLeaveSuggestedOrder(m_session.interaction(), *m_work, m_runKey); });
    if (leave) QDialog::reject();
}

void PO_Input::mnuPrintSugg_Click()
{
    if (!m_work) return;
    savePendingEdit(); // the quantity still being typed prints too
    // The report control was opened on the work database, so it prints the rows stored under
    // m_runKey. The current directory stands in when no report folder was found.
    printSuggestedOrder(m_session, *m_crystalReport2, m_suggestionFolder.value_or(QDir::currentPath()),
                        m_runKey);
}

} // namespace kx::purchasing
