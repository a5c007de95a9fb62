/*
 * Computes the GL summary of a period and prints it or exports it as a journal entry, with a
 * second tab for transfer reports. Process leads to process(), which checks the dates, takes the
 * summary lock, computes a GlRun and hands it to printSummary() or exportSummary(), depending on
 * the radio buttons. The Reports tab has its own dates and path: printReport() turns the list
 * index, the dates and the cost choice into a report file with formulas. The menu's reset works on
 * the first tab's dates, not on those of the Reports tab. Long steps report back through status(),
 * which writes to Label3.
 */
#include "accounting/ui/GL_Summary.h"

#include "accounting/gl_reports.h"
#include "accounting/journal_entry.h"
#include "accounting/ui/GL_XML_Display.h"
#include "admin/ui/frmPassword.h"
#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

namespace
{
// The default limit of 10 is the length of a date such as 03/15/2024. The memo box is built here
// too, with room for 20 characters.
QLineEdit* dateBox(const char* name, int length = 10)
{
    auto* box = named(new QLineEdit, name);
    box->setMaxLength(length);
    return box;
}

// The opening code cuts this text at fixed positions, so a change of the pattern must be matched
// in the constructor, where the first of the month is formed.
QString shownDate(const QDate& d)
{
    return value::formatDate(d, QStringLiteral("mm/dd/yyyy"));
}

// A date box shows what it read as a date in the window's own form; anything else stays as typed.
void tidyDate(QLineEdit* box)
{
    // Rewriting the text from an editingFinished handler is no loop: setText() does not emit that
    // signal.
    if (const auto d = value::toDate(box->text())) box->setText(shownDate(*d));
}
} // namespace

// Widgets are created without a parent and get their owner when the layouts and tabs take them in.
// The opening values are set before the signals are connected, so everything that depends on them
// has to be brought in line here by direct calls.
GL_Summary::GL_Summary(Session& session, QWidget* parent, GlSummaryEnvironment environment)
    : QDialog(parent), m_session(session), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("GL_Summary"));
    setWindowTitle(QStringLiteral("Create GL Summary"));

    menuBar = named(new QMenuBar(this), "menuBar");
    QMenu* options = menuBar->addMenu(QStringLiteral("Options"));
    mnuView = options->addAction(QStringLiteral("View XML Before Processing (Debug)"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    // Toggling this has no effect at once: exportSummary() reads the check mark when the export
    // starts.
    mnuView->setCheckable(true);
    mnuReset = options->addAction(QStringLiteral("Reset Status for Date Range"));
    mnuReset->setObjectName(QStringLiteral("mnuReset"));

    SSTab1 = named(new QTabWidget, "SSTab1");

    // "GL Summary"
    Text1 = dateBox("Text1");
    Text2 = dateBox("Text2");
    Option1 = named(new QRadioButton(QStringLiteral("Print Report")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Export to Quick Books")), "Option2");
    Text5 = dateBox("Text5");
    Text6 = dateBox("Text6", 20);
    Frame5 = named(new QGroupBox, "Frame5");
    // The tab keeps the frame's room while "Print Report" hides it, so the window does not jump.
    QSizePolicy keepRoom = Frame5->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Frame5->setSizePolicy(keepRoom);
    auto* postingForm = new QFormLayout(Frame5);
    postingForm->addRow(QStringLiteral("Posting Date:"), Text5);
    postingForm->addRow(QStringLiteral("Memo:"), Text6);
    Command1 = named(new QPushButton(QStringLiteral("Process")), "Command1");
    Label3 = named(new QLabel, "Label3");
    auto* summaryTab = new QWidget;
    auto* summary = new QVBoxLayout(summaryTab);
    auto* period = new QGroupBox(QStringLiteral("Period"));
    auto* periodForm = new QFormLayout(period);
    periodForm->addRow(QStringLiteral("Starting Date:"), Text1);
    periodForm->addRow(QStringLiteral("Ending Date:"), Text2);
    summary->addWidget(period);
    auto* choice = new QHBoxLayout;
    choice->addWidget(Option1);
    choice->addWidget(Option2);
    summary->addLayout(choice);
    summary->addWidget(Frame5);
    summary->addWidget(Command1, 0, Qt::AlignRight);
    summary->addWidget(Label3);
    summary->addStretch();
    SSTab1->addTab(summaryTab, QStringLiteral("GL Summary"));

    // "Reports"
    Text3 = dateBox("Text3");
    Text4 = dateBox("Text4");
    Combo1 = named(new QComboBox, "Combo1");
    // The position of an entry is its meaning: the index goes to reportChosen(),
    // transferStatusWord() and transferReport(). Inserting or reordering entries shifts the
    // numbers, so those functions must change along with the list. Index 0 is the non-posted
    // payments, 6 the first of the manual adjustments and 11 the reset log.
    Combo1->addItems(
        {QStringLiteral("QB Payments: NON POSTED"), QStringLiteral("QB Payments: POSTED"),
         QStringLiteral("QB Payments: ALL"), QStringLiteral("QB Invoices: NON POSTED"),
         QStringLiteral("QB Invoices: POSTED"), QStringLiteral("QB Invoices: ALL"),
         QStringLiteral("QB Manual Adjustments: NON POSTED"), QStringLiteral("QB Manual Adjustments: POSTED"),
         QStringLiteral("QB Manual Adjustments: ALL"), QStringLiteral("PO: Purchases By Sales Category"),
         QStringLiteral("ITEMS: AVG Cost Override Log"), QStringLiteral("GL SUMMARY: Reset Log")});
    Combo2 = named(new QComboBox, "Combo2");
    // This index is passed to transferReport() as well, so the order of the three costs matters: 0
    // is base, 1 net and 2 average.
    Combo2->addItems({QStringLiteral("Base Cost"), QStringLiteral("Net Cost"), QStringLiteral("AVG Cost")});
    Label9 = named(new QLabel(QStringLiteral("Cost Calculation:")), "Label9");
    Command3 = named(new QPushButton(QStringLiteral("Print")), "Command3");
    auto* reportsTab = new QWidget;
    auto* reports = new QVBoxLayout(reportsTab);
    auto* range = new QGroupBox(QStringLiteral("Date Range: "));
    auto* rangeForm = new QFormLayout(range);
    rangeForm->addRow(QStringLiteral("Starting Date:"), Text3);
    rangeForm->addRow(QStringLiteral("Ending Date:"), Text4);
    reports->addWidget(range);
    auto* selection = new QFormLayout;
    selection->addRow(QStringLiteral("Report Selection:"), Combo1);
    selection->addRow(Label9, Combo2);
    reports->addLayout(selection);
    reports->addWidget(Command3, 0, Qt::AlignRight);
    reports->addStretch();
    SSTab1->addTab(reportsTab, QStringLiteral("Reports"));

    Command2 = named(new QPushButton(QStringLiteral("Exit")), "Command2");
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(menuBar);
    top->addWidget(SSTab1);
    top->addLayout(common::buttonRow({Command2}));

    // Opening: the month so far, today's report range, the first report and average cost.
    const QString today = shownDate(m_environment.today);
    Text2->setText(today);
    // Keeps the month and the year of today and puts 01 between them: 03/15/2024 gives "03/" +
    // "01" + "/2024", that is 03/01/2024.
    Text1->setText(today.left(3) + QStringLiteral("01") + today.right(5));
    Text3->setText(today);
    Text4->setText(today);
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(2);
    // activated is emitted for a choice by the user, not for setCurrentIndex(), so the cost row
    // has to be set by hand for the first report.
    reportChosen(0);
    Option1->setChecked(true);
    Frame5->setVisible(false);

    connect(Option1, &QRadioButton::clicked, this, [this] { Frame5->setVisible(false); });
    // A click on the export choice starts the posting fields afresh, even if it was already
    // chosen: the posting date becomes the current ending date and the memo is emptied.
    connect(Option2, &QRadioButton::clicked, this, [this] {
        Text5->setText(Text2->text());
        Text6->clear();
        Frame5->setVisible(true);
    });
    connect(Text1, &QLineEdit::editingFinished, this, [this] { tidyDate(Text1); });
    connect(Text2, &QLineEdit::editingFinished, this, [this] { tidyDate(Text2); });
    connect(Combo1, &QComboBox::activated, this, &GL_Summary::reportChosen);
    // This outer trap covers the lock and the computation. The output step has a trap of its own
    // inside process().
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [&] { process(); }); });
    connect(Command3, &QPushButton::clicked, this, &GL_Summary::printReport);
    connect(mnuReset, &QAction::triggered, this, &GL_Summary::resetStatus);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Shows the cost choice for indexes 6 to 9. Index 5, all invoices, fails the first test; 9,
// purchases by category, passes all three; 10 and 11 are logs and are ruled out singly. Hiding the
// box does not change its index, which printReport() passes on in either case.
void GL_Summary::reportChosen(int index)
{
    // Cost matters only to the manual adjustments and the purchases by category.
    const bool costed = index > 5 && index != 10 && index != 11;
    Label9->setVisible(costed);
    Combo2->setVisible(costed);
}

// Runs the report chosen on the second tab. The dates must parse, but transferReport() receives
// them as the text in the boxes, not as parsed values.
void GL_Summary::printReport()
{
    Interaction& ui = m_session.interaction();
    const struct {
        QLineEdit* box;
        const char* text;
    } dates[] = {{Text3, "Please enter a valid starting date."}, {Text4, "Please enter a valid ending date."}};
    // The starting date is tested first and the loop ends at the first bad box, so one message
    // appears at a time and the focus goes to the box it speaks of.
    for (const auto& d : dates)
        if (!value::toDate(d.box->text())) {
            ui.message(QString::fromLatin1(d.text), QStringLiteral("Invalid Date"));
            d.box->setFocus();
            return;
        }
    const int index = Combo1->currentIndex();
    if (ui.message(QStringLiteral("Report Date Range: ") + Text3->text() + QStringLiteral(" thru ") +
                       Text4->text() + QStringLiteral(" - ") + transferStatusWord(index),
                   QStringLiteral("Updated Payments/Invoices"), Buttons::OkCancel) != Answer::Ok)
        return;
    const auto chosen = transferReport(index, Text3->text(), Text4->text(), Combo2->currentIndex());
    // Without a report for this choice the method ends here, with no message of its own.
    if (!chosen) return;
    trapErrors(
        ui,
        [&] {
            report::ReportControl control = common::reportControl(m_session);
            control.setWindowTitle(Combo1->currentText());
            // Formulas are addressed by number: 0 takes the heading and 1 the cost text. They, the
            // selection and the file name are set before run() uses them.
            control.setFormula(0, chosen->headingFormula);
            control.setFormula(1, chosen->costFormula);
            control.setSelectionFormula(chosen->selection);
            const QString file = files::withSlash(m_session.settings.dataFolder) + chosen->file;
            control.setReportFileName(file);
            if (m_session.settings.reportNameDisplay)
                ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
            control.run();
        },
        [&](const Error& e) {
            ui.message(e.description(),
                       QStringLiteral("Payment Journal QB Postings Error: ") + QString::number(e.number()));
        });
}

// Sets the transfer status back for the period on the first tab. The password comes first, then
// the confirmation, then the check of the dates, and nothing is written until all three are
// passed.
void GL_Summary::resetStatus()
{
    Interaction& ui = m_session.interaction();
    // A reset invites duplicate entries in QuickBooks when the period's entries stay there: a manager
    // decides it.
    admin::frmPassword password(m_session, this);
    ui.exec(password);
    if (!password.accepted()) return;
    // Any answer other than Yes leaves the data as it is.
    if (ui.message(QStringLiteral("You are about to reset the QB status for financial data\r\nin this date "
                                  "range to 'Non Transferred'.\r\n\r\nAre you sure ?"),
                   QStringLiteral("Reset QB Status"), Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    const auto start = value::toDate(Text1->text());
    const auto end = value::toDate(Text2->text());
    if (!start || !end) {
        // If both dates are bad, the starting date is reported: with start empty, the text, and
        // below it the focus, go to the starting side whatever the state of end.
        ui.message(start ? QStringLiteral("Invalid Ending Date") : QStringLiteral("Invalid Starting Date"),
                   QStringLiteral("Invalid Entry"));
        (start ? Text2 : Text1)->setFocus();
        return;
    }
    const bool done = trapErrors(ui, [&] {
        resetTransferStatus(m_session.mainDb(), *start, *end, m_session.settings.signedOnUserNumber);
    });
    // The completion text depends on the result of the trap, so a reset that ended in an error is
    // not announced as complete.
    if (done)
        ui.message(resetCompleteText(Text1->text(), Text2->text()), QStringLiteral("QB Status Reset"));
}

// The computation runs inside the button's click handler, so an ordinary update would wait until
// control is back in the event loop. repaint() draws the text at once, which lets progress show
// while the work goes on.
void GL_Summary::status(const QString& text)
{
    Label3->setVisible(true);
    Label3->setText(text);
    Label3->repaint();
}

// The order is fixed: refuse a bad period before anything is locked, lock before computing, and
// keep the lock until the output is done. A refusal leaves the table untouched and puts the focus
// on the box concerned.
void GL_Summary::process()
{
    Interaction& ui = m_session.interaction();
    if (const auto refusal = periodRefusal(Text1->text(), Text2->text())) {
        ui.message(refusal->text, QStringLiteral("Invalid Entry"));
        (refusal->field == PeriodField::Start ? Text1 : Text2)->setFocus();
        return;
    }
    db::Database& db = m_session.mainDb();
    // Held to the end of the report or the export, so no other workstation recomputes the table under
    // this one's journal entry.
    const db::RecordLock held = lockSummary(db);
    const Settings& s = m_session.settings;
    // Both texts have passed periodRefusal() by now, which periodOf() builds on. The run is not
    // const because exportSummary() takes it by a modifiable reference.
    GlRun run = computeGlSummary(db, periodOf(Text1->text(), Text2->text()), {s.useNetCost, s.useAvgCost},
                                 [this](const QString& text) { status(text); });
    // Errors of the printing or the export get a title with their number, such as "Error 13" for
    // number 13. The lock is still held while that message is open, as it belongs to the enclosing
    // scope.
    trapErrors(
        ui,
        [&] {
            if (Option2->isChecked())
                exportSummary(run);
            else
                printSummary(run);
        },
        [&](const Error& e) {
            ui.message(e.description(), QStringLiteral("Error ") + QString::number(e.number()));
        });
}

// Clears the progress line from view, then prints. Of the run itself, the payment total in formula
// 1 is what is passed on here; formula 0 gets the date range as typed.
void GL_Summary::printSummary(const GlRun& run)
{
    Interaction& ui = m_session.interaction();
    Label3->setVisible(false);
    report::ReportControl control = common::reportControl(m_session);
    control.setWindowTitle(QStringLiteral("GL Summary"));
    control.setFormula(0, dateRangeFormula(Text1->text(), Text2->text()));
    control.setFormula(1, paymentTotalFormula(run));
    control.setSelectionFormula(QString());
    const QString file = files::withSlash(m_session.settings.dataFolder) + summaryReportFile();
    control.setReportFileName(file);
    if (m_session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    control.run();
}

void GL_Summary::exportSummary(GlRun& run)
{
    Interaction& ui = m_session.interaction();
    db::Database& db = m_session.mainDb();
    // The processor factory is passed by value, so the member stays usable for the next export.
    // With Holds, Cancel in the XML view keeps the journal entry from being sent.
    QbChannel channel = windowChannel(m_session, this, m_environment.processors, glSummaryVariant(),
                                      mnuView->isChecked(), ViewCancel::Holds);
    exportJournalEntry(db, ui, channel, run, Text5->text(), Text6->text(), m_environment.today,
                       [this](const QString& text) { status(text); });
}

} // namespace kx::accounting
