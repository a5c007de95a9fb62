/*
 * Shows the unfair trade formulas by state in an editable grid, works out minimums for a test cost
 * and prints them. Typed cells are written at once and the whole grid is then read again, so it
 * shows the stored values. Display and print both go through runRecalc(), which calculates from
 * the two boxes and the check box and reloads the grid. m_filling keeps those reloads from being
 * taken for edits.
 */
#include "pricing/ui/unfairTrade.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "pricing/unfair_trade_states.h"
#include "session/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

unfairTrade::unfairTrade(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("unfairTrade"));
    setWindowTitle(QStringLiteral("Unfair Trade State Formulas"));
    const GridTable& grid = unfairTradeGrid();
    DBGrid1 = named(new QTableWidget(0, static_cast<int>(grid.columns.size())), "DBGrid1");
    QStringList captions;
    for (const GridColumn& c : grid.columns)
        captions << c.caption;
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The minimum column stays hidden until displayMinimums() has accepted a test cost; printing
    // does not reveal it.
    DBGrid1->setColumnHidden(unfairMinimumColumn, true);
    Text1 = named(new QLineEdit, "Text1");
    Text2 = named(new QLineEdit, "Text2");
    Check1 = named(new QCheckBox(QStringLiteral("Use ALT CODB%")), "Check1");
    Command2 = named(new QPushButton(QStringLiteral("Display Minimums")), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Print Minimums")), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");

    auto* entries = new QFormLayout;
    entries->addRow(QStringLiteral("If Net Cost ="), Text1);
    entries->addRow(QStringLiteral("Other Taxes ="), Text2);
    entries->addRow(Check1);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(entries);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(DBGrid1);
    top->addLayout(buttons);
    resize(1000, 420);

    connect(DBGrid1, &QTableWidget::cellChanged, this, &unfairTrade::cellChanged);
    connect(Command2, &QPushButton::clicked, this, &unfairTrade::displayMinimums);
    connect(Command3, &QPushButton::clicked, this, &unfairTrade::printMinimums);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

// Defined here because the owned report control must be a complete type where its unique_ptr is
// destroyed.
unfairTrade::~unfairTrade() = default;

// The control is created at the first print and then reused for as long as the dialog lives, so
// settings from one print are still in it at the next.
report::ReportControl& unfairTrade::CrystalReport1()
{
    if (!m_report) m_report = std::make_unique<report::ReportControl>(common::reportControl(m_session));
    return *m_report;
}

// Rebuilds the grid from the database. A failed read leaves `rows` empty and so clears the grid.
void unfairTrade::reload()
{
    std::vector<QVariantList> rows;
    trapErrors(m_session.interaction(), [&] { rows = unfairTradeRows(m_session.mainDb()); });
    const GridTable& grid = unfairTradeGrid();
    // Setting items raises cellChanged, which would otherwise write each value straight back and
    // start another reload.
    m_filling = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < DBGrid1->columnCount(); ++c) {
            // Values are matched to columns by position. A row shorter than the grid gives an
            // invalid QVariant here, which ends up as a blank cell.
            const QVariant v = rows[static_cast<size_t>(r)].value(c);
            QString text;
            if (c == unfairMinimumColumn)
                text = v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
            else if (!v.isNull())
                text = grid.columns[static_cast<size_t>(c)].number ? value::numberText(v.toDouble())
                                                                   : v.toString();
            auto* cell = new QTableWidgetItem(text);
            // Each cell carries its row's key, the first value, so cellChanged() can take it from
            // the edited cell itself.
            cell->setData(Qt::UserRole, rows[static_cast<size_t>(r)].value(0));
            if (grid.columns[static_cast<size_t>(c)].locked)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, cell);
        }
    m_filling = false;
}

// Writes one typed cell by its row key and the column's field name, then rebuilds the grid whether
// or not the write succeeded; a refused entry thus gives way to the stored value.
void unfairTrade::cellChanged(int row, int column)
{
    if (m_filling) return;
    QTableWidgetItem* cell = DBGrid1->item(row, column);
    const GridColumn& c = unfairTradeGrid().columns[static_cast<size_t>(column)];
    trapErrors(m_session.interaction(), [&] {
        setGridCell(m_session.mainDb(), unfairTradeGrid(), cell->data(Qt::UserRole), c.field, cell->text());
    });
    // The reload deletes the old items, so `cell` must not be used after it. The position is then
    // set again by row and column number.
    reload();
    DBGrid1->setCurrentCell(row, column);
}

void unfairTrade::displayMinimums()
{
    // The cost is checked before the column is revealed, so a refused entry leaves the grid as it
    // was.
    if (const auto refused = checkTestCost(Text1->text())) {
        m_session.interaction().message(refused->text, refused->title);
        return;
    }
    DBGrid1->setColumnHidden(unfairMinimumColumn, false);
    runRecalc();
}

// Returns true only when the calculation ran without an error and without a refusal.
// printMinimums() relies on this to decide whether to go on.
bool unfairTrade::runRecalc()
{
    std::optional<UnfairMessage> refused;
    const bool done = trapErrors(m_session.interaction(), [&] {
        refused = recalcMin(m_session.mainDb(), Text1->text(), Text2->text(), Check1->isChecked());
    });
    // The reload comes before either outcome is handled, so the grid shows the stored minimums
    // even after a failed or refused run.
    reload();
    // trapErrors has dealt with the error by now; a refusal is an ordinary return value and still
    // has to be told below.
    if (!done) return false;
    if (refused) {
        m_session.interaction().message(refused->text, refused->title);
        return false;
    }
    return true;
}

void unfairTrade::printMinimums()
{
    // Minimums of another test cost would be printed under this one's heading: a refused run prints nothing.
    if (!runRecalc()) return;
    const QString file =
        files::withSlash(m_session.settings.dataFolder) + QStringLiteral("unfairtrademinimums.rpt");
    report::ReportControl& control = CrystalReport1();
    control.setReportFileName(file);
    // The heading is built from the same box that runRecalc() has just used, so the printed cost
    // matches the printed minimums.
    control.setFormula(0, costRefFormula(Text1->text()));
    // Limits the report to the tax rate rows marked for unfair trade.
    control.setSelectionFormula(QStringLiteral("{taxrates.unfair_trade} = True"));
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    try {
        control.run();
    } catch (const Error& e) {
        // Caught here and not through trapErrors, so that a failed print gets the report module's
        // own message, built from the error number.
        report::showPrintError(m_session.interaction(), e.number(), {},
                               QStringLiteral("An error occurred during printing"));
    }
}

} // namespace kx::pricing
