/*
 * Gathers a batch, a date range and a journal type from combo boxes and turns them into either an
 * export file or a printed report. The constructor fills the lists from the main database and
 * today's date, and dateChosen() keeps the end date in step with the start date. ok() reads the
 * widgets afresh on each press and checks the period before it branches, so nothing carries over
 * from one run to the next. Errors raised while writing the file or running the report are shown
 * with their number; others pass to the trapErrors call around ok().
 */
#include "accounting/ui/pjrnl.h"

#include "accounting/payment_journal.h"
#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

namespace
{
QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}
} // namespace

pjrnl::pjrnl(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("pjrnl"));
    setWindowTitle(QStringLiteral("Payment Journal"));
    const Settings& s = session.settings;
    const QDate today = QDate::currentDate();
    // The same days fill Combo2 after its "All" entry and Combo3 without one, so entry n of Combo2
    // is entry n - 1 of Combo3. dateChosen() relies on that offset.
    const QStringList days{dateText(today), dateText(today.addDays(-1)), dateText(today.addDays(-2))};

    Combo1 = named(new QComboBox, "Combo1");
    takeTypedText(*Combo1);
    Combo1->addItem(QStringLiteral("All"));
    Combo1->addItems(journalBatches(session.mainDb()));
    Combo2 = named(new QComboBox, "Combo2");
    takeTypedText(*Combo2);
    Combo2->addItem(QStringLiteral("All"));
    Combo2->addItems(days);
    Combo3 = named(new QComboBox, "Combo3");
    takeTypedText(*Combo3);
    Combo3->addItems(days);
    // Combo2 starts on "All", which has no end date, so Combo3 starts blank and disabled to match.
    Combo3->setCurrentIndex(-1);
    Combo3->setEditText(QString());
    Combo3->setEnabled(false);
    Check1 = named(new QCheckBox(QStringLiteral("Run from updated transactions")), "Check1");
    const bool custom = !s.paymentJournalReport.isEmpty();
    Combo4 = named(new QComboBox, "Combo4");
    Combo4->addItems(journalTypeCaptions(custom));
    // ok() casts the row of this combo straight back to JournalType, so the captions must stand in
    // the order of the enum.
    Combo4->setCurrentIndex(custom ? static_cast<int>(JournalType::Custom) : 0);
    Label5 =
        named(new QLabel(QStringLiteral("Custom Journal:  ") + s.paymentJournalReport.toUpper()), "Label5");
    Label5->setVisible(custom);
    Command1 = named(new QPushButton(QStringLiteral("O&K")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel")), "Command2");

    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Select a Batch and Date to print (or 'All').")));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Batch:"), Combo1);
    form->addRow(QStringLiteral("Date Range:"), Combo2);
    form->addRow(QStringLiteral("to"), Combo3);
    form->addRow(Check1);
    form->addRow(Combo4);
    form->addRow(Label5);
    top->addLayout(form);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Combo2, &QComboBox::activated, this, &pjrnl::dateChosen);
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [&] { ok(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void pjrnl::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Combo1->setFocus();
}

void pjrnl::dateChosen(int index)
{
    // Row 0 is "All": the end date is emptied as well as disabled, because ok() reads its text
    // even while it is disabled.
    if (index <= 0) {
        Combo3->setCurrentIndex(-1);
        Combo3->setEditText(QString());
        Combo3->setEnabled(false);
        return;
    }
    Combo3->setEnabled(true);
    // The end date follows the start date, giving a single day until the user changes it. With
    // yesterday chosen, index 2 here becomes index 1 in Combo3, which is yesterday too.
    Combo3->setCurrentIndex(index - 1);
}

void pjrnl::ok()
{
    Interaction& ui = m_session.interaction();
    const Settings& s = m_session.settings;
    // The period comes from the text of the combos, not their indexes, so a typed date counts as
    // well as a listed one.
    const auto period = journalPeriod(Combo2->currentText(), Combo3->currentText());
    if (!period) {
        ui.message(QStringLiteral("Please enter a valid starting date or select 'All'."),
                   QStringLiteral("Invalid Date"));
        return;
    }
    const QString batch = Combo1->currentText();
    const auto type = static_cast<JournalType>(Combo4->currentIndex());
    const bool posted = Check1->isChecked();
    if (type == JournalType::ExportFile) {
        if (ui.message(QStringLiteral("Create Payment Journal Export File ?"), QStringLiteral("Export"),
                       Buttons::YesNo) != Answer::Yes)
            return;
        // Without a journal path in the settings, the export goes to the data folder.
        const QString folder = s.paymentJournalPath.isEmpty() ? s.dataFolder : s.paymentJournalPath;
        try {
            const QString path =
                writeJournalExport(m_session.mainDb(), folder, batch, *period, posted, QDate::currentDate());
            ui.message(QStringLiteral("Created Payment Journal File: ") + path,
                       QStringLiteral("Payment Journal"));
        } catch (const Error& e) {
            ui.message(e.description(),
                       QStringLiteral("Payment Journal Error: ") + QString::number(e.number()));
        }
        return;
    }
    report::ReportControl control = common::reportControl(m_session);
    control.setWindowTitle(QStringLiteral("Payment Journal"));
    // The formula and the record selection are built from the same batch and period, so they must
    // be changed together.
    control.setFormula(0, journalFormula(batch, *period));
    control.setSelectionFormula(journalSelection(batch, *period));
    const common::ReportPrinting printing = common::dotMatrixChoice(
        m_session, files::withSlash(s.dataFolder) +
                       journalReportFile(type, posted, s.paymentJournalReport, s.cashBundles));
    // The file name is taken from the printing choice, not from the path passed in, so that it
    // belongs with the printer index used below.
    const QString& file = printing.file;
    try {
        common::setPrinterAt(control, m_session, printing.printerIndex);
        control.setReportFileName(file);
        if (s.reportNameDisplay) ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        control.run();
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Payment Journal Error: ") + QString::number(e.number()));
    }
}

} // namespace kx::accounting
