/*
 * Runs a commission pass from dialog to printed report and on to the paid mark on the invoices.
 * process() builds work rows in a separate commission database, lets the user review them if
 * asked, and prints from the same connection. updateStatus() later opens that database again and
 * marks the invoices, so it stays disabled until process() has reached its end. m_printed links
 * the two: it is set after printing and cleared after the update, and reject() asks before closing
 * while it is set.
 */
#include "customers/ui/frmCommission.h"

#include "common/date_prompts.h"
#include "common/session_report.h"
#include "customers/ui/frmCommissionReview.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace kx::customers
{

frmCommission::frmCommission(Session& session, const QString& commissionFile, QWidget* parent)
    : QDialog(parent), COMMISSION_FILE(commissionFile), m_session(session)
{
    setObjectName(QStringLiteral("frmCommission"));
    setWindowTitle(QStringLiteral("Salesperson Commission Processing"));
    auto* g = new QGridLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuIgnore = named(options->addAction(QStringLiteral("Ignore 'Paid' Status")), "mnuIgnore");
    mnuSales = named(options->addAction(QStringLiteral("Calculate Commission on 'SALES'")), "mnuSales");
    mnuReview = named(options->addAction(QStringLiteral("Review / Suspend Commissions")), "mnuReview");
    for (QAction* a : {mnuIgnore, mnuSales, mnuReview})
        a->setCheckable(true);
    QMenu* utilities = bar->addMenu(QStringLiteral("Utilities"));
    mnuReset = named(utilities->addAction(QStringLiteral("Reset 'Paid Commission' Status for Date Range")),
                     "mnuReset");
    g->setMenuBar(bar);

    auto* range = new QGroupBox(QStringLiteral("Date Range"), this);
    auto* r = new QGridLayout(range);
    Text1 = named(new QLineEdit(range), "Text1");
    Text2 = named(new QLineEdit(range), "Text2");
    r->addWidget(new QLabel(QStringLiteral("Start Date:"), range), 0, 0);
    r->addWidget(Text1, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("End Date:"), range), 1, 0);
    r->addWidget(Text2, 1, 1);
    g->addWidget(range, 0, 0, 1, 3);
    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* f4 = new QGridLayout(Frame4);
    f4->addWidget(new QLabel(QStringLiteral("Cost Select:"), Frame4), 0, 0);
    Combo1 = named(new QComboBox(Frame4), "Combo1");
    f4->addWidget(Combo1, 0, 1);
    g->addWidget(Frame4, 1, 0, 1, 3);
    auto* status = new QGroupBox(QStringLiteral("Status"), this);
    auto* s = new QGridLayout(status);
    Label1 = named(new QLabel(status), "Label1");
    s->addWidget(Label1, 0, 0);
    g->addWidget(status, 2, 0, 1, 3);
    Label4 = named(new QLabel(QStringLiteral("IGNORE PAID STATUS"), this), "Label4");
    Label5 = named(new QLabel(QStringLiteral("PAY COMMISSION ON 'SALES'"), this), "Label5");
    // Both labels start bold as warnings that an option departs from the normal run.
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label5->setFont(bold);
    g->addWidget(Label4, 3, 0, 1, 3);
    g->addWidget(Label5, 4, 0, 1, 3);
    Command2 = named(new QPushButton(QStringLiteral("Process/Print"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Update Invoice Status"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command1");
    g->addWidget(Command2, 5, 0);
    g->addWidget(Command3, 5, 1);
    g->addWidget(Command1, 5, 2);
    resize(460, 380);

    // Opening.
    Combo1->addItems({QStringLiteral("Default Cost"), QStringLiteral("BASE COST"), QStringLiteral("NET COST"),
                      QStringLiteral("AVG COST")});
    // The order of these entries matters, because runFromBoxes() casts the current index straight
    // to CostChoice. Index 2, "NET COST", becomes the CostChoice with value 2.
    Combo1->setCurrentIndex(0);
    // When the frame is hidden the combo stays on index 0, so the run goes ahead with the default
    // cost.
    Frame4->setVisible(session.settings.invoiceCostsEnabled);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1->setText(today);
    Text2->setText(today);
    Label1->hide();
    Label4->hide();
    Label5->hide();
    Command3->setEnabled(false);
    // A configured custom report takes over Label5 to show its name in the normal font, and both
    // calculation options are greyed out.
    if (!session.settings.commissionReport.isEmpty()) {
        mnuSales->setEnabled(false);
        mnuIgnore->setEnabled(false);
        Label5->setText(QStringLiteral("Custom Commission Report: ") + session.settings.commissionReport);
        Label5->setFont(font());
        Label5->show();
    }
    checkCommissionSchema(session, COMMISSION_FILE);

    connect(mnuIgnore, &QAction::toggled, Label4, &QLabel::setVisible);
    // With a custom report, Label5 holds the report name, so toggling the sales option must not
    // hide it.
    connect(mnuSales, &QAction::toggled, this, [this](bool on) {
        if (m_session.settings.commissionReport.isEmpty()) Label5->setVisible(on);
    });
    connect(Command2, &QPushButton::clicked, this, &frmCommission::process);
    connect(Command3, &QPushButton::clicked, this, &frmCommission::updateStatus);
    connect(Command1, &QPushButton::clicked, this, &frmCommission::reject);
    connect(mnuReset, &QAction::triggered, this, &frmCommission::resetStatus);
}

// Flags only switch options on; a false flag leaves the item as it is. setChecked also works on a
// disabled action, so a flag takes effect even where a custom report has greyed the item.
void frmCommission::applyFlags(const CommissionFlags& flags)
{
    if (flags.ignorePaid) {
        mnuIgnore->setChecked(true);
        Label4->show();
    }
    if (flags.onSales) {
        mnuSales->setChecked(true);
        Label5->show();
    }
}

// Collects the run from the settings first and then overwrites dates, options and cost from the
// controls. An empty result means the user has already seen the message, so callers just return.
std::optional<CommissionRun> frmCommission::runFromBoxes()
{
    // A box that holds no date refuses the run before anything changes.
    if (const auto fault = common::checkDateRange(Text1->text(), Text2->text())) {
        m_session.interaction().message(fault->message, QStringLiteral("Invalid Entry"));
        QLineEdit* box = fault->field == 1 ? Text1 : Text2;
        // The focus moves on the next pass of the event loop, after the current click is finished.
        // Passing box as the context drops the call if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
        return std::nullopt;
    }
    CommissionRun run = commissionRunOf(m_session.settings);
    // The dereferences rely on the range check above having accepted both texts as dates.
    run.start = *value::toDate(Text1->text());
    run.end = *value::toDate(Text2->text());
    run.ignorePaid = mnuIgnore->isChecked();
    run.onSales = mnuSales->isChecked();
    run.cost = static_cast<CostChoice>(Combo1->currentIndex());
    return run;
}

// The order is confirm, validate, build, review, print. Leaving at one of the first three steps
// keeps Command3 and m_printed as they were.
void frmCommission::process()
{
    Interaction& ui = m_session.interaction();
    const QString title = mnuSales->isChecked() ? QStringLiteral("Process Commissions - (SALES)")
                                                : QStringLiteral("Process Commissions");
    if (ui.message(QStringLiteral("OK to proceed ?"), title, Buttons::YesNo, Icon::Question, Answer::No) !=
        Answer::Yes)
        return;
    const auto run = runFromBoxes();
    if (!run) return;
    Label1->show();
    // Declared outside the lambda because the review dialog and the report both use this
    // connection after the build has ended.
    std::unique_ptr<db::Database> commission;
    const bool built = trapErrors(ui, [&] {
        commission = db::Database::open(COMMISSION_FILE);
        // The build runs on this thread and keeps the event loop from painting, so the label is
        // repainted directly for each progress text.
        buildCommissions(m_session.mainDb(), *commission, *run, [this](const QString& text) {
            Label1->setText(text);
            Label1->repaint();
        });
    });
    // Hidden before the result is tested, so the progress text goes away after a failed build too.
    Label1->hide();
    if (!built) return;
    // The review comes before the report is set up, so suspensions made there are already in the
    // work rows when it prints. The result of exec is not used: closing the review by its window
    // button continues to the report just as "Continue" does.
    if (mnuReview->isChecked()) {
        frmCommissionReview review(m_session, *commission, this);
        ui.exec(review);
    }
    const QString costText = m_session.settings.invoiceCostsEnabled
                                 ? QStringLiteral("COST CALC: ") + Combo1->currentText()
                                 : QString();
    const CommissionReport r =
        commissionReport(*run, m_session.settings.commissionReport, Text1->text(), Text2->text(), costText);
    // The two parts are joined without a separator, so dataFolder has to end with its own.
    const QString file = m_session.settings.dataFolder + r.file;
    if (m_session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::ReportControl control = common::reportControl(m_session, *commission);
    control.setReportFileName(file);
    control.setFormula(0, r.formula);
    control.setSelectionFormula(r.selection);
    report::runReport(control, ui);
    Command3->setEnabled(true);
    // The options are locked after a run because updateStatus() reads mnuIgnore again and must see
    // the value that the printed rows were built with.
    mnuIgnore->setEnabled(false);
    mnuSales->setEnabled(false);
    m_printed = true;
}

// Works from the rows the last build left in the commission file for this workstation, not from
// the dates now in the boxes.
void frmCommission::updateStatus()
{
    Interaction& ui = m_session.interaction();
    const QString title = QStringLiteral("Update Paid Commissions");
    if (ui.message(QStringLiteral("OK to proceed ?"), title, Buttons::YesNo, Icon::Question, Answer::No) !=
        Answer::Yes)
        return;
    if (!trapErrors(ui, [&] {
            const auto commission = db::Database::open(COMMISSION_FILE);
            markCommissionsPaid(m_session.mainDb(), *commission, m_session.settings.workstationId,
                                mnuIgnore->isChecked());
        }))
        return;
    // Reached only when the update went through. After a failure m_printed stays set, and closing
    // still asks the user.
    m_printed = false;
    ui.message(QStringLiteral("Commission Update Complete."), title);
}

// Takes only the two dates from the run; the options and the cost choice have no effect on a
// reset.
void frmCommission::resetStatus()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("OK to reset 'Commission Paid Status' to 'NO' for date range ?"),
                   QStringLiteral("Clear Commissions"), Buttons::YesNo, Icon::Question,
                   Answer::No) != Answer::Yes)
        return;
    const auto run = runFromBoxes();
    // The order of the test matters: run is dereferenced only after it is known to hold a value.
    if (!run || !trapErrors(ui, [&] { resetCommissionStatus(m_session.mainDb(), run->start, run->end); }))
        return;
    ui.message(QStringLiteral("Commision status was reset to 'Not Paid' for date range"),
               QStringLiteral("Commission Reset"));
}

// Cancel, Escape and the window's close button all come through this override. Returning without
// calling the base class keeps the dialog open. After process() alone the question appears; after
// process() and a successful updateStatus() the dialog closes at once.
void frmCommission::reject()
{
    if (m_printed &&
        m_session.interaction().message(
            QStringLiteral(
                "Commission report was printed but invoice status was not updated.\r\n\r\nAre you sure "
                "that you wish to exit ?"),
            QStringLiteral("Process Commissions"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    QDialog::reject();
}

} // namespace kx::customers
