/*
 * Adds a report panel to the New York file window, with fixed and user reports, their filters, and
 * either a printed report or a Schedule F file as the result. The constructor builds the panel
 * hidden, fills its lists and then connects the controls; "Other Reports" swaps it in for the file
 * panels. printReport() gathers the filters through scheduleChoice(), lets planNySchedule() refuse
 * or accept them, and continues to printNySchedule() or writeScheduleF(). The Schedule F path also
 * depends on m_scheduleF, which reportChosen() loads when that entry is picked.
 */
#include "filings/ui/newyork_state_window.h"

#include "filings/state_file_format.h"
#include "common/session_report.h"
#include "filings/newyork/newyork_schedule_f.h"
#include "filings/ui/code_lists.h"
#include "platform/error.h"
#include "platform/ui/label_progress.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::filings
{

frmSpecialReportsNYS::frmSpecialReportsNYS(Session& session, QWidget* parent)
    : NySalesFileWindow(session, NySalesWindow::NewYork, parent), m_report(common::reportControl(session))
{
    setObjectName(QStringLiteral("frmSpecialReportsNYS"));

    Frame5 = named(new QGroupBox(Frame1), "Frame5");
    auto* f5 = new QVBoxLayout(Frame5);
    Frame6 = named(new QGroupBox(Frame5), "Frame6");
    Combo1 = named(new QComboBox(Frame6), "Combo1");
    Combo1->setMinimumWidth(380);
    (new QVBoxLayout(Frame6))->addWidget(Combo1);
    f5->addWidget(Frame6);

    Frame7 = named(new QGroupBox(Frame5), "Frame7");
    auto* f7 = new QGridLayout(Frame7);
    Label9 = named(new QLabel(QStringLiteral("Date Range:"), Frame7), "Label9");
    Text5 = named(new QLineEdit(Frame7), "Text5");
    Label10 = named(new QLabel(QStringLiteral("thru"), Frame7), "Label10");
    Text6 = named(new QLineEdit(Frame7), "Text6");
    for (QLineEdit* t : {Text5, Text6})
        t->setMaxLength(10);
    Label1[1] = named(new QLabel(QStringLiteral("State Tax Code:"), Frame7), "Label1_1");
    Label1[2] = named(new QLabel(QStringLiteral("Sales Category:"), Frame7), "Label1_2");
    Label1[3] = named(new QLabel(QStringLiteral("Price Class:"), Frame7), "Label1_3");
    Label1[4] = named(new QLabel(QStringLiteral("ALT Section:"), Frame7), "Label1_4");
    Combo2 = named(new QComboBox(Frame7), "Combo2");
    Combo3 = named(new QComboBox(Frame7), "Combo3");
    Combo5 = named(new QComboBox(Frame7), "Combo5");
    Combo6 = named(new QComboBox(Frame7), "Combo6");
    Option4 = named(new QRadioButton(QStringLiteral("State"), Frame7), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("County"), Frame7), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("City"), Frame7), "Option6");
    Option4->setChecked(true);
    Label4 = named(new QLabel(QStringLiteral("Status:"), Frame7), "Label4");
    Label4->hide();
    Command4 = named(new QPushButton(QStringLiteral("Print Report"), Frame7), "Command4");

    Frame8 = named(new QGroupBox(Frame7), "Frame8");
    auto* f8 = new QHBoxLayout(Frame8);
    Label8 = named(new QLabel(QStringLiteral("Reporting Period:"), Frame8), "Label8");
    Combo7 = named(new QComboBox(Frame8), "Combo7");
    Label11 = named(new QLabel(QStringLiteral("Year:"), Frame8), "Label11");
    Text3 = named(new QLineEdit(Frame8), "Text3");
    Text3->setMaximumWidth(70);
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, Combo7, Label11, Text3})
        f8->addWidget(w);
    // Visible only while the Schedule F entry is chosen; reportChosen() switches it.
    Frame8->hide();

    // The increment sits on the last item of each grid row, so a label and its control share a
    // number. The dates take row 0, the level buttons row 3, Frame8 row 6 across both columns, and
    // the status label and print button row 7.
    int row = 0;
    auto* dates = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Text5, Label10, Text6})
        dates->addWidget(w);
    f7->addWidget(Label9, row, 0);
    f7->addLayout(dates, row++, 1);
    f7->addWidget(Label1[2], row, 0);
    f7->addWidget(Combo2, row++, 1);
    f7->addWidget(Label1[3], row, 0);
    f7->addWidget(Combo3, row++, 1);
    auto* levels = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Option4, Option5, Option6})
        levels->addWidget(w);
    f7->addLayout(levels, row++, 1);
    f7->addWidget(Label1[1], row, 0);
    f7->addWidget(Combo5, row++, 1);
    f7->addWidget(Label1[4], row, 0);
    f7->addWidget(Combo6, row++, 1);
    f7->addWidget(Frame8, row++, 0, 1, 2);
    f7->addWidget(Label4, row, 0);
    f7->addWidget(Command4, row++, 1, Qt::AlignRight);
    f5->addWidget(Frame7);
    // The base layout holds the file panels at 0 and the status label at 1, so inserting at 1 puts
    // this panel between them.
    frameLayout()->insertWidget(1, Frame5);
    Frame5->hide();

    Command1 = named(new QPushButton(QStringLiteral("Other Reports"), this), "Command1");
    Command1->setEnabled(false);
    buttons()->insertWidget(1, Command1);

    // Loading, in the order the lists depend on each other.
    db::Database& db = session.mainDb();
    const QDate today = QDate::currentDate();
    // The default range runs from the first of the month to today: opened on 17 March 2024 it
    // reads 03/01/2024 thru 03/17/2024.
    Text5->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("MM/dd/yyyy")));
    Text6->setText(today.toString(QStringLiteral("MM/dd/yyyy")));
    // Checking Option4 in code does not emit clicked, so the first list has to be loaded
    // explicitly, for the same level as the checked button.
    loadTaxCode(NyTaxLevel::State);
    fillCodes(Combo2, nySalesCategories(db));
    // Entry 0 means all categories to scheduleChoice(), so the window starts on the first real
    // category when there is one.
    Combo2->setCurrentIndex(Combo2->count() > 1 ? 1 : 0);
    fillCodes(Combo3, nyPriceClasses(db));
    Combo3->setCurrentIndex(0);
    // The fixed reports must come before the user reports. reportChosen() compares the position
    // with kScheduleFEntry, and planNySchedule() receives the same position together with
    // m_userReports, so reordering would change which report a position selects.
    Combo1->addItems(nyFixedReports());
    m_userReports = readUserReports(session.settings.dataFolder);
    for (const UserReport& r : m_userReports)
        Combo1->addItem(r.caption);
    Combo1->setCurrentIndex(0);
    Combo6->addItems(nySections(db));
    Combo6->setCurrentIndex(0);
    Combo7->addItems(reportingPeriods());
    Combo7->setCurrentIndex(0);
    Text3->setText(QString::number(nyReportingYear(today)));

    connect(Command1, &QPushButton::clicked, this, [this] {
        // The base window's "Create File" is switched off because its panels are about to
        // disappear. Their controls keep their values, which writeScheduleF() still reads.
        Command3->setEnabled(false);
        filePanels()->hide();
        Frame5->show();
    });
    connect(Option4, &QRadioButton::clicked, this, [this] { loadTaxCode(NyTaxLevel::State); });
    connect(Option5, &QRadioButton::clicked, this, [this] { loadTaxCode(NyTaxLevel::County); });
    connect(Option6, &QRadioButton::clicked, this, [this] { loadTaxCode(NyTaxLevel::City); });
    // activated fires only on a user's choice, not on setCurrentIndex(), and also when the current
    // entry is picked again.
    connect(Combo1, &QComboBox::activated, this, &frmSpecialReportsNYS::reportChosen);
    connect(Combo7, &QComboBox::activated, this, &frmSpecialReportsNYS::periodChosen);
    connect(Command4, &QPushButton::clicked, this, &frmSpecialReportsNYS::printReport);
}

NyTaxLevel frmSpecialReportsNYS::taxLevel() const
{
    return Option5->isChecked()   ? NyTaxLevel::County
           : Option6->isChecked() ? NyTaxLevel::City
                                  : NyTaxLevel::State;
}

// Refilling and returning to entry 0 keeps a code of the previous level from staying selected
// under the new caption.
void frmSpecialReportsNYS::loadTaxCode(NyTaxLevel level)
{
    Label1[1]->setText(nyTaxCodeCaption(level));
    fillCodes(Combo5, nyTaxCodes(m_session.mainDb(), level));
    Combo5->setCurrentIndex(0);
}

void frmSpecialReportsNYS::reportChosen(int position)
{
    const bool scheduleF = position == kScheduleFEntry;
    Command4->setText(scheduleF ? QStringLiteral("Create File") : QStringLiteral("Print Report"));
    // Schedule F takes no price class: the list goes back to entry 0 and is locked there. Any
    // change of report also resets it.
    Combo3->setCurrentIndex(0);
    Combo3->setEnabled(!scheduleF);
    Frame8->setVisible(scheduleF);
    // Has to be loaded before a period is picked, since periodChosen() takes the first quarter
    // month from it.
    if (scheduleF) m_scheduleF = loadScheduleFInfo(m_session.mainDb(), m_session.settings);
}

// Overwrites both date boxes, or leaves them alone when the position and year give no range. The
// year is read only at this moment, so after editing it the period must be picked again to move
// the dates.
void frmSpecialReportsNYS::periodChosen(int position)
{
    const auto range = nyPeriodRange(position, Text3->text(), m_scheduleF.firstQuarterMonth);
    if (!range) return;
    Text5->setText(range->from);
    Text6->setText(range->to);
}

} // namespace kx::filings

namespace kx::filings
{

NyScheduleChoice frmSpecialReportsNYS::scheduleChoice() const
{
    NyScheduleChoice c;
    c.position = Combo1->currentIndex();
    c.fromText = Text5->text();
    c.toText = Text6->text();
    // Entry 0 or no selection becomes kAllCodes whatever data the entry holds; entry 2 carrying 7
    // gives category 7.
    c.category = Combo2->currentIndex() > 0 ? Combo2->currentData().toLongLong() : kAllCodes;
    c.priceClass = Combo3->currentIndex() > 0 ? Combo3->currentData().toLongLong() : kAllCodes;
    c.level = taxLevel();
    // Here "no particular code" is 0, not kAllCodes as in the two filters above.
    c.taxCode = Combo5->currentIndex() > 0 ? Combo5->currentData().toLongLong() : 0;
    if (Combo6->currentIndex() > 0) c.section = Combo6->currentText();
    return c;
}

void frmSpecialReportsNYS::printReport()
{
    Interaction& ui = m_session.interaction();
    // One trap over the whole print: the failure's description, titled with its number.
    try {
        const NyScheduleChoice choice = scheduleChoice();
        const NySchedulePlan plan = planNySchedule(choice, m_userReports);
        // A refused choice ends here, before the status label appears or the report control is
        // touched.
        if (!plan.refusal.isEmpty()) {
            ui.message(plan.refusal, plan.refusalTitle);
            return;
        }
        Label4->show();
        // Slots 0 to 3 are blanked before each run so that it does not start with formulas set for
        // an earlier one.
        for (int slot = 0; slot <= 3; ++slot)
            m_report.setFormula(slot, QString());
        if (plan.scheduleF) {
            // Runs inside the try, so an Error raised while writing the file is shown like a print
            // failure.
            writeScheduleF();
            return;
        }
        LabelProgress status(ui, *Label4);
        // A runner held in m_runner takes the place of the report control; without one, each print
        // goes through runOnControl().
        const ReportRunner run = m_runner ? m_runner : ReportRunner([this, &ui](const ReportPrint& print) {
            runOnControl(m_report, ui, m_session.settings.dataFolder, m_session.settings.reportNameDisplay,
                         print);
        });
        printNySchedule(m_session, plan, choice, status, run);
    } catch (const Error& e) {
        showPrintFailure(ui, e, PrintErrorStyle::NewYork);
    }
}

// Combines both panels: start and end come from the file panel's date boxes, from and to from this
// panel's range, so the two pairs can differ.
void frmSpecialReportsNYS::writeScheduleF()
{
    ScheduleFRequest r;
    r.startText = Text1->text();
    r.endText = Text2->text();
    r.period = Combo7->currentIndex();
    r.periodText = Combo7->currentText();
    r.yearText = Text3->text();
    r.fromText = Text5->text();
    r.toText = Text6->text();
    // Reusing scheduleChoice() keeps the meaning of entry 0 the same as for printed reports. Price
    // class and section are not passed on.
    const NyScheduleChoice choice = scheduleChoice();
    r.category = choice.category;
    r.level = choice.level;
    r.taxCode = choice.taxCode;
    // The folder still comes from the file panel's tree, even while that panel is hidden.
    r.folder = request().folder;
    r.info = m_scheduleF;
    LabelProgress status(m_session.interaction(), *Label5);
    createScheduleF(m_session, r, status);
}

} // namespace kx::filings
