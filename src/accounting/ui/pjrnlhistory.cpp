/*
 * Prints the journal history for a typed date range, report version and transaction type. ok()
 * gathers the widgets into a HistoryChoice, from which the record selection is built, while the
 * version alone picks the report file. The customer is fixed when the dialog is constructed and
 * has no widget of its own. A bad date stops the run before a report control is created.
 */
#include "accounting/ui/pjrnlhistory.h"

#include "accounting/payment_journal.h"
#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

pjrnlhistory::pjrnlhistory(Session& session, std::int32_t currentCustomer, QWidget* parent)
    : QDialog(parent), m_session(session), m_customer(currentCustomer)
{
    setObjectName(QStringLiteral("pjrnlhistory"));
    setWindowTitle(QStringLiteral("Payment Journal History"));
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text2 = named(new QLineEdit(today), "Text2");
    Text3 = named(new QLineEdit(today), "Text3");
    Combo1 = named(new QComboBox, "Combo1");
    Combo1->addItems(historyVersionCaptions());
    Combo2 = named(new QComboBox, "Combo2");
    Combo2->addItems(historyTypeCaptions());
    Check2 = named(new QCheckBox(QStringLiteral("Display Deleted Entries")), "Check2");
    Command1 = named(new QPushButton(QStringLiteral("O&K")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel")), "Command2");
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Enter Date Range:")));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Starting Date:"), Text2);
    form->addRow(QStringLiteral("Ending Date:"), Text3);
    form->addRow(QStringLiteral("Report Version:"), Combo1);
    form->addRow(QStringLiteral("Transaction Type:"), Combo2);
    form->addRow(Check2);
    top->addLayout(form);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [&] { ok(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void pjrnlhistory::ok()
{
    Interaction& ui = m_session.interaction();
    const Settings& s = m_session.settings;
    HistoryChoice c;
    // Each box is paired with the field it fills, and the start date is checked first. The first
    // text that doesn't convert ends the run with the focus in its box; a start date already
    // stored is dropped with the local choice.
    for (const auto& [box, date] : {std::pair{Text2, &c.start}, std::pair{Text3, &c.end}}) {
        const auto d = value::toDate(box->text());
        if (!d) {
            ui.message(QStringLiteral("Please enter a valid date or select 'All'."),
                       QStringLiteral("Invalid Date"));
            box->setFocus();
            return;
        }
        *date = *d;
    }
    // The version and type are plain row numbers, so the caption lists must keep the order that
    // historySelection() and historyReportFile() expect.
    c.version = Combo1->currentIndex();
    // The customer is passed along whatever the version; it is not tested here.
    c.customer = m_customer;
    c.type = Combo2->currentIndex();
    c.showDeleted = Check2->isChecked();
    report::ReportControl control = common::reportControl(m_session);
    control.setWindowTitle(QStringLiteral("Payment Journal History"));
    // The formula receives the dates as typed, whereas the selection below uses the converted
    // ones.
    control.setFormula(0, historyFormula(Text2->text(), Text3->text()));
    control.setSelectionFormula(historySelection(c));
    const QString file = files::withSlash(s.dataFolder) + historyReportFile(c.version);
    try {
        // The printer is set inside the try block, so a failure there is reported in the same way
        // as one from the run itself.
        common::setPrinterAt(control, m_session, s.defaultPrinterIndex);
        control.setReportFileName(file);
        if (s.reportNameDisplay) ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        control.run();
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Error: ") + QString::number(e.number()));
    }
}

} // namespace kx::accounting
