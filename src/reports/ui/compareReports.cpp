/*
 * Compares sales over two periods and either prints the outcome or exports it to a file. The
 * constructor offers two pairs of period and year and a list of reports. print() first has
 * fillComparison() work out the figures under this workstation's number, then passes the same
 * number to the export or to the report.
 */
#include "reports/ui/compareReports.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "reports/comparative_reports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::reports
{

using common::named;

compareReports::compareReports(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_report(common::reportControl(session))
{
    setObjectName(QStringLiteral("compareReports"));
    setWindowTitle(QStringLiteral("Compare Reports"));
    auto* outer = new QVBoxLayout(this);
    auto* periods = new QGroupBox(QStringLiteral("COMPARE: "), this);
    auto* grid = new QGridLayout(periods);
    const QStringList years = comparisonYears(QDate::currentDate());
    const auto list = [&](const char* name, const QStringList& entries) {
        auto* box = named(new QComboBox(periods), name);
        box->addItems(entries);
        box->setCurrentIndex(0);
        return box;
    };
    // print() passes on the index of the chosen period, not its text, so the entries must stay in
    // the order comparePeriodTexts() gives them. The years are the opposite case: their text is
    // converted to a number.
    Combo3 = list("Combo3", comparePeriodTexts());
    Combo1 = list("Combo1", years);
    Combo4 = list("Combo4", comparePeriodTexts());
    Combo2 = list("Combo2", years);
    grid->addWidget(Combo3, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("TO"), periods), 1, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(Combo4, 2, 0);
    grid->addWidget(Combo2, 2, 1);
    outer->addWidget(periods);
    auto* reports = new QGroupBox(this);
    auto* reportRow = new QVBoxLayout(reports);
    Combo5 = named(new QComboBox(reports), "Combo5");
    // This entry is no report and shifts the others by one, so print() subtracts 1 from the index.
    Combo5->addItem(QStringLiteral("Select A Report"));
    for (const CompareChoice& choice : compareChoices())
        Combo5->addItem(QString::fromLatin1(choice.title));
    reportRow->addWidget(Combo5);
    outer->addWidget(reports);
    Option1 = named(new QRadioButton(QStringLiteral("Print Results"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Create Export File"), this), "Option2");
    Option1->setChecked(true);
    outer->addWidget(Option1);
    outer->addWidget(Option2);
    Command1 = named(new QPushButton(QStringLiteral("Print"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    // The error handling sits in this connection and not in print() itself, so code that calls
    // print() directly receives its errors.
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { print(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void compareReports::print()
{
    // Entry 3 of the list stands for compareChoices()[2]. The prompt gives -1 and a box without a
    // choice gives -2, and both end the method before any figures are worked out.
    const int at = Combo5->currentIndex() - 1;
    if (at < 0 || at >= static_cast<int>(compareChoices().size())) return;
    const CompareChoice& choice = compareChoices()[static_cast<std::size_t>(at)];
    const int firstYear = Combo1->currentText().toInt();
    const int secondYear = Combo2->currentText().toInt();
    const int workstation = m_session.settings.workstationId;
    // This has to come before either output, since neither the export nor the report is given the
    // periods themselves to calculate from. Combo3 belongs with the year in Combo1 and Combo4 with
    // the year in Combo2.
    fillComparison(m_session.mainDb(), workstation, choice.kind,
                   comparePeriod(Combo3->currentIndex(), firstYear),
                   comparePeriod(Combo4->currentIndex(), secondYear));
    const QString& dataFolder = m_session.settings.dataFolder;
    if (Option2->isChecked()) {
        showExportWritten(m_session.interaction(),
                          exportCompareReport(m_session.mainDb(), dataFolder, workstation, choice));
        return;
    }
    // m_report lives as long as the dialog and is used again for each print, so it is set up anew
    // each time. The period texts come from the same indexes and years as the figures.
    setUpCompareReport(m_report, dataFolder, workstation, choice,
                       comparePeriodText(Combo3->currentIndex(), firstYear),
                       comparePeriodText(Combo4->currentIndex(), secondYear));
    report::runReport(m_report, m_session.interaction());
}

} // namespace kx::reports
