/*
 * Runs a dialog with two alternating panels over the picker log database, which it opens once and
 * keeps for its lifetime. In the error panel, go looks up a log entry and holds it in m_entry,
 * update stores the typed error count against it, and cancelEntry drops it and returns to the
 * lookup. In the maintenance panel, an edit in the grid rewrites the pickers table and then
 * reloads the grid from it. The error report uses the same open database with a date range asked
 * from the user.
 */
#include "picking/ui/frmPickers.h"

#include "common/date_prompts.h"
#include "common/session_report.h"
#include "common/ui/dateRangeSelect.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::picking
{

// Opens the log database first, since loadPickers reads from it, and fills the grid before
// cellChanged is connected, so that the first load is not taken for an edit.
frmPickers::frmPickers(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPickers"));
    setWindowTitle(QStringLiteral("Picker Information"));
    m_log = db::Database::open(session.settings.pickLogDbPath);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuPickers = options->addAction(QStringLiteral("Picker Add/Change/Delete"));
    mnuErrors = options->addAction(QStringLiteral("Error Entry"));
    // A checkable action toggles itself when chosen, and these two are not in an action group.
    // showMaintenance therefore sets both marks each time, which also restores the mark when the
    // active mode is chosen again.
    mnuPickers->setCheckable(true);
    mnuErrors->setCheckable(true);
    mnuErrors->setChecked(true);
    mnuReport = bar->addMenu(QStringLiteral("Reports"))->addAction(QStringLiteral("Error Report"));

    FrameErrors = named(new QGroupBox(QStringLiteral("Enter Errors"), this), "FrameErrors");
    auto* errors = new QVBoxLayout(FrameErrors);
    auto* lookup = new QHBoxLayout;
    OptionInvoice = named(new QRadioButton(QStringLiteral("Invoice Number"), FrameErrors), "OptionInvoice");
    OptionOrder = named(new QRadioButton(QStringLiteral("Order Number"), FrameErrors), "OptionOrder");
    OptionInvoice->setChecked(true);
    Text1 = named(new QLineEdit(FrameErrors), "Text1");
    cmdGo = named(new QPushButton(QStringLiteral("GO"), FrameErrors), "cmdGo");
    for (QWidget* w : std::initializer_list<QWidget*>{OptionInvoice, OptionOrder, Text1, cmdGo})
        lookup->addWidget(w);
    errors->addLayout(lookup);
    FrameEntry = named(new QGroupBox(FrameErrors), "FrameEntry");
    auto* entry = new QVBoxLayout(FrameEntry);
    for (int i = 0; i < 3; ++i)
        entry->addWidget(Info[i] = named(new QLabel(FrameEntry), QStringLiteral("Info%1").arg(i)));
    entry->addWidget(new QLabel(QStringLiteral("Picking Errors:"), FrameEntry));
    Text2 = named(new QLineEdit(QStringLiteral("0"), FrameEntry), "Text2");
    entry->addWidget(Text2);
    cmdUpdate = named(new QPushButton(QStringLiteral("&Update"), FrameEntry), "cmdUpdate");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), FrameEntry), "cmdCancel");
    entry->addWidget(cmdUpdate);
    entry->addWidget(cmdCancel);
    FrameEntry->setVisible(false);
    errors->addWidget(FrameEntry);
    layout->addWidget(FrameErrors);

    FramePickers = named(new QGroupBox(QStringLiteral("Picker Maintenance"), this), "FramePickers");
    auto* pickers = new QVBoxLayout(FramePickers);
    Grid = named(new QTableWidget(0, 2, FramePickers), "Grid");
    Grid->setHorizontalHeaderLabels({QStringLiteral("Number "), QStringLiteral("Name")});
    pickers->addWidget(Grid);
    FramePickers->setVisible(false);
    layout->addWidget(FramePickers);
    auto* exit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    layout->addWidget(exit);
    loadPickers();

    // GO is the default button while a number is being looked up; go takes that role away and
    // cancelEntry gives it back.
    cmdGo->setDefault(true);
    connect(cmdGo, &QPushButton::clicked, this, [this] { go(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { update(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelEntry(); });
    connect(OptionInvoice, &QRadioButton::clicked, Text1, [this] { Text1->setFocus(); });
    connect(OptionOrder, &QRadioButton::clicked, Text1, [this] { Text1->setFocus(); });
    connect(mnuPickers, &QAction::triggered, this, [this] { showMaintenance(true); });
    connect(mnuErrors, &QAction::triggered, this, [this] { showMaintenance(false); });
    connect(mnuReport, &QAction::triggered, this, [this] { errorReport(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // There is no save button: each changed cell stores the whole grid at once.
    connect(Grid, &QTableWidget::cellChanged, this, [this] { savePickers(); });
}

// Defined here, where db/db.h is included, because destroying m_log needs the complete
// db::Database type.
frmPickers::~frmPickers() = default;

void frmPickers::loadPickers()
{
    // Setting items emits cellChanged. Unblocked, a reload would call savePickers on a half-filled
    // grid, which would rewrite the table from it and start another reload.
    const QSignalBlocker quiet(Grid);
    const auto rows = m_log->rows(QStringLiteral("SELECT * FROM pickers ORDER BY Picker_ID"));
    // One row more than the table holds: 5 pickers give 6 rows, and an empty table still gives one
    // row to type in.
    Grid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        Grid->setItem(i, 0, new QTableWidgetItem(rowValue::asText(rows[i], QStringLiteral("Picker_ID"))));
        Grid->setItem(i, 1, new QTableWidgetItem(rowValue::text(rows[i], QStringLiteral("Picker_Name"))));
    }
}

// Replaces the pickers table with the rows of the grid. All rows are checked before the database
// is touched, and clearing a picker's number is how that picker is removed, because the row is
// then left out of the insert.
void frmPickers::savePickers()
{
    // A row without a number is no picker; one with a number that is no whole number is refused.
    std::vector<QVariantList> rows;
    // Cells that were never filled have no item, so a null is read as empty text. A name typed
    // before its number is therefore skipped and not stored.
    for (int i = 0; i < Grid->rowCount(); ++i) {
        const QString number = Grid->item(i, 0) ? Grid->item(i, 0)->text().trimmed() : QString();
        const QString name = Grid->item(i, 1) ? Grid->item(i, 1)->text() : QString();
        if (number.isEmpty()) continue;
        if (!value::isNumeric(number)) {
            m_session.interaction().message(QStringLiteral("Invalid Picker Number."),
                                            QStringLiteral("Invalid Entry"), Buttons::Ok);
            // Leaves before the reload, so the table is unchanged and the typed text stays in the
            // grid to be corrected.
            return;
        }
        rows.push_back({value::toLong(QVariant(number)), name});
    }
    try {
        // The delete and the insert belong in one transaction; apart, a failed insert would leave
        // the table without pickers.
        db::Transaction t(*m_log);
        m_log->execute(QStringLiteral("DELETE FROM pickers"));
        m_log->insertMany(QStringLiteral("pickers"),
                          {QStringLiteral("Picker_ID"), QStringLiteral("Picker_Name")}, rows);
        t.commit();
    } catch (const Error& e) {
        m_session.interaction().message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                                        QStringLiteral("Picker Maintenance"), Buttons::Ok);
    }
    // After a success this puts the rows in Picker_ID order and adds the row for the next picker.
    // After an Error it sets the rows back to what the table holds.
    loadPickers();
}

// Switches panels and menu marks together, so exactly one panel is meant to show. An open entry is
// not touched: m_entry and FrameEntry keep their state while the pickers are being edited.
void frmPickers::showMaintenance(bool on)
{
    mnuPickers->setChecked(on);
    mnuErrors->setChecked(!on);
    FramePickers->setVisible(on);
    FrameErrors->setVisible(!on);
    if (!on) Text1->setFocus();
}

// Looks up the typed number as an invoice or an order number, depending on the radio button, and
// opens the entry part when something is found. The result stays in m_entry for update, so editing
// Text1 afterwards does not change which entry gets stored.
void frmPickers::go()
{
    m_entry = findPickLog(*m_log, m_session.mainDb(), m_session.interaction(), Text1->text(),
                          OptionInvoice->isChecked());
    if (!m_entry) return;
    for (int i = 0; i < 3; ++i)
        Info[i]->setText(m_entry->info.value(i));
    Text2->setText(m_entry->errors);
    // The present count is selected so that typing replaces it.
    Text2->selectAll();
    cmdGo->setDefault(false);
    FrameEntry->setVisible(true);
    Text2->setFocus();
}

// Stores the count for the entry found by go, and does nothing if there is none.
void frmPickers::update()
{
    if (!m_entry) return;
    // Starts as false so that an Error takes the same path as a refused value: the entry stays
    // open with the typed count and the focus goes back to it.
    bool stored = false;
    try {
        stored = storePickErrors(*m_log, m_session.interaction(), *m_entry, Text2->text());
    } catch (const Error& e) {
        m_session.interaction().message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                                        QStringLiteral("Pick Update"), Buttons::Ok);
    }
    if (!stored) {
        Text2->setFocus();
        return;
    }
    cancelEntry();
}

// Ends an entry both for the Cancel button and after a successful update. Clearing m_entry makes
// update do nothing until go finds another entry.
void frmPickers::cancelEntry()
{
    cmdGo->setDefault(true);
    FrameEntry->setVisible(false);
    Text1->clear();
    Text1->setFocus();
    m_entry.reset();
}

void frmPickers::errorReport()
{
    Interaction& ui = m_session.interaction();
    // No range, or a range without okPrint, ends the report before anything is set up.
    const auto range = common::dateRangeSelect::ask(
        ui, common::dateRangeRequest(common::DateRangeMode::Pickers, QDate::currentDate()));
    if (!range || !range->okPrint) return;
    report::ReportControl control = common::reportControl(m_session, *m_log);
    const QString file = m_session.settings.dataFolder + QStringLiteral("pickErrors.rpt");
    control.setReportFileName(file);
    // The range text and the selection are made from the same two dates, so what the report says
    // and what it picks agree.
    control.setFormula(0, pickErrorRangeText(range->startDate, range->endDate));
    control.setSelectionFormula(pickErrorSelection(range->startDate, range->endDate));
    if (m_session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"), Buttons::Ok);
    try {
        control.run();
    } catch (const Error& e) {
        ui.message(QStringLiteral("An error occurred during printing."),
                   QStringLiteral("Print Error: ") + QString::number(e.number()), Buttons::Ok);
    }
}

} // namespace kx::picking
