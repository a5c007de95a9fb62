/*
 * Turns the shared variant grid into one for reporting fields, adding column tools, four more sort
 * choices and a panel that writes the same values to many items at once. The base class supplies
 * the model, the view, the layouts and the re-read, and the widgets made here are placed into
 * those layouts. For an update, the ticked panel fields become one entry and the selected rows
 * become item numbers, and a single batch call takes both. Its outcome decides whether the rows
 * are read again or stay selected.
 */
#include "items/ui/Q_InvMaintMSA.h"

#include "items/ui/grid_columns.h"
#include "items/ui/msaCatLookup.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kx::items
{

// Changes and extends widgets of the base, such as its menu bar, sort box and command row, so it
// relies on the base constructor having made them.
Q_InvMaintMSA::Q_InvMaintMSA(Session& session, QWidget* parent)
    : VariantGrid(session, reportingGridVariant(), QStringLiteral("MSA"), parent)
{
    setObjectName(QStringLiteral("Q_InvMaintMSA"));
    // Escape closes the grid as "E&xit" does: a cell editor takes it first, and the cells are stored
    // as they are edited, so closing loses nothing.
    setWindowTitle(QStringLiteral("Quick Inventory Maintenance - MSA / NACS Reporting Fields"));
    // No yes/no fields and no weight cost here; the settings' column flags are not this grid's.
    Text9->hide();
    Label2->hide();
    Command2->setText(QStringLiteral("&Clear All"));

    mnuTools = named(menuBar->addMenu(QStringLiteral("Tools")), "mnuTools");
    mnuHideColumns = named(mnuTools->addAction(QStringLiteral("Hide Selected Columns")), "mnuHideColumns");
    mnuHideColumns->setShortcut(QKeySequence(Qt::Key_F9));
    mnuUnhideColumns = named(mnuTools->addAction(QStringLiteral("Unhide All Columns")), "mnuUnhideColumns");
    connect(mnuHideColumns, &QAction::triggered, this, [this] { hideSelectedGridColumns(*DBGrid1); });
    connect(mnuUnhideColumns, &QAction::triggered, this, [this] { unhideAllGridColumns(*DBGrid1); });

    // The sort box is the parent because Qt makes radio buttons exclude one another among
    // siblings; with another parent two sort choices could be on at once.
    Option1 = named(new QRadioButton(QStringLiteral("Project ID"), fraSort), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("MSA Cat Code"), fraSort), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("NACS ID"), fraSort), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("Column Select"), fraSort), "Option4");
    const std::pair<QRadioButton*, QuickGridSort> sorts[] = {{Option1, QuickGridSort::ProjectId},
                                                             {Option2, QuickGridSort::MsaCategory},
                                                             {Option3, QuickGridSort::NacsId},
                                                             {Option4, QuickGridSort::Column}};
    for (const auto& [option, sort] : sorts) {
        m_sortRow->addWidget(option);
        // Ties the button to its sort order in the base, so a further order needs only a button
        // and an entry in the table above.
        addSort(option, sort);
    }

    Command3 = named(new QPushButton(QStringLiteral("Select All"), this), "Command3");
    // Inserting at the position of "Clear All" pushes that button one place on, so "Select All"
    // ends up directly before it.
    m_commandRow->insertWidget(m_commandRow->indexOf(Command2), Command3);
    connect(Command3, &QPushButton::clicked, this, &Q_InvMaintMSA::selectAll);
    buildPanel();
}

// Each value field is paired with a check box, and only a ticked pair takes part in an update. The
// panel is placed relative to the grid, so the grid must already be in the outer layout.
void Q_InvMaintMSA::buildPanel()
{
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* grid = new QGridLayout(Frame1);
    Check1 = named(new QCheckBox(QStringLiteral("Set Project ID ="), Frame1), "Check1");
    cboProject = named(new QComboBox(Frame1), "cboProject");
    cboProject->addItems({QStringLiteral("None"), QStringLiteral("PM"), QStringLiteral("US"),
                          QStringLiteral("OT"), QStringLiteral("PI"), QStringLiteral("AC")});
    Check2 = named(new QCheckBox(QStringLiteral("Set MSA Category Code ="), Frame1), "Check2");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    // Qt applies this limit to text set by the program as well, so a longer code from the lookup
    // would be cut to six characters.
    Text2->setMaxLength(6);
    Command5 = named(new QPushButton(QStringLiteral("Lookup"), Frame1), "Command5");
    Check3 = named(new QCheckBox(QStringLiteral("Set Items per Unit ="), Frame1), "Check3");
    Text3 = named(new QLineEdit(Frame1), "Text3");
    Text3->setMaxLength(4);
    Check4 = named(new QCheckBox(QStringLiteral("Set NACS ID ="), Frame1), "Check4");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setMaxLength(6);
    Command6 = named(new QPushButton(QStringLiteral("Lookup"), Frame1), "Command6");
    Check5 = named(new QCheckBox(QStringLiteral("NACS Unit ="), Frame1), "Check5");
    Combo3 = named(new QComboBox(Frame1), "Combo3");
    Combo3->addItems({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("E")});
    Command4 = named(new QPushButton(QStringLiteral("Update"), Frame1), "Command4");

    grid->addWidget(Check1, 0, 0);
    grid->addWidget(cboProject, 0, 1);
    grid->addWidget(Check2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Command5, 1, 2);
    grid->addWidget(Check3, 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(Check4, 0, 3);
    grid->addWidget(Text1, 0, 4);
    grid->addWidget(Command6, 0, 5);
    grid->addWidget(Check5, 1, 3);
    grid->addWidget(Combo3, 1, 4);
    grid->addWidget(Command4, 2, 5);
    // The empty column after the last field takes the spare width and keeps the fields together on
    // the left.
    grid->setColumnStretch(6, 1);
    // Below the grid, above the notes and "E&xit".
    m_outer->insertWidget(m_outer->indexOf(DBGrid1) + 1, Frame1);

    connect(Command4, &QPushButton::clicked, this, &Q_InvMaintMSA::updateSelected);
    connect(Command5, &QPushButton::clicked, this, &Q_InvMaintMSA::lookupMsaCode);
    connect(Command6, &QPushButton::clicked, this, &Q_InvMaintMSA::lookupNacsCode);
}

void Q_InvMaintMSA::selectAll()
{
    requery();
    // Only fetched rows count in rowCount(), so the rest must be read before the last row is
    // known.
    trapErrors(m_session.interaction(), [&] { data1->fetchAll(); });
    // With no rows the last index would be row -1, so there is nothing to select.
    if (data1->rowCount() == 0) return;
    DBGrid1->selectionModel()->select(
        QItemSelection(data1->index(0, 0), data1->index(data1->rowCount() - 1, data1->columnCount() - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A cancelled lookup leaves msaCode empty but does not touch the text box, so a code typed earlier
// survives.
void Q_InvMaintMSA::lookupMsaCode()
{
    msaCode = msaCatLookup::run(m_session, this, {QStringLiteral("MSA"), {}}).value_or(QString());
    // The box is filled, its field is not ticked.
    if (!msaCode.isEmpty()) Text2->setText(msaCode);
}

// Works like lookupMsaCode(): an empty result is stored in nacsCode, yet the box keeps its text.
void Q_InvMaintMSA::lookupNacsCode()
{
    nacsCode = nacsLookup::run(m_session, this).value_or(QString());
    if (!nacsCode.isEmpty()) Text1->setText(nacsCode);
}

// An unticked field is left as the entry was constructed, whatever its box holds. A ticked field
// is passed on even when its box is empty. With only Check2 and Check4 ticked, just msaCode and
// nacs are set.
ReportingFieldsEntry Q_InvMaintMSA::panelEntry() const
{
    ReportingFieldsEntry e;
    if (Check1->isChecked()) e.project = cboProject->currentText();
    if (Check2->isChecked()) e.msaCode = Text2->text();
    if (Check3->isChecked()) e.itemsPerUnit = Text3->text();
    if (Check4->isChecked()) e.nacs = Text1->text();
    if (Check5->isChecked()) e.nacsUnit = Combo3->currentText();
    return e;
}

void Q_InvMaintMSA::updateSelected()
{
    // In the order the rows were selected.
    std::vector<std::int32_t> items;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        items.push_back(data1->itemNumberAt(i.row()));
    // Starts as refused, so that an error thrown before the batch call returns counts as nothing
    // written.
    BatchOutcome outcome = BatchOutcome::Refused;
    trapErrors(m_session.interaction(), [&] {
        data1->fetchAll(); // no read of the rows may stay open across the write
        // The panel is read here, inside the trapped block, and the one entry applies to every
        // item in the list.
        outcome = updateReportingFields(m_session.mainDb(), m_session.interaction(), items, panelEntry());
    });
    // What was refused, declined or failed keeps its rows selected.
    if (outcome == BatchOutcome::Written) requery();
}

} // namespace kx::items
