/*
 * Shows items in a grid whose cells are edited in place, and keeps rows, sort order and column
 * selection in step. The base constructor builds the widgets and loads the rows; the derived
 * windows then set their titles and apply the column flags. Sort options, column selection and the
 * category dialog lead to refreshData(), which works out the order and has requery() load the
 * rows. m_refreshing is raised while the code itself disturbs the selection, so that the selection
 * handler starts no second refresh. Closing passes through done(), which first commits an open
 * cell editor.
 */
#include "items/ui/variant_grid.h"

#include "items/ui/grid_columns.h"
#include "platform/ui/cell_text_limit.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kx::items
{

VariantGrid::VariantGrid(Session& session, const QuickGridVariant& grid, const QString& mode, QWidget* parent)
    : QDialog(parent), m_session(session), m_grid(grid), m_mode(mode)
{
    build();
    // Needs the model, table and sort list from build(), which also checks optNumber, so the first
    // load is by sort number.
    refreshData();
}

void VariantGrid::applyColumnFlags()
{
    trapErrors(m_session.interaction(), [&] {
        const std::vector<bool> hidden =
            flaggedHidden(columnFlags(m_session.mainDb()), data1->columnCount());
        // Called for false as well, so a column whose flag is off is shown.
        for (int c = 0; c < static_cast<int>(hidden.size()); ++c)
            DBGrid1->setColumnHidden(c, hidden[c]);
    });
}

Q_InvMaintExpanded::Q_InvMaintExpanded(Session& session, QWidget* parent)
    : VariantGrid(session, expandedGridVariant(), QStringLiteral("QEXPANDED"), parent)
{
    setObjectName(QStringLiteral("Q_InvMaintExpanded"));
    // Escape closes the grid as "E&xit" does: a cell editor takes it first, and the cells are stored
    // as they are edited, so closing loses nothing.
    setWindowTitle(QStringLiteral("Quick Inventory Maintenance - EXPANDED PRICES"));
    applyColumnFlags();
}

Q_InvMaintMU::Q_InvMaintMU(Session& session, QWidget* parent)
    : VariantGrid(session, markupGridVariant(), QStringLiteral("QMU"), parent)
{
    setObjectName(QStringLiteral("Q_InvMaintMU"));
    // Escape closes the grid as "E&xit" does: a cell editor takes it first, and the cells are stored
    // as they are edited, so closing loses nothing.
    setWindowTitle(QStringLiteral("Quick Inventory Maintenance - ITEM MARKUP FIELDS"));
    applyColumnFlags();
}

void Q_InvMaintMU::done(int result)
{
    commitEditedCell();
    // Follows the commit, so the rows read include the cell just stored.
    refreshData();
    // Passes over VariantGrid::done(), whose one extra step, the commit, is already taken.
    QDialog::done(result);
}

void VariantGrid::build()
{
    auto* outer = m_outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuFile = named(menuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    outer->setMenuBar(menuBar);

    auto* top = m_commandRow = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("Select Category/Class"), this), "Command1");
    fraSort = named(new QGroupBox(QStringLiteral("Sort Order"), this), "fraSort");
    auto* sorts = m_sortRow = new QHBoxLayout(fraSort);
    optNumber = named(new QRadioButton(QStringLiteral("by Sort Number"), fraSort), "optNumber");
    optAlpha = named(new QRadioButton(QStringLiteral("Alphabetic"), fraSort), "optAlpha");
    optNumber->setChecked(true);
    sorts->addWidget(optNumber);
    sorts->addWidget(optAlpha);
    Command2 = named(new QPushButton(QStringLiteral("&Clear Selections"), this), "Command2");
    top->addWidget(Command1);
    top->addWidget(fraSort);
    top->addWidget(Command2);
    top->addStretch(1);
    outer->addLayout(top);

    data1 = new QuickGridModel(m_session.mainDb(), m_session.interaction(), m_grid, this);
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(data1);
    std::map<int, int> sizes;
    // If this read fails, the map stays empty and the window is still built.
    trapErrors(m_session.interaction(), [&] { sizes = data1->textSizes(); });
    limitCellText(*DBGrid1, sizes);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    outer->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    Text9 = named(new QLabel(QStringLiteral("For Yes/No Fields:    0 = No   1 = Yes"), this), "Text9");
    Label2 = named(new QLabel(QStringLiteral("Weight Cost Per Unit:"), this), "Label2");
    cmdOK = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdOK");
    bottom->addWidget(Text9);
    bottom->addWidget(Label2);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    outer->addLayout(bottom);
    resize(1100, 600);

    connect(Command1, &QPushButton::clicked, this, &VariantGrid::selectCategoryClass);
    connect(Command2, &QPushButton::clicked, this, &VariantGrid::clearSelections);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    addSort(optNumber, QuickGridSort::SortNumber);
    addSort(optAlpha, QuickGridSort::Alphabetic);
    // Connected after setModel(), which gives the table a new selection model; a model set later
    // would leave this handler on the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Clearing the selection raises this signal too; with no column left to sort by, the rows
        // stay as they are.
        if (!m_refreshing && chosenSort() == QuickGridSort::Column && !selectedGridColumns(*DBGrid1).empty())
            refreshData();
    });
}

// The option must be a child of fraSort like the first two: radio buttons exclude one another
// among siblings, and chosenSort() takes the first checked one.
void VariantGrid::addSort(QRadioButton* option, QuickGridSort sort)
{
    m_sorts.emplace_back(option, sort);
    // clicked fires once for a choice, while toggled would also fire for the option being switched
    // off and read the rows twice.
    connect(option, &QRadioButton::clicked, this, &VariantGrid::refreshData);
}

std::optional<QuickGridSort> VariantGrid::chosenSort() const
{
    for (const auto& [option, sort] : m_sorts)
        if (option->isChecked()) return sort;
    return std::nullopt;
}

void VariantGrid::selectCategoryClass()
{
    const auto ask = m_registry ? m_registry->dialog<GridSelectInput, QuickGridSelection>(gridSelectWindow)
                                : nullptr;
    // A description left at "*" shows every description again.
    selection.descriptionStart.clear();
    // Without a choice the earlier selection stays, apart from the description start cleared
    // above.
    if (ask)
        if (const auto chosen = ask(this, m_session, {m_mode, selection})) selection = *chosen;
    // Re-read also when the selection was left without a choice.
    refreshData();
}

void VariantGrid::refreshData()
{
    // Taken before the load, which can drop the selection; the same list restores it afterwards.
    const std::vector<int> columns = selectedGridColumns(*DBGrid1);
    std::optional<int> column;
    // Only the first column sorts: for columns {3, 5} the order gets 3, yet both are selected
    // again below.
    if (!columns.empty()) column = columns.front();
    m_order = quickGridOrder(m_grid, chosenSort().value_or(QuickGridSort::Alphabetic), column);
    requery();
    // The column sorted by stays selected.
    m_refreshing = true;
    // requery() has lowered the flag, hence raising it again: under the column sort, reselecting
    // would otherwise call refreshData() from within itself over and over.
    reselectGridColumns(*DBGrid1, columns);
    m_refreshing = false;
}

void VariantGrid::requery()
{
    m_refreshing = true;
    trapErrors(m_session.interaction(), [&] { data1->load(selection, m_order); });
    // Also reached after a trapped load error; a flag left raised would stop re-sorting by column.
    m_refreshing = false;
}

void VariantGrid::clearSelections()
{
    // Clears only what is marked in the grid; the record filter in `selection` stays.
    DBGrid1->selectionModel()->clearSelection();
}

void VariantGrid::commitEditedCell()
{
    QWidget* editor = QApplication::focusWidget();
    // commitData is a protected slot, so it is called by name; a changed name or argument type
    // would fail only at run time, and the typed text would not be stored.
    if (editor && DBGrid1->viewport()->isAncestorOf(editor))
        QMetaObject::invokeMethod(DBGrid1, "commitData", Q_ARG(QWidget*, editor));
}

// accept() and reject() both end here, so the Exit button, the menu and Escape all store the open
// cell.
void VariantGrid::done(int result)
{
    // A cell still being typed in is stored before the window goes.
    commitEditedCell();
    QDialog::done(result);
}

} // namespace kx::items
