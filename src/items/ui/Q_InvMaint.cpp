/*
 * Lets the user browse, edit, re-price, label, mark down and delete inventory items from one grid.
 * The selection fields and sort buttons become a stored selection and an order string, and the
 * grid model loads its rows from those two. Batch commands go the other way: they turn selected
 * rows into item numbers before anything is written to the main database. The model prices through
 * a callback that reads the formula boxes, so the dialog owns the formula state and the model owns
 * the rows. A flag shared by the reload and the selection handler keeps one reload from starting
 * another.
 */
#include "items/ui/Q_InvMaint.h"

#include "items/item_deletion.h"
#include "items/ui/grid_columns.h"
#include "items/ui/frmFieldSet.h"
#include "items/ui/labelPrompt.h"
#include "platform/convert.h"
#include "items/ui/Q_ItemAdd.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kx::items
{

// The order is fixed: the widgets must exist before the settings are applied to them, and the
// column layout must be in the model before the first load. The combos are filled here but not
// read, so the first load runs with the selection as it was constructed.
Q_InvMaint::Q_InvMaint(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Q_InvMaint"));
    // Escape closes the grid as "E&xit" does: a cell editor takes it first, and the cells are stored
    // as they are edited, so closing loses nothing.
    setWindowTitle(QStringLiteral("Quick Inventory Maintenance"));
    build();
    // One trapped block covers all of the set-up, so a failure in one step skips the steps after
    // it, yet the window still goes on to the refresh below.
    trapErrors(m_session.interaction(), [&] {
        m_pricingColumns = readPricingColumns(m_session.settings.dataFolder);
        // Without a stored column list the pricing view would have nothing to show, so its entry
        // is switched off.
        mnuPricingColumns->setEnabled(m_pricingColumns.has_value());
        db::Database& main = m_session.mainDb();
        const QuickGridLayout layout = quickGridLayout(m_session.settings, columnFlags(main));
        // The model takes the whole layout, while the view needs only the hidden flags, which are
        // copied column by column below.
        data1->setLayout(layout, markupPricing(m_session.settings));
        for (int c = 0; c < quickGridColumnCount; ++c)
            DBGrid1->setColumnHidden(c, layout.hidden[c]);
        loadSelections();
    });
    // Stands outside the block above because it traps its own load, and so runs even when the
    // set-up failed.
    refreshData();
}

// Defined here and not in the header, where frmFieldSet is only declared: the unique_ptr to it
// needs the complete type to delete it.
Q_InvMaint::~Q_InvMaint() = default;

// Creates all widgets first and connects them last. The grid must have its model before its
// selection model is connected, because setModel gives the view a new selection model and
// connections to an earlier one would no longer report anything.
void Q_InvMaint::build()
{
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuFile = named(menuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuActivate = named(mnuFile->addAction(QStringLiteral("Activate Pricing Formula")), "mnuActivate");
    mnuActivate->setCheckable(true);

    mnuTools = named(menuBar->addMenu(QStringLiteral("&Tools")), "mnuTools");
    mnuPromotion =
        named(mnuTools->addAction(QStringLiteral("&Multiple Item Promotion Setup")), "mnuPromotion");
    mnuPricingColumns =
        named(mnuTools->addAction(QStringLiteral("Pricing Columns Only")), "mnuPricingColumns");
    mnuPricingColumns->setCheckable(true);
    mnuShelfLabels = named(mnuTools->addMenu(QStringLiteral("Print Shelf Labels")), "mnuShelfLabels");
    mnuLabelsAll = named(mnuShelfLabels->addAction(QStringLiteral("All Displayed Items")), "mnuLabelsAll");
    mnuLabelsSelected =
        named(mnuShelfLabels->addAction(QStringLiteral("Selected Items Only")), "mnuLabelsSelected");
    // Markdowns for many items and shelf labels come with their own jobs.
    mnuPromotion->setEnabled(false); // until a registry offers the set-up and the label port
    mnuShelfLabels->setEnabled(false);
    mnuHideColumns = named(mnuTools->addAction(QStringLiteral("Hide Selected Columns")), "mnuHideColumns");
    mnuHideColumns->setShortcut(QKeySequence(Qt::Key_F9));
    mnuUnhideColumns = named(mnuTools->addAction(QStringLiteral("Unhide All Columns")), "mnuUnhideColumns");
    mnuFieldSet = named(mnuTools->addAction(QStringLiteral("Field Duplication Criteria")), "mnuFieldSet");
    mnuSetFields =
        named(mnuTools->addAction(QStringLiteral("Duplicate Fields to Current Row")), "mnuSetFields");
    mnuTools->addSeparator();
    mnuSelectAll = named(mnuTools->addAction(QStringLiteral("Select All Records")), "mnuSelectAll");
    mnuClearSelections = named(mnuTools->addAction(QStringLiteral("Clear Selections")), "mnuClearSelections");
    mnuTools->addSeparator();
    // A new item is added, then its main fields are filled in at once; the grid shows it afterwards.
    QAction* mnuAddItem = named(mnuTools->addAction(QStringLiteral("Add New &Item")), "mnuAddItem");
    // The rows are read again only when the add dialog reports success; otherwise the grid and its
    // selection stay as they are.
    connect(mnuAddItem, &QAction::triggered, this, [this] {
        if (Q_ItemAdd::addFromGrid(m_session, this)) refreshData();
    });

    mnuOptions = named(menuBar->addMenu(QStringLiteral("&Options")), "mnuOptions");
    mnuHideFormulas = named(mnuOptions->addAction(QStringLiteral("Hide Formulas")), "mnuHideFormulas");
    mnuHideFormulas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuViewFormulas = named(mnuOptions->addAction(QStringLiteral("View Formulas")), "mnuViewFormulas");
    mnuViewFormulas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* a : {mnuHideFormulas, mnuViewFormulas})
        a->setCheckable(true);
    mnuViewFormulas->setChecked(true);
    // The formula menu opens and closes with formula pricing, in toggleFormulaPricing().
    mnuOptions->setEnabled(false);
    outer->setMenuBar(menuBar);

    auto* top = new QHBoxLayout;
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo3 = named(new QComboBox(this), "Combo3");
    Text10 = named(new QLineEdit(QStringLiteral("*"), this), "Text10");
    Command1 = named(new QPushButton(QStringLiteral("Refresh Records"), this), "Command1");
    for (QComboBox* c : {Combo1, Combo2, Combo3})
        top->addWidget(c, 1);
    top->addWidget(new QLabel(QStringLiteral("Description  ="), this));
    top->addWidget(Text10);
    top->addWidget(new QLabel(QStringLiteral("* (All Items)"), this));
    top->addWidget(Command1);
    outer->addLayout(top);

    data1 = new QuickGridModel(m_session.mainDb(), m_session.interaction(), this);
    // The callback reads the boxes at the moment it is called, so the model works with the text as
    // it stands then and not with a copy from start-up.
    data1->setPricingSource([this] { return pricing(); });
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(data1);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    outer->addWidget(DBGrid1, 1);
    outer->addWidget(new QLabel(QStringLiteral("For Yes/No Fields:    0 = No   1 = Yes"), this));

    Frame1 = named(
        new QGroupBox(
            QStringLiteral("Pricing Formulas:   [ Can use: COST, NET, PRICE, PACK, W  in formulas]"), this),
        "Frame1");
    auto* formulas = new QGridLayout(Frame1);
    // The addresses of the members are listed so that the loop can fill them. The order is the one
    // pricing() uses for its formula list; change both together.
    const std::pair<QLineEdit**, const char*> boxes[] = {
        {&Text3, "Base Cost"}, {&Text4, "Net Cost"}, {&Text1, "Price1"},     {&Text6, "Price2"},
        {&Text7, "Price3"},    {&Text8, "Price4"},   {&Text5, "Unit Price"}, {&Text2, "Retail1"}};
    // Runs parallel to the table above: entry i names the box created for entry i.
    const char* names[] = {"Text3", "Text4", "Text1", "Text6", "Text7", "Text8", "Text5", "Text2"};
    for (int i = 0; i < 8; ++i) {
        *boxes[i].first = named(new QLineEdit(Frame1), names[i]);
        // Four boxes make a band, with labels on the even rows and boxes right below them. For i =
        // 5, "Price4", the label goes to row 2, column 1 and the box to row 3, column 1.
        formulas->addWidget(new QLabel(QString::fromLatin1(boxes[i].second), Frame1), (i / 4) * 2, i % 4);
        formulas->addWidget(*boxes[i].first, (i / 4) * 2 + 1, i % 4);
    }
    Check1 = named(new QCheckBox(QStringLiteral("Formula - ON"), Frame1), "Check1");
    // Column 4 is the first one right of the four box columns, and row 1 is the row of the upper
    // boxes.
    formulas->addWidget(Check1, 1, 4);
    Frame1->hide();
    outer->addWidget(Frame1);

    auto* bottom = new QHBoxLayout;
    auto* sort = new QGroupBox(QStringLiteral("Sort Order"), this);
    auto* sortRow = new QHBoxLayout(sort);
    optNumber = named(new QRadioButton(QStringLiteral("by Sort Number"), sort), "optNumber");
    optAlpha = named(new QRadioButton(QStringLiteral("Alphabetic"), sort), "optAlpha");
    Option1 = named(new QRadioButton(QStringLiteral("by Column Select"), sort), "Option1");
    optNumber->setChecked(true);
    for (QRadioButton* b : {optNumber, optAlpha, Option1})
        sortRow->addWidget(b);
    Label2 = named(new QLabel(QStringLiteral("Weight Cost Per Unit:"), this), "Label2");
    Label2->hide();
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Selected Records"), this), "cmdDelete");
    cmdDelete->setEnabled(false);
    cmdOK = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdOK");
    bottom->addWidget(sort);
    bottom->addWidget(Label2);
    bottom->addStretch();
    bottom->addWidget(cmdDelete);
    bottom->addWidget(cmdOK);
    outer->addLayout(bottom);
    resize(1100, 650);

    // Both exits end in done(), as Escape does through reject(), so a cell still open is stored
    // whichever way the window is closed.
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(mnuFieldSet, &QAction::triggered, this, [this] { m_session.interaction().exec(fieldSet()); });
    connect(mnuSetFields, &QAction::triggered, this, [this] { duplicateFieldsToCurrentRow(); });
    connect(mnuPromotion, &QAction::triggered, this, [this] { multipleItemPromotion(); });
    connect(mnuLabelsAll, &QAction::triggered, this, [this] { printShelfLabels(false); });
    connect(mnuLabelsSelected, &QAction::triggered, this, [this] { printShelfLabels(true); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuActivate, &QAction::triggered, this, [this] { toggleFormulaPricing(); });
    connect(mnuPricingColumns, &QAction::triggered, this, [this] { togglePricingColumns(); });
    connect(mnuHideColumns, &QAction::triggered, this, [this] { hideSelectedColumns(); });
    connect(mnuUnhideColumns, &QAction::triggered, this, [this] { unhideAllColumns(); });
    connect(mnuSelectAll, &QAction::triggered, this, [this] { selectAllRecords(); });
    connect(mnuClearSelections, &QAction::triggered, this, [this] { clearSelections(); });
    // A click flips the mark of a checkable entry before this runs. Both marks are therefore set
    // outright, so that choosing the entry that is already on leaves it on and the two never show
    // the same state.
    connect(mnuHideFormulas, &QAction::triggered, this, [this] {
        mnuViewFormulas->setChecked(false);
        mnuHideFormulas->setChecked(true);
        Frame1->hide();
    });
    connect(mnuViewFormulas, &QAction::triggered, this, [this] {
        mnuViewFormulas->setChecked(true);
        mnuHideFormulas->setChecked(false);
        Frame1->show();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { refreshRecords(); });
    // Uses clicked and not toggled: a change of choice toggles two buttons, the one going off and
    // the one coming on, and would read the rows twice.
    for (QRadioButton* b : {optNumber, optAlpha, Option1})
        connect(b, &QRadioButton::clicked, this, [this] { refreshData(); });
    connect(data1, &QuickGridModel::weightComputed, this,
            [this](double weight) { Label2->setText(weightCaption(weight)); });
    // Delete follows fully selected rows; single cells or columns do not enable it. With "by
    // Column Select" on, selecting a column is itself the command to sort by it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A reload changes the selection itself when it selects the columns again. Without this
        // check that would land here and start the next reload.
        if (m_refreshing) return;
        cmdDelete->setEnabled(!DBGrid1->selectionModel()->selectedRows().isEmpty());
        if (Option1->isChecked() && !selectedColumns().empty()) refreshData();
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showWeight(); });
}

// Entry 0 of each combo carries no code and stands for everything; the entries after it keep their
// code as item data beside the visible text. The combos are cleared first, so a second call does
// not double the entries.
void Q_InvMaint::loadSelections()
{
    const QuickGridLists lists = loadQuickGridLists(m_session.mainDb());
    const std::pair<QComboBox*, const std::vector<CodeEntry>*> combos[] = {
        {Combo1, &lists.categories}, {Combo2, &lists.classes}, {Combo3, &lists.vendors}};
    const char* all[] = {"All Sales Categories", "All Price Classes", "All Vendors"};
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = combos[i].first;
        combo->clear();
        combo->addItem(QString::fromLatin1(all[i]));
        for (const CodeEntry& e : *combos[i].second)
            combo->addItem(e.text, e.code);
        combo->setCurrentIndex(0);
    }
    // The tax levels come from the same read as the combo lists, and the model needs them handed
    // over separately.
    data1->setOtherTaxLevels(lists.otherTaxLevels);
}

void Q_InvMaint::getSelections()
{
    selection = fieldSelection(*Combo1, *Combo2, *Combo3, *Text10);
}

// The only path that reads the selection controls. A new sort choice or an added item reloads with
// the stored selection, so a changed combo or description has no effect until "Refresh Records" is
// pressed.
void Q_InvMaint::refreshRecords()
{
    selection.descriptionStart.clear();
    getSelections();
    refreshData();
}

std::vector<int> Q_InvMaint::selectedColumns() const
{
    return selectedGridColumns(*DBGrid1);
}

// Central reload used by sorting, adding, deleting and printing. It keeps the selected columns
// across the load but not the selected rows, so a caller that needs the rows must take their item
// numbers beforehand.
void Q_InvMaint::refreshData()
{
    // Taken before the load, because the columns serve both as the sort key and as what is
    // selected again afterwards.
    const std::vector<int> columns = selectedColumns();
    QuickGridSort sort = optNumber->isChecked() ? QuickGridSort::SortNumber
                         : Option1->isChecked() ? QuickGridSort::Column
                                                : QuickGridSort::Alphabetic;
    std::optional<int> column;
    // Only the first of several selected columns can be the sort key; with none selected the order
    // is asked for without a column.
    if (!columns.empty()) column = columns.front();
    const QString order = quickGridOrder(sort, column);
    // Raised before the load and lowered after the columns are selected again. The load is
    // trapped, so a failure still reaches the lowering line; otherwise the selection handler would
    // stay mute.
    m_refreshing = true;
    trapErrors(m_session.interaction(), [&] { data1->load(selection, order); });
    // The chosen column stays selected, so hiding and sorting go on from it.
    reselectGridColumns(*DBGrid1, columns);
    m_refreshing = false;
    // The handler that normally keeps this button up to date was muted during the reload, so its
    // state is worked out again here.
    cmdDelete->setEnabled(!DBGrid1->selectionModel()->selectedRows().isEmpty());
}

void Q_InvMaint::hideSelectedColumns()
{
    hideSelectedGridColumns(*DBGrid1);
}

// Average cost is the exception to "all": after the loop it is shown only if the settings use it.
void Q_InvMaint::unhideAllColumns()
{
    for (int c = 0; c < quickGridColumnCount; ++c)
        DBGrid1->setColumnHidden(c, false);
    DBGrid1->setColumnHidden(quickcol::AvgCost, !m_session.settings.useAvgCost);
}

void Q_InvMaint::togglePricingColumns()
{
    // The entry's check mark was switched by the click: checked now means the pricing view.
    if (mnuPricingColumns->isChecked()) {
        // Starts from a grid with every column hidden, so that only the listed columns are visible
        // whatever was hidden or shown before.
        for (int c = 0; c < quickGridColumnCount; ++c)
            DBGrid1->setColumnHidden(c, true);
        // Numbers outside the grid's columns are passed over, so the list may hold entries that
        // name no column.
        if (m_pricingColumns)
            for (int c : *m_pricingColumns)
                if (c >= 0 && c < quickGridColumnCount) DBGrid1->setColumnHidden(c, false);
    } else {
        for (int c = 0; c < quickGridColumnCount; ++c)
            DBGrid1->setColumnHidden(c, false);
    }
}

// Reloads first, so the selection covers the rows as the database holds them now.
void Q_InvMaint::selectAllRecords()
{
    refreshData();
    // The model reads rows in portions, and its row count covers only those fetched so far.
    // Without this the selection would end at the last fetched row.
    trapErrors(m_session.interaction(), [&] { data1->fetchAll(); });
    // An empty grid has no last row: rowCount() - 1 would be -1 and give an invalid index. With
    // 200 rows the block runs from row 0 to row 199 over the full width, hidden columns included.
    if (data1->rowCount() > 0)
        DBGrid1->selectionModel()->select(
            QItemSelection(data1->index(0, 0), data1->index(data1->rowCount() - 1, quickGridColumnCount - 1)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    cmdDelete->setEnabled(true);
}

void Q_InvMaint::clearSelections()
{
    cmdDelete->setEnabled(false);
    DBGrid1->selectionModel()->clearSelection();
}

// The menu entry's mark, already flipped by the click, drives everything else. It sets Check1,
// which is what pricing() and showWeight() look at. The user can also clear Check1 in the frame,
// which stops the pricing while the menu entry and the evaluator stay as they are.
void Q_InvMaint::toggleFormulaPricing()
{
    const bool on = mnuActivate->isChecked();
    mnuOptions->setEnabled(on);
    mnuHideFormulas->setChecked(false);
    mnuViewFormulas->setChecked(true);
    Label2->setVisible(on);
    Check1->setChecked(on);
    Frame1->setVisible(on);
    // A fresh evaluator each activation; switching off keeps the one there is.
    if (on) m_sheet = std::make_shared<sheet::Sheet>();
}

// Gathers the formula state for the model. The sheet is lent, not handed over: the pointer is null
// until the first activation and holds only until the next activation or done() replaces or drops
// the evaluator.
QuickGridPricing Q_InvMaint::pricing() const
{
    QuickGridPricing p;
    p.formulaOn = Check1->isChecked();
    // Base cost, net cost, prices 1 to 4, unit price, retail 1: the position decides which field a
    // formula belongs to, not the number in the box's name.
    p.formulas = {Text3->text(), Text4->text(), Text1->text(), Text6->text(),
                  Text7->text(), Text8->text(), Text5->text(), Text2->text()};
    p.sheet = m_sheet.get();
    return p;
}

// The caption describes one item, so it is left alone while several rows are selected or the
// formulas are off.
void Q_InvMaint::showWeight()
{
    if (!Check1->isChecked() || DBGrid1->selectionModel()->selectedRows().size() > 1) return;
    const QModelIndex current = DBGrid1->currentIndex();
    // The current index can be invalid, as on an empty grid, and the model is asked only for rows
    // it has.
    if (!current.isValid() || current.row() >= data1->rowCount()) return;
    Label2->setText(weightCaption(weightCostPerUnit(data1->cascadeItem(current.row()))));
}

void Q_InvMaint::done(int result)
{
    // A cell still being typed in is stored before the window goes.
    QWidget* editor = QApplication::focusWidget();
    // Cell editors are children of the grid's viewport, so a focused widget inside it is an open
    // editor. commitData is a protected slot of the view, hence the call by name.
    if (editor && DBGrid1->viewport()->isAncestorOf(editor))
        QMetaObject::invokeMethod(DBGrid1, "commitData", Q_ARG(QWidget*, editor));
    // Dropped only after the commit above, since storing a cell can still ask pricing() for the
    // evaluator.
    m_sheet.reset();
    QDialog::done(result);
}

} // namespace kx::items

namespace kx::items
{

// Needs the menus made by build(). The registry is kept as a plain pointer and asked again when a
// command runs, so it must outlive its use here; a null one turns both entries off.
void Q_InvMaint::setRegistry(const common::WindowRegistry* registry)
{
    m_registry = registry;
    mnuPromotion->setEnabled(registry &&
                             registry->dialog<MarkdownSetupInput, MarkdownTerms>(markdownSetupWindow));
    mnuShelfLabels->setEnabled(registry && registry->dialog<RawLabelJob, bool>(rawLabelTarget));
}

std::vector<std::int32_t> Q_InvMaint::selectedItems() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows.push_back(i.row());
    // The selection model lists rows in its own order, which need not be that of the grid. Rows
    // picked as 7, 2, 5 are returned as the items of rows 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    std::vector<std::int32_t> items;
    for (int r : rows)
        items.push_back(data1->itemNumberAt(r));
    return items;
}

void Q_InvMaint::deleteSelected()
{
    Interaction& ui = m_session.interaction();
    if (!confirmItemsDeletion(ui)) return;
    // Item numbers are taken before anything is deleted, because row numbers lose their meaning
    // once the rows are read again.
    const std::vector<std::int32_t> items = selectedItems();
    trapErrors(ui, [&] { deleteListedItems(m_session.mainDb(), ui, items, QDate::currentDate()); });
    // Runs after a failure too, so the grid shows what the database holds and no selection is left
    // on rows that have changed.
    clearSelections();
    refreshData();
}

// Each step can end the command: no items, no set-up dialog, or no terms. Up to that point the
// selection is kept, so the user can try again; once writing has been tried it is cleared.
void Q_InvMaint::multipleItemPromotion()
{
    Interaction& ui = m_session.interaction();
    const std::vector<std::int32_t> items = selectedItems();
    if (items.empty()) {
        ui.message(QStringLiteral("No items have been selected"), QStringLiteral("Please select item(s)"));
        return;
    }
    const auto setup =
        m_registry ? m_registry->dialog<MarkdownSetupInput, MarkdownTerms>(markdownSetupWindow) : nullptr;
    if (!setup) return;
    // Empty after a cancelled dialog and after a trapped failure alike; both end the command
    // without a write.
    std::optional<MarkdownTerms> terms;
    trapErrors(ui, [&] {
        terms = setup(this, m_session, {QStringLiteral("QINV"), m_session.settings.promoSubtractDefault});
    });
    if (!terms) return;
    // Stays empty if the writing fails, which keeps a failure apart from a count of 0; the summary
    // is shown only when there is a count.
    std::optional<int> count;
    trapErrors(ui, [&] { count = markdownsWritten(writeMarkdowns(m_session.mainDb(), ui, items, *terms)); });
    clearSelections();
    if (count) ui.message(markdownSummary(*terms, *count), QStringLiteral("Process Complete"));
}

// Finds the two columns by field name, so the labels do not depend on column positions, and takes
// the model's stored values for the given rows, in their order.
std::vector<ShelfLabelItem> Q_InvMaint::labelItems(const std::vector<int>& rows) const
{
    const auto& columns = quickGridColumns();
    int description = 0, pack = 0;
    for (int c = 0; c < quickGridColumnCount; ++c) {
        if (columns[c].field == QLatin1String("Description")) description = c;
        if (columns[c].field == QLatin1String("Pack")) pack = c;
    }
    std::vector<ShelfLabelItem> out;
    for (int r : rows)
        out.push_back({data1->itemNumberAt(r), value::toText(data1->storedValue(r, description)),
                       value::toText(data1->storedValue(r, pack))});
    return out;
}

// The label port and the restriction are settled first, so cancelling the prompt leaves the grid
// and its selection untouched.
void Q_InvMaint::printShelfLabels(bool selectedOnly)
{
    const auto target = m_registry ? m_registry->dialog<RawLabelJob, bool>(rawLabelTarget) : nullptr;
    if (!target) return;
    const std::optional<LabelRestriction> restriction = labelPrompt::run(m_session, this);
    if (!restriction) return;
    std::vector<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
    } else {
        // "All displayed" means the whole current selection, not just the portion read so far, so
        // the rows are reloaded and fetched to the end before they are counted.
        refreshData();
        trapErrors(m_session.interaction(), [&] { data1->fetchAll(); });
        for (int r = 0; r < data1->rowCount(); ++r)
            rows.push_back(r);
    }
    const std::vector<ShelfLabelItem> items = labelItems(rows);
    // A port that is missing or busy is told with its failure's number as the title.
    trapErrors(
        m_session.interaction(),
        [&] {
            // Built inside the trapped block, so a failure while the job is put together is told
            // in the same way as one from the port.
            const RawLabelJob job =
                shelfLabelsJob(m_session.mainDb(), m_session.settings, items, *restriction);
            target(this, m_session, job);
        },
        [this](const Error& e) {
            m_session.interaction().message(e.description(), QString::number(e.number()), Buttons::Ok);
        });
    if (selectedOnly)
        clearSelections();
    else
        refreshData();
}

frmFieldSet& Q_InvMaint::fieldSet()
{
    // Made on first use, so the criteria last as long as the grid. Both this pointer and the Qt
    // parent own the dialog, but members are destroyed before the QDialog base, and a dying child
    // leaves its parent's list, so it is deleted once.
    if (!m_fieldSet) m_fieldSet = std::make_unique<frmFieldSet>(m_session, this);
    return *m_fieldSet;
}

// Works on the row holding the cell cursor, whether or not it is selected. If the criteria dialog
// was never opened, it is created here and its initial criteria apply. The rows are reloaded only
// when the write succeeded.
void Q_InvMaint::duplicateFieldsToCurrentRow()
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid()) return;
    const std::int32_t item = data1->itemNumberAt(current.row());
    if (trapErrors(m_session.interaction(),
                   [&] { setFields(m_session.mainDb(), item, fieldSet().criteria()); }))
        refreshData();
}

} // namespace kx::items
