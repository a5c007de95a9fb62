/*
 * Shows items with their quantities in a grid that cannot be edited, and reads the rows again when
 * the filter is refreshed or the order changes. The constructor builds the widgets, sets the
 * hidden columns, fills the lists and loads once. After that "Refresh Records" reads the fields
 * into `selection` and loads, while a sort button or a newly selected column loads with
 * `selection` as it stood. Each load runs through refreshData, which selects the same columns
 * again and writes the total; m_refreshing keeps that reselection from starting another load.
 */
#include "items/ui/Q_InvQtyMaint.h"

#include "common/text.h"
#include "items/ui/grid_columns.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QComboBox>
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

Q_InvQtyMaint::Q_InvQtyMaint(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Q_InvQtyMaint"));
    // Escape closes the grid as "E&xit" does: a cell editor takes it first, and the cells are stored
    // as they are edited, so closing loses nothing.
    setWindowTitle(QStringLiteral("Quick Inventory (On Hand) View"));
    // Must run first: showColumns, loadSelections and refreshData all use the widget pointers set
    // in it.
    build();
    showColumns();
    // Lists that cannot be read are reported and the window still opens; the first load below does
    // not depend on them.
    trapErrors(m_session.interaction(), [&] { loadSelections(); });
    // The first load takes its status from here and not from the field; active items agree with
    // the entry Combo4 starts on.
    selection.status = QuickGridSelection::ActiveOnly;
    selection.extendedDescription = m_session.settings.msaDescriptionOnLines;
    refreshData();
}

void Q_InvQtyMaint::build()
{
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuFile = named(menuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuTools = named(menuBar->addMenu(QStringLiteral("&Tools")), "mnuTools");
    mnuHideColumns = named(mnuTools->addAction(QStringLiteral("Hide Selected Columns")), "mnuHideColumns");
    mnuHideColumns->setShortcut(QKeySequence(Qt::Key_F9));
    mnuUnhideColumns = named(mnuTools->addAction(QStringLiteral("Unhide All Columns")), "mnuUnhideColumns");
    // A QDialog has no menu bar of its own, so the layout places this one above the other rows.
    outer->setMenuBar(menuBar);

    auto* top = new QHBoxLayout;
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo3 = named(new QComboBox(this), "Combo3");
    Combo4 = named(new QComboBox(this), "Combo4");
    // getSelections turns the chosen position into a status, so these entries and its array must
    // keep the same order.
    Combo4->addItems({QStringLiteral("Active Items Only"), QStringLiteral("All Items"),
                      QStringLiteral("Inactive Items Only")});
    Text10 = named(new QLineEdit(QStringLiteral("*"), this), "Text10");
    Command1 = named(new QPushButton(QStringLiteral("Refresh Records"), this), "Command1");
    for (QComboBox* c : {Combo1, Combo2, Combo3})
        top->addWidget(c, 1);
    top->addWidget(new QLabel(QStringLiteral("Item Status ="), this));
    top->addWidget(Combo4);
    top->addWidget(new QLabel(QStringLiteral("Description  ="), this));
    top->addWidget(Text10);
    top->addWidget(new QLabel(QStringLiteral("* (All Items)"), this));
    top->addWidget(Command1);
    outer->addLayout(top);

    data1 = new QuickGridModel(m_session.mainDb(), m_session.interaction(), onHandGridVariant(), this);
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(data1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Row height follows the font: a font 15 pixels high gives rows of 21.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    outer->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    auto* sort = named(new QGroupBox(QStringLiteral("Sort Order"), this), "fraSort");
    auto* sorts = new QHBoxLayout(sort);
    optNumber = named(new QRadioButton(QStringLiteral("by Sort Number"), sort), "optNumber");
    optAlpha = named(new QRadioButton(QStringLiteral("Alphabetic"), sort), "optAlpha");
    Option1 = named(new QRadioButton(QStringLiteral("by Column Select"), sort), "Option1");
    Option1->setChecked(true);
    for (QRadioButton* b : {optNumber, optAlpha, Option1})
        sorts->addWidget(b);
    Label2 = named(new QLabel(this), "Label2");
    cmdOK = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdOK");
    bottom->addWidget(sort);
    bottom->addWidget(Label2);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    outer->addLayout(bottom);
    resize(1100, 600);

    connect(Command1, &QPushButton::clicked, this, &Q_InvQtyMaint::refreshRecords);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    connect(mnuHideColumns, &QAction::triggered, this, &Q_InvQtyMaint::hideSelectedColumns);
    connect(mnuUnhideColumns, &QAction::triggered, this, &Q_InvQtyMaint::unhideAllColumns);
    // clicked comes once for a user's choice; toggled would also come from the button going off
    // and load the rows twice.
    for (QRadioButton* b : {optNumber, optAlpha, Option1})
        connect(b, &QRadioButton::clicked, this, &Q_InvQtyMaint::refreshData);
    // Connected after setModel, since the view has no selection model before it. A selection
    // reloads only under "by Column Select", and clearing the selection keeps the present order.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_refreshing) return;
        if (Option1->isChecked() && !selectedColumns().empty()) refreshData();
    });
}

void Q_InvQtyMaint::showColumns()
{
    // Column numbers in the view are positions in the variant's column list.
    const auto& columns = onHandGridVariant().columns;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        DBGrid1->setColumnHidden(c, columns[c].hidden);
    // The settings override the variant's own hidden flags, so these two lines must follow the
    // loop.
    if (m_session.settings.altItemNumbers) DBGrid1->setColumnHidden(onhandcol::AltItemNumber, false);
    if (m_session.settings.msaDescriptionOnLines) DBGrid1->setColumnHidden(onhandcol::Description, true);
}

void Q_InvQtyMaint::loadSelections()
{
    // In each box the "All" entry goes in first, so the box starts on it, and it carries no code
    // as item data, unlike the entries after it.
    const QuickGridLists lists = loadQuickGridLists(m_session.mainDb());
    Combo1->addItem(QStringLiteral("All Sales Categories"));
    for (const CodeEntry& e : lists.categories)
        Combo1->addItem(e.text, e.code);
    Combo2->addItem(QStringLiteral("All Price Classes"));
    for (const CodeEntry& e : lists.classes)
        Combo2->addItem(e.text, e.code);
    // This view's vendor entries end in the number padded to five digits.
    Combo3->addItem(QStringLiteral("All Vendors"));
    // The last " : " marks where the number starts, so a name holding one itself stays whole: code
    // 42 with "A : B : 42" becomes "A : B : 00042". Without the mark, left(-1) keeps the whole
    // text and the number is added to it.
    for (const CodeEntry& e : lists.vendors)
        Combo3->addItem(e.text.left(e.text.lastIndexOf(QStringLiteral(" : "))) + QStringLiteral(" : ") +
                            common::zeroPadLeft(e.code, 5),
                        e.code);
}

void Q_InvQtyMaint::getSelections()
{
    QuickGridSelection s = fieldSelection(*Combo1, *Combo2, *Combo3, *Text10);
    const QuickGridSelection::Status statuses[] = {QuickGridSelection::ActiveOnly, QuickGridSelection::AllItems,
                                                   QuickGridSelection::InactiveOnly};
    // currentIndex is -1 when nothing is chosen; max turns that into 0, active items only.
    s.status = statuses[std::max(0, Combo4->currentIndex())];
    s.extendedDescription = m_session.settings.msaDescriptionOnLines;
    selection = s;
}

void Q_InvQtyMaint::refreshRecords()
{
    selection.descriptionStart.clear();
    getSelections();
    refreshData();
}

std::vector<int> Q_InvQtyMaint::selectedColumns() const
{
    return selectedGridColumns(*DBGrid1);
}

// Loads by `selection` and not by the fields, so a filter typed but not yet refreshed has no
// effect when only the sort changes.
void Q_InvQtyMaint::refreshData()
{
    const std::vector<int> columns = selectedColumns();
    const QuickGridSort sort = optNumber->isChecked() ? QuickGridSort::SortNumber
                               : Option1->isChecked() ? QuickGridSort::Column
                                                      : QuickGridSort::Alphabetic;
    // With several columns selected the front one sets the order: {4, 6} passes 4. With none,
    // quickGridOrder gets an empty value.
    std::optional<int> column;
    if (!columns.empty()) column = columns.front();
    const QString order = quickGridOrder(onHandGridVariant(), sort, column);
    m_refreshing = true;
    trapErrors(m_session.interaction(), [&] {
        data1->load(selection, order);
        data1->fetchAll(); // the total counts every row
    });
    reselectGridColumns(*DBGrid1, columns);
    // Cleared only after the reselection; sooner, selectionChanged would call refreshData again
    // from inside itself.
    m_refreshing = false;
    // Also reached after a load that failed, and then counts the rows the model holds at that
    // point.
    Label2->setText(QStringLiteral("Item Total = ") + QString::number(data1->rowCount()));
}

void Q_InvQtyMaint::hideSelectedColumns()
{
    hideSelectedGridColumns(*DBGrid1);
}

void Q_InvQtyMaint::unhideAllColumns()
{
    unhideAllGridColumns(*DBGrid1);
}

} // namespace kx::items
