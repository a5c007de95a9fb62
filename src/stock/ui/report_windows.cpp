/*
 * Runs the stock reports from three starting points: the report entries of the count grids, the
 * rollback window and the inventory status window. Each gathers the user's choices, turns them
 * into a report file, a selection formula and numbered formulas on a report control, and hands
 * that to printWithName. Where a report needs prepared rows, they are first built into a status
 * database under the workstation's run key, and the selection formula is then made from the same
 * key. A build that fails ends the run before the report control is started.
 */
#include "stock/ui/report_windows.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "common/work_database.h"
#include "platform/files.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "session/settings.h"
#include "stock/count_grid.h"
#include "stock/inventory_status.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::stock
{

namespace
{
// Wiring and printing both look the dialog up under this one name, so an entry is enabled by the
// same lookup that printing later depends on.
const QString kOptionsDialog = QStringLiteral("CPList");

QString printErrorText()
{
    return QStringLiteral("An error occurred during printing.");
}

// "Report Name: " first when asked for, then the run; a failure shows the count grids' print error.
bool printWithName(Session& session, report::ReportControl& control, bool showName,
                   const QString& titleSuffix)
{
    Interaction& ui = session.interaction();
    // The name box needs both the caller's flag and the setting; with either one off, the report
    // starts straight away.
    if (showName && session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"),
                   Buttons::Ok);
    // The suffix follows the number directly, so a caller that wants a gap supplies the space
    // itself. With an empty suffix, error 3024 is titled "Error: 3024". The suffix is also filled
    // in last, so a percent sign in a file name is not taken for a placeholder.
    return report::runReport(control, [&](const Error& e) {
        ui.message(printErrorText(), QStringLiteral("Error: %1%2").arg(e.number()).arg(titleSuffix),
                   Buttons::Ok);
    });
}
} // namespace

// Call it once per window: every call adds another connection, and a second one would make a
// single trigger print twice. Enabling is settled here and does not follow later changes to the
// registry or the settings. The session and the registry are held by reference and pointer, so
// both must outlive the window.
void wireCountReports(QWidget* window, Session& session, const common::WindowRegistry* registry,
                      const std::vector<CountReportEntry>& entries, bool unitGrid)
{
    const bool there =
        registry &&
        registry->dialog<common::InventoryOptionsRequest, common::InventoryReportOptions>(kOptionsDialog);
    for (const CountReportEntry& e : entries) {
        // The exceptions entry needs the zeroInventoryCount setting as well as the dialog; the
        // other reports need the dialog only.
        e.action->setEnabled(there &&
                             (e.report != CountReport::Exceptions || session.settings.zeroInventoryCount));
        // The report kind is copied into the lambda because e refers into the caller's list, which
        // may be gone by the time the action is triggered. Passing the window as context ends the
        // connection when the window is destroyed.
        QObject::connect(e.action, &QAction::triggered, window,
                         [window, &session, registry, report = e.report, unitGrid] {
                             printCountReport(window, session, registry, report, unitGrid);
                         });
    }
}

void printCountReport(QWidget* parent, Session& session, const common::WindowRegistry* registry,
                      CountReport report, bool unitGrid)
{
    // A missing registry or dialog ends the call without a message.
    if (!registry) return;
    const auto dialog =
        registry->dialog<common::InventoryOptionsRequest, common::InventoryReportOptions>(kOptionsDialog);
    if (!dialog) return;
    Settings& s = session.settings;
    CountReportContext context;
    context.unitGrid = unitGrid;
    context.inventoryValueReport = s.inventoryValueReport;
    // Only the presence of the file counts, its content is not read here; for the other reports
    // the context keeps its default.
    if (report == CountReport::Valuation)
        context.valueAtList = files::fileExists(session.programFolder(), QStringLiteral("valueAtList.inf"));
    common::InventoryOptionsRequest request;
    request.use = optionsUse(report);
    // Average cost is asked for only when all three hold: the valuation report, the setting, and a
    // grid that is not the unit grid.
    request.avgCost = report == CountReport::Valuation && s.useAvgCost && !unitGrid;
    const auto options = dialog(parent, session, request);
    // Leaving the dialog without an answer stops here, before the remembered sort choice changes
    // or a report is set up.
    if (!options) return;
    // The sort choice carries into the next spot check or shelf labels of this run of the program.
    s.spotCheckBySection = options->spotCheck.bySection;
    const CountReportRequest run = countReportRequest(report, *options, context);

    report::ReportControl control = common::reportControl(session);
    control.setReportFileName(s.dataFolder + run.file);
    control.setSelectionFormula(run.selection);
    // A formula's place in the list is its number on the control, so reordering run.formulas would
    // hand values to the wrong slots. The sort fields below work the same way.
    for (int i = 0; i < static_cast<int>(run.formulas.size()); ++i)
        control.setFormula(i, run.formulas[i]);
    for (int i = 0; i < static_cast<int>(run.sortFields.size()); ++i)
        control.setSortField(i, run.sortFields[i]);
    // These rows must exist before the report starts, as it selects them by the run key.
    if (run.buildAvailable) {
        const QString key = common::workstationRunKey(s);
        const bool built = trapErrors(session.interaction(), [&] {
            const auto path = statusDatabasePath(s);
            // Thrown inside the trap, so a missing file takes the same way out as a failed build:
            // built is false and nothing prints.
            if (!path) throw Error(3024, QStringLiteral("Could not find file 'invstatus.mdb'."));
            auto status = db::Database::open(*path);
            prepareStatusDatabase(*status);
            buildAvailable(session.mainDb(), *status, common::itemSelectionCondition(options->items),
                           options->valuationBasis, key, QDate::currentDate());
        });
        if (!built) return;
        // Replaces the selection set from run above: the item choice was already applied while the
        // rows were built, so the report only has to pick out this key's rows.
        control.setSelectionFormula(statusRowsFormula(key));
    }
    // The valuation report outside the unit grid adds the report file to the error title, with its
    // own leading space: error 20 on D:\data\v.rpt would read "Error: 20 D:\data\v.rpt".
    const QString suffix = report == CountReport::Valuation && !unitGrid
                               ? QStringLiteral(" ") + control.reportFileName()
                               : QString();
    printWithName(session, control, run.showName, suffix);
}

// ---- Inventory Rollback Report

i_rollback::i_rollback(Session& session, const QString& fromWhere, QWidget* parent)
    : QDialog(parent), m_session(session), m_fromWhere(fromWhere)
{
    setObjectName(QStringLiteral("i_rollback"));
    setWindowTitle(QStringLiteral("Inventory Rollback Report"));
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QHBoxLayout;
    optWeekly = named(new QRadioButton(QStringLiteral("Weekly"), this), "optWeekly");
    optMonthly = named(new QRadioButton(QStringLiteral("Monthly"), this), "optMonthly");
    kinds->addWidget(optWeekly);
    kinds->addWidget(optMonthly);
    layout->addLayout(kinds);
    cboDates = named(new QComboBox(this), "cboDates");
    cboCost = named(new QComboBox(this), "cboCost");
    layout->addWidget(cboDates);
    layout->addWidget(cboCost);
    auto* values = new QHBoxLayout;
    optStored = named(new QRadioButton(QStringLiteral("Stored Values"), this), "optStored");
    optCalculated = named(new QRadioButton(QStringLiteral("Calculated Values"), this), "optCalculated");
    values->addWidget(optStored);
    values->addWidget(optCalculated);
    layout->addLayout(values);
    auto* form = new QFormLayout;
    txtRollBackDate = named(new QLineEdit(QStringLiteral("12/31/2011"), this), "txtRollBackDate");
    form->addRow(QStringLiteral("Roll Back Date:"), txtRollBackDate);
    layout->addLayout(form);
    // Nothing is settled yet for the calculated values or their date: offered, not usable.
    optStored->setChecked(true);
    optCalculated->setEnabled(false);
    txtRollBackDate->setEnabled(false);
    cmdPrint = named(new QPushButton(QStringLiteral("Process/Print"), this), "cmdPrint");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    layout->addLayout(common::buttonRow({cmdPrint, cmdExit}));

    // The position in this list is what print() passes to rollbackRequest: base cost is 0, net
    // cost 1, average cost 2. Keep the order in step with that function.
    cboCost->addItems({QStringLiteral("Value Using: Base Cost"), QStringLiteral("Value Using: Net Cost"),
                       QStringLiteral("Value Using: Average Cost")});
    cboCost->setCurrentIndex(0);
    optWeekly->setChecked(true);
    // The first load comes before the toggled connections are made, so checking optWeekly above
    // does not load the dates a second time.
    loadDates();
    // toggled is also emitted by the button that goes off; testing for on keeps one change of
    // choice to one load.
    connect(optWeekly, &QRadioButton::toggled, this, [this](bool on) {
        if (on) loadDates();
    });
    connect(optMonthly, &QRadioButton::toggled, this, [this](bool on) {
        if (on) loadDates();
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

// Keeps the list and m_dates in step: entry 0 is the prompt and entry n shows m_dates[n - 1],
// which print() relies on.
void i_rollback::loadDates()
{
    cboDates->clear();
    cboDates->addItem(QStringLiteral("Select a Rollback Date"));
    // Emptied before the read, so when the history cannot be opened only the prompt remains and no
    // dates of the other kind can be chosen.
    m_dates.clear();
    trapErrors(m_session.interaction(), [this] {
        const auto path =
            common::sideDatabasePath(m_session.settings.dataFolder, QStringLiteral("invHistory.mdb"));
        if (!path) throw Error(3024, QStringLiteral("Could not find file 'invHistory.mdb'."));
        auto history = db::Database::open(*path);
        m_dates = rollbackDates(*history, optWeekly->isChecked());
    });
    for (const QDate& d : m_dates)
        cboDates->addItem(QStringLiteral("Date Saved: ") + d.toString(QStringLiteral("MM/dd/yyyy")));
    cboDates->setCurrentIndex(0);
}

void i_rollback::print()
{
    const int chosen = cboDates->currentIndex();
    // Index 0 is the prompt and -1 means no entry. With three dates, 1 to 3 pass, and 3 reads
    // m_dates[2].
    if (chosen <= 0 || chosen > static_cast<int>(m_dates.size())) {
        m_session.interaction().message(QStringLiteral("Please select a date"), QStringLiteral("Date Select"),
                                        Buttons::Ok);
        return;
    }
    // Only the exact text "2LOC" turns the first argument on; any other origin counts as false.
    const RollbackRequest r = rollbackRequest(m_fromWhere == QLatin1String("2LOC"), cboCost->currentIndex(),
                                              m_dates[chosen - 1], optWeekly->isChecked());
    report::ReportControl control = common::reportControl(m_session);
    control.setReportFileName(m_session.settings.dataFolder + r.file);
    control.setFormula(0, r.formula);
    control.setSelectionFormula(r.selection);
    printWithName(m_session, control, true, {});
}

// ---- Inventory Status - Record Selection

QuickSelectIstatus::QuickSelectIstatus(Session& session, const QString& statusFile, QWidget* parent)
    : QDialog(parent), m_session(session), m_statusFile(statusFile)
{
    setObjectName(QStringLiteral("QuickSelectIstatus"));
    setWindowTitle(QStringLiteral("Inventory Status - Record Selection"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QFormLayout;
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo3 = named(new QComboBox(this), "Combo3");
    lists->addRow(QStringLiteral("Sales Category ="), Combo1);
    lists->addRow(QStringLiteral("Price Class  ="), Combo2);
    lists->addRow(QStringLiteral("Vendor ="), Combo3);
    layout->addLayout(lists);
    Frame4 = named(new QGroupBox(QStringLiteral("Date Range"), this), "Frame4");
    auto* dates = new QFormLayout(Frame4);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1 = named(new QLineEdit(today, Frame4), "Text1");
    Text2 = named(new QLineEdit(today, Frame4), "Text2");
    Text1->setMaxLength(10);
    Text2->setMaxLength(10);
    dates->addRow(QStringLiteral("Roll Back Date (Start of Day):"), Text1);
    auto* endLabel = new QLabel(QStringLiteral("Ending Date:"), Frame4);
    dates->addRow(endLabel, Text2);
    // The ending date is hidden but still in use: ok() reads Text2, which holds the day the window
    // was built.
    endLabel->hide();
    Text2->hide();
    // The index in this list becomes selection.cost and the report's costSelect, so "Base Cost" is
    // 2 although its button is named Option3. The order differs from the cost list of the rollback
    // window.
    const char* costs[] = {"MFG Cost", "Net Cost", "Base Cost", "AVG Cost"};
    auto* costRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Option[i] = new QRadioButton(QLatin1String(costs[i]), Frame4);
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        costRow->addWidget(Option[i]);
    }
    Option[0]->setChecked(true);
    dates->addRow(costRow);
    layout->addWidget(Frame4);
    Frame1 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame1");
    auto* status = new QVBoxLayout(Frame1);
    Label3 = named(new QLabel(Frame1), "Label3");
    Label4 = named(new QLabel(Frame1), "Label4");
    status->addWidget(Label3);
    status->addWidget(Label4);
    Frame1->hide();
    layout->addWidget(Frame1);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The three "All" entries carry no item data, which ok() reads as no restriction. They are
    // added outside the trap, so they are there even when the lists cannot be read.
    Combo1->addItem(QStringLiteral("All Sales Categories"));
    Combo2->addItem(QStringLiteral("All Price Classes"));
    Combo3->addItem(QStringLiteral("All Vendors"));
    trapErrors(session.interaction(), [this] {
        const CountOptionLists l = countOptionLists(m_session.mainDb());
        for (const auto& e : l.categories)
            Combo1->addItem(e.text, e.code);
        for (const auto& e : l.classes)
            Combo2->addItem(e.text, e.code);
        // The vendor's number whatever its length, kept with its entry.
        for (const auto& e : l.vendors)
            Combo3->addItem(e.text, e.code);
    });
}

// Checks the date, asks, builds the rows, then prints. The window stays open whatever the outcome,
// so another selection can be run.
void QuickSelectIstatus::ok()
{
    Interaction& ui = m_session.interaction();
    const auto rollBack = countDate(Text1->text());
    if (!rollBack) {
        ui.message(QStringLiteral("Invalid Starting Date"), QStringLiteral("Invalid Date"), Buttons::Ok);
        Text1->setFocus();
        return;
    }
    if (ui.message(QStringLiteral("OK to Process Inventory Status Report"), QStringLiteral("Status Report"),
                   Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    StatusSelection selection;
    // Tests whether data is present, not its value: an entry with code 0 still restricts to 0,
    // while an "All" entry gives nullopt.
    const auto code = [](const QComboBox* c) -> std::optional<std::int32_t> {
        if (!c->currentData().isValid()) return std::nullopt;
        return c->currentData().toInt();
    };
    selection.category = code(Combo1);
    selection.priceClass = code(Combo2);
    selection.vendor = code(Combo3);
    selection.rollBack = *rollBack;
    // Text that is not a date falls back to today without a message, unlike the starting date,
    // which stops the run.
    selection.endDate = countDate(Text2->text()).value_or(QDate::currentDate());
    for (int i = 0; i < 4; ++i)
        if (Option[i]->isChecked()) selection.cost = i;
    // One key serves both the build and the report's selection; with two different keys the report
    // would not find the rows just built.
    const QString key = common::workstationRunKey(m_session.settings);
    Frame1->show();
    Label4->setText(QStringLiteral("BUILD - PENDING SALES"));
    QElapsedTimer drawn;
    const bool built = trapErrors(ui, [&] {
        auto status = db::Database::open(m_statusFile);
        prepareStatusDatabase(*status);
        buildInventoryStatus(m_session.mainDb(), *status, selection, key,
                             [&](std::int32_t item, const QString& pass) {
                                 Label3->setText(QString::number(item));
                                 Label4->setText(pass);
                                 // Items go by faster than anyone reads: drawn a few times a second.
                                 if (!drawn.isValid() || drawn.elapsed() > 100) {
                                     Label3->repaint();
                                     Label4->repaint();
                                     drawn.restart();
                                 }
                             });
    });
    // Comes before the test of built, so the status frame goes away after a failure too.
    Frame1->hide();
    if (!built) return;
    report::ReportControl control = common::reportControl(m_session);
    control.setReportFileName(m_session.settings.dataFolder + QStringLiteral("invStatusDetail.rpt"));
    control.setSelectionFormula(statusRowsFormula(key));
    // The numbers must match the formulas set below: 0 and 1 are quoted texts, 2 is a bare number
    // such as costSelect=2. The roll back date is the trimmed text as typed, not the parsed date.
    control.setFormula(0, QStringLiteral("dispSelect='%1'").arg(statusSelectionText(selection)));
    control.setFormula(1, QStringLiteral("rollBackDate='%1'").arg(Text1->text().trimmed()));
    control.setFormula(2, QStringLiteral("costSelect=%1").arg(selection.cost));
    printWithName(m_session, control, true, {});
}

} // namespace kx::stock
