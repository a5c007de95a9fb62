/*
 * Collects the choices for customer statements and prints them in one of two ways. The constructor
 * builds the controls, loads their lists and then adapts them to the StatementRequest of the
 * caller. On OK, run takes a snapshot of the controls with choices, checks its dates and sends it
 * either to printText, which lays out the statements itself, or to printReport, which drives one
 * report control kept for the life of the window. The customer list is a side path: customerSelect
 * fills it and m_listActive tells choices to pass on the picks.
 */
#include "receivables/ui/statemnt.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "platform/print/printers.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"
#include "receivables/chain_statement.h"
#include "receivables/receivables.h"
#include "receivables/statement_selection.h"
#include "receivables/text_statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

namespace
{
const QString kStatementWindowDate = QStringLiteral("mm/dd/yyyy");
}

statemnt::statemnt(Session& session, const StatementRequest& request, QWidget* parent)
    : QDialog(parent), m_session(session), m_request(request)
{
    setObjectName(QStringLiteral("statemnt"));
    setWindowTitle(QStringLiteral("Statement Selection"));
    // It picks and prints customers: a route's stops are not renumbered while it is open.
    customers::holdCustomerFileWhileOpen(*this, session);
    // The order matters: load fills controls that build has made and sets defaults such as an
    // unticked Check1, so the request has to be applied after both. An error in load is trapped
    // and the window still opens with what was filled by then.
    build();
    trapErrors(session.interaction(), [&] { load(); });

    // How the receivables screen's entry set the window up.
    const StatementRequest& r = m_request;
    Check1->setChecked(r.suppressFullyApplied);
    Frame6->setVisible(r.balanceAndCustomerFrame);
    Frame2->setVisible(r.ageingFrame);
    Check2->setVisible(r.salesmanSubtotals);
    Frame3->setVisible(r.cutoffFrame);
    // Disabling has a wider effect than greying out: customerSelect ignores a disabled combo as a
    // filter, and showEvent does not give Combo1 the focus.
    if (r.oneCustomer) {
        Combo1->setEnabled(false);
        Combo2->setEnabled(false);
    }
    if (!r.heading.isEmpty()) {
        Label1->setText(r.heading);
        QFont bold = Label1->font();
        bold.setBold(true);
        Label1->setFont(bold);
    }
    if (!r.caption.isEmpty()) setWindowTitle(r.caption);
    if (!r.cutoffNote.isEmpty()) Label7->setText(r.cutoffNote);
}

// Defined here, where report::ReportControl is a complete type, as deleting m_report needs.
statemnt::~statemnt() = default;

void statemnt::build()
{
    // Combos are pick-only unless the flag is given; Combo3 and Combo5 pass it and so also take a
    // typed value.
    const auto combo = [this](const char* name, bool editable = false) {
        auto* c = named(new QComboBox(this), name);
        if (editable) takeTypedText(*c);
        return c;
    };
    const auto box = [this](const char* name) { return named(new QLineEdit(this), name); };
    const auto check = [this](const char* name, const char* text) {
        return named(new QCheckBox(QString::fromLatin1(text), this), name);
    };
    const auto button = [this](const char* name, const char* text) {
        return named(new QPushButton(QString::fromLatin1(text), this), name);
    };
    Label1 = named(new QLabel(QStringLiteral("Select a statement code (or select 'All')."), this), "Label1");
    Combo1 = combo("Combo1");
    Combo2 = combo("Combo2");
    Text1 = box("Text1");
    Text2 = box("Text2");
    // Stands for no lower limit. printReport recognises the word through isEarliest and then
    // passes no start date.
    Text2->setText(QStringLiteral("Earliest"));
    Check1 = check("Check1", "Suppress fully applied items:");
    Check2 = check("Check2", "Salesman Subtotals:");
    Check2->hide();

    // The controls made here start as children of the window; adding them to the frame's layout
    // moves them into the frame, so hiding the frame hides them all. The other frames work the
    // same way.
    Frame2 = named(new QFrame(this), "Frame2");
    Combo3 = combo("Combo3", true);
    Check3 = check("Check3", "Detail With Aging");
    Combo4 = combo("Combo4");
    auto* f2 = new QFormLayout(Frame2);
    f2->addRow(QStringLiteral("Show Over:"), Combo3);
    f2->addRow(Check3);
    f2->addRow(Combo4);
    Frame2->hide();

    Frame3 = named(new QFrame(this), "Frame3");
    Text3 = box("Text3");
    // Both buttons have Frame3 as parent and therefore exclude each other. One is ticked from the
    // start, so choices needs to read just Option2.
    Option1 = named(new QRadioButton(QStringLiteral("Summary"), Frame3), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Detail"), Frame3), "Option2");
    Option1->setChecked(true);
    Label7 = named(new QLabel(Frame3), "Label7");
    Label7->setWordWrap(true);
    auto* f3 = new QFormLayout(Frame3);
    f3->addRow(QStringLiteral("Cutoff Date:"), Text3);
    f3->addRow(Option1, Option2);
    f3->addRow(Label7);
    Frame3->hide();

    Frame6 = named(new QFrame(this), "Frame6");
    Combo5 = combo("Combo5", true);
    Command3 = button("Command3", "Customer Select");
    auto* f6 = new QFormLayout(Frame6);
    f6->addRow(QStringLiteral("Balance >="), Combo5);
    f6->addRow(Command3);
    Frame6->hide();

    Frame4 = named(new QFrame(this), "Frame4");
    List1 = named(new QListWidget(Frame4), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command5 = button("Command5", "Select All");
    Command6 = button("Command6", "Clear All");
    Command4 = button("Command4", "Reset");
    auto* f4 = new QVBoxLayout(Frame4);
    f4->addWidget(List1);
    f4->addLayout(common::buttonRow({Command5, Command6, Command4}));
    Frame4->hide();

    // Not hidden like the other frames: Label10 is empty until a chain account is being built and
    // then shows the wait message.
    Frame7 = named(new QFrame(this), "Frame7");
    Label10 = named(new QLabel(Frame7), "Label10");
    (new QVBoxLayout(Frame7))->addWidget(Label10);

    Command1 = button("Command1", "O&K");
    Command2 = button("Command2", "&Cancel");
    Command1->setDefault(true); // Enter in a box runs the selection

    auto* form = new QFormLayout;
    form->addRow(Label1);
    form->addRow(QStringLiteral("Statement Code:"), Combo1);
    form->addRow(QStringLiteral("Salesperson:"), Combo2);
    auto* range = new QHBoxLayout;
    range->addWidget(Text2);
    range->addWidget(new QLabel(QStringLiteral("To"), this));
    range->addWidget(Text1);
    form->addRow(QStringLiteral("Date Range:"), range);
    form->addRow(Check1);
    form->addRow(Check2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Frame3, Frame6, Frame4, Frame7})
        top->addWidget(w);
    top->addLayout(common::buttonRow({Command1, Command2}));

    connect(Command1, &QPushButton::clicked, this, &statemnt::run);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &statemnt::customerSelect);
    connect(Command5, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(Command6, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(Command4, &QPushButton::clicked, this, &statemnt::resetList);
}

void statemnt::load()
{
    Settings& s = m_session.settings;
    db::Database& db = m_session.mainDb();
    // The two fixed entries take positions 0 and 1 and the codes follow from 2. choices passes the
    // position along with the text, so a fixed entry can be told from a code.
    Combo1->addItems({QStringLiteral("All"), QStringLiteral("No Code")});
    Combo1->addItems(statementCodes(db));
    Combo2->addItem(QStringLiteral("All"));
    m_salespeople = salespersonEntries(db);
    for (const SalespersonEntry& e : m_salespeople)
        Combo2->addItem(e.text, e.number);
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    Combo3->addItems({QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("21"),
                      QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"),
                      QStringLiteral("120")});
    Combo3->setCurrentIndex(0);
    Combo4->addItems(
        {QStringLiteral("Group: Alphabetic"), QStringLiteral("Group: Salesperson / Alphabetic")});
    Combo4->setCurrentIndex(0);
    // The statement printer is found again by its name: the list may have changed since start-up.
    const QStringList devices = m_session.printers().deviceNames();
    // When no device has the name, the index stays as it was. It is written to the session's
    // settings, so the new value outlasts this window, and printReport reads it from there.
    if (const qsizetype at = devices.indexOf(s.statementPrinterName); at >= 0)
        s.statementPrinterIndex = static_cast<std::int32_t>(at);
    const QString today = value::formatDate(QDate::currentDate(), kStatementWindowDate);
    Text1->setText(today);
    Text3->setText(today);
    Check1->setChecked(false);
    // The number of days goes in as item data, while customerSelect works with the text and the
    // position.
    for (const AgeingEntry& e : ageingEntries())
        Combo5->addItem(e.text, e.days);
    Combo5->setCurrentIndex(0);
}

void statemnt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_request.mode != StatementEntry::OpenItem && Combo1->isEnabled()) Combo1->setFocus();
}

// Combines two sources: the report name and the zero option come from the session, the format and
// the text switch from the request. It is built anew on every call, so changed settings count at
// the next run.
StatementSettings statemnt::statementSettings() const
{
    const Settings& s = m_session.settings;
    StatementSettings out;
    out.statementReport = s.statementReport;
    out.statementFormat = m_request.statementFormat;
    out.statementsAsText = m_request.statementsAsText;
    out.statementPrintZero = s.statementPrintZero;
    return out;
}

// Copies the controls into plain values without checking them; the dates are still text here. run
// checks them before a print method turns them into dates.
StatementChoices statemnt::choices() const
{
    StatementChoices c;
    c.mode = m_request.mode;
    c.nCustomer = m_request.nCustomer;
    c.statementDate = Text1->text();
    c.startDate = Text2->text();
    c.cutoffDate = Text3->text();
    // A combo without a current entry reports -1, which is turned into position 0.
    c.code.position = std::max(0, Combo1->currentIndex());
    c.code.code = Combo1->currentText();
    // Left unset for "All", which means no limit to one salesperson.
    if (Combo2->currentIndex() > 0) c.salesperson = Combo2->currentData().toInt();
    // An active list in which nothing is selected gives an empty set of picks, which differs from
    // no list at all, where pickedCustomers stays unset.
    if (m_listActive) {
        std::vector<std::int32_t> picked;
        for (int i = 0; i < List1->count(); ++i)
            if (List1->item(i)->isSelected()) picked.push_back(List1->item(i)->data(Qt::UserRole).toInt());
        c.pickedCustomers = std::move(picked);
    }
    c.suppressApplied = Check1->isChecked();
    c.salesmanSubtotals = Check2->isChecked();
    c.detailWithAging = Check3->isChecked();
    c.groupBySalesperson = Combo4->currentIndex() == 1;
    c.showOver = Combo3->currentText();
    c.rollbackDetail = Option2->isChecked();
    return c;
}

// A date problem is handled in two stages. A bad cutoff date stops at once, since the archive
// check needs that date; a problem with another box is told after the archive warning of a
// rollback.
void statemnt::run()
{
    Interaction& ui = m_session.interaction();
    const StatementChoices c = choices();
    const auto problem = checkStatementDates(c, QDate::currentDate());
    // Explains the problem, puts the suggested text into the box at fault and moves the focus
    // there. Nothing is printed; the user presses OK again.
    const auto tell = [&](const DateProblem& p) {
        ui.message(p.text, p.title, Buttons::Ok);
        QLineEdit* box = p.box == DateBox::Cutoff ? Text3 : p.box == DateBox::Statement ? Text1 : Text2;
        box->setText(p.resetTo);
        box->setFocus();
    };
    if (problem && problem->box == DateBox::Cutoff) return tell(*problem);
    if (c.mode == StatementEntry::Rollback) {
        const QDate cutoff = *value::toDate(c.cutoffDate);
        // The warning informs and does not stop the run. An error during this check is trapped on
        // its own, so the run goes on after it too.
        trapErrors(ui, [&] {
            if (const auto warning = archiveWarning(m_session.settings.arArchiveDbPath, cutoff))
                ui.message(*warning, archiveWarningTitle(), Buttons::Ok);
        });
    }
    if (problem) return tell(*problem);
    if (statementDispatch(statementSettings(), c.mode) == StatementDispatch::Text) return printText(c);
    printReport(c);
}

// Closes the window when the statements are through. After an error it shows the message and stays
// open, so the choices are still there for another try.
void statemnt::printText(const StatementChoices& c)
{
    const Settings& s = m_session.settings;
    TextStatementSelection sel;
    if (c.oneCustomer()) sel.customer = c.nCustomer;
    sel.salesperson = c.salesperson;
    sel.code = c.code;
    // Read without a test because run has already turned back dates that checkStatementDates
    // refused. A new caller has to make that check first.
    sel.statementDate = *value::toDate(c.statementDate);
    sel.suppressApplied = c.suppressApplied;
    // Without a printer of the statement printer's name the statements go to the current one.
    const QString device = m_session.printers().deviceNames().contains(s.statementPrinterName)
                               ? s.statementPrinterName
                               : QString();
    try {
        TextStatements statements(m_session.mainDb(), QDate::currentDate());
        // The output must be set before print is called, as it carries the finished document to
        // the printer. It refers to local variables and is not to outlive this block.
        statements.output = [&](const print::TextDocument& doc) {
            print::printPages(m_session.printers(), doc, device, 1, s.dataFolder);
        };
        statements.print(sel);
    } catch (const Error& e) {
        const PrintFailureBox box = statementPrintFailure(e, QString());
        m_session.interaction().message(box.text, box.title, Buttons::Ok);
        return;
    }
    accept();
}

// Sets driver, name and port together so that the three belong to the same printer. An index
// without a printer raises an error, which the catch in printReport turns into a message.
void statemnt::usePrinter(int index)
{
    const auto address = m_session.printers().addressAt(index);
    if (!address) throw Error(9, QStringLiteral("Subscript out of range"));
    report::ReportControl& r = CrystalReport1();
    r.setPrinterDriver(address->driver);
    r.setPrinterName(address->name);
    r.setPrinterPort(address->port);
}

// Sets the report control up step by step, later steps overriding earlier ones: the normal report
// and printer first, then the dot matrix variant, then the chain account report. Success and
// failure both leave the window open.
void statemnt::printReport(const StatementChoices& c)
{
    Settings& s = m_session.settings;
    Interaction& ui = m_session.interaction();
    report::ReportControl& r = CrystalReport1();
    const StatementReportRun run = statementReportRun(statementSettings(), c);
    QString path = s.dataFolder + run.reportFile;
    try {
        // The control is reused from run to run, so a formula of the previous statement would
        // still apply if it were not emptied first.
        r.setFormula(0, {});
        r.setFormula(1, {});
        if (!run.formula0.isEmpty()) r.setFormula(0, run.formula0);
        if (!run.formula1.isEmpty()) r.setFormula(1, run.formula1);
        if (run.clearSortFields) {
            r.setSortField(0, {});
            r.setSortField(1, {});
        }
        if (run.statementPrinter) usePrinter(s.statementPrinterIndex);
        if (run.openItem && s.dotMatrixReports) {
            // Without such a file in the data folder the normal report and the printer chosen
            // above stay in force. With it, the report printer replaces the statement printer.
            if (const auto found = files::findFile(s.dataFolder, dotMatrixVariant(run.reportFile))) {
                ui.message(QStringLiteral("Printing dot matrix version of this report.\r\r"
                                          "Be sure font/pitch settings are correct on the printer."),
                           QStringLiteral("Dot Matrix Report"), Buttons::Ok);
                path = *found;
                usePrinter(s.reportPrinterIndex);
            }
        }
        r.setReportFileName(path);
        r.setSelectionFormula(run.selection);
        if (c.mode == StatementEntry::ChainAccount) {
            // A chain account is printed from records built in a work database, so that file must
            // be there before anything else is done.
            const auto work = chainStatementDbPath(s.dataFolder);
            if (!work)
                throw Error(3024, QStringLiteral("Could not find file '") + s.dataFolder +
                                      chainStatementFileName() + QLatin1Char('\''));
            Command1->setEnabled(false);
            Label10->setText(QStringLiteral("Building chain account records ... please wait"));
            // Paints the message at once. The building below keeps the event loop from running, so
            // an ordinary update would not show until it was over.
            Label10->repaint();
            // Marks the records of this run. The same code goes into the build and into the
            // selection formula, so the report picks up what was just built.
            const QString code = chainRunCode(QDateTime::currentDateTime(), s.workstationId);
            {
                // The inner block ends the life of chainDb before the report runs, so the work
                // database is no longer held open here when the report reads it.
                const auto chainDb = db::Database::open(*work);
                buildChainStatement(m_session.mainDb(), *chainDb, c.nCustomer, code, s.workstationId);
            }
            // Keeps path in step with the report actually set, because the failure message below
            // is made from it.
            path = s.dataFolder + chainStatementReport();
            r.setReportFileName(path);
            const std::optional<QDate> start =
                isEarliest(c.startDate) ? std::nullopt : value::toDate(c.startDate);
            r.setSelectionFormula(
                chainSelection(*value::toDate(c.statementDate), start, c.suppressApplied, code));
        }
        if (s.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + r.reportFileName(), QStringLiteral("Print"),
                       Buttons::Ok);
        r.run();
        if (c.mode == StatementEntry::ChainAccount) {
            Command1->setEnabled(true);
            Label10->clear();
            Label10->repaint();
        }
    } catch (const Error& e) {
        const PrintFailureBox box = statementPrintFailure(e, path);
        ui.message(box.text, box.title, Buttons::Ok);
    }
}

// Makes the control on first use and returns the same one afterwards. Settings therefore carry
// over between runs and have to be reset by whoever needs them empty.
report::ReportControl& statemnt::CrystalReport1()
{
    if (!m_report) m_report = std::make_unique<report::ReportControl>(common::reportControl(m_session));
    return *m_report;
}

void statemnt::customerSelect()
{
    m_listActive = true;
    trapErrors(m_session.interaction(), [&] {
        SelectionListInput in;
        in.balanceText = Combo5->currentText();
        // A chosen entry shows its own text; anything else was typed.
        const int at = Combo5->findText(in.balanceText.trimmed());
        // Picking the entry at position 2 gives a text found at 2 and a current index of 2, so it
        // counts as chosen. A typed text that matches no entry is found at -1 and goes on as
        // balance text alone.
        if (at >= 0 && Combo5->currentIndex() == at) in.chosenEntry = at;
        if (Combo2->isEnabled() && Combo2->currentIndex() > 0) in.salesperson = Combo2->currentData().toInt();
        if (Combo1->isEnabled()) in.code = {std::max(0, Combo1->currentIndex()), Combo1->currentText()};
        in.today = QDate::currentDate();
        const auto list = selectionList(m_session.mainDb(), in);
        if (!list) {
            m_session.interaction().message(QStringLiteral("Invalid Selection"),
                                            QStringLiteral("Customer Select"), Buttons::Ok);
            return;
        }
        // Cleared once the new list is there; an invalid balance leaves the entries shown before.
        List1->clear();
        for (const SelectionListEntry& e : *list) {
            // Created with List1 as parent, the item adds itself to the list and belongs to it.
            // Its data is the customer number that choices reads back.
            auto* item = new QListWidgetItem(e.text, List1);
            item->setData(Qt::UserRole, e.customer);
        }
        Frame4->show();
    });
}

// Changes the selection and nothing else: after "Clear All" the list is still active, with no
// customer picked.
void statemnt::selectAll(bool on)
{
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setSelected(on);
}

// Unlike "Clear All" this ends the use of the list: m_listActive goes off, so the next run passes
// no picks and goes by the other choices.
void statemnt::resetList()
{
    List1->clear();
    Frame4->hide();
    m_listActive = false;
}

} // namespace kx::receivables
