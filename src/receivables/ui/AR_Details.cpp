/*
 * Lets the user choose which invoices and dates an account inquiry covers, then builds its data
 * and runs the report. The constructor only sets up the choices; the work happens in viewPrint(),
 * which calls the injected m_build, turns its totals into formulas and a selection through
 * inquiryReport, and passes these to a report control made from the session. The build has to come
 * before the run, since it supplies the totals and rebuilds the work rows.
 */
#include "receivables/ui/AR_Details.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "receivables/detail_inquiry.h"
#include "session/session.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::receivables
{

AR_Details::AR_Details(Session& session, const Input& input, Build build, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input), m_build(std::move(build))
{
    setObjectName(QStringLiteral("AR_Details"));
    setWindowTitle(QStringLiteral("AR Detail Inquiry"));
    Option1 = named(new QRadioButton(QStringLiteral("All Invoices")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Outstanding Invoices Only")), "Option2");
    // setChecked does not emit clicked, so the handlers connected below do not run for this
    // default; the date combo is disabled by hand to match it.
    Option2->setChecked(true);
    Combo1 = named(new QComboBox, "Combo1");
    Combo1->addItems(
        {QStringLiteral("All Dates"), QStringLiteral("Last 3 Months"), QStringLiteral("Last 6 Months")});
    Combo1->setCurrentIndex(0);
    Combo1->setEnabled(false);
    Command2 = named(new QPushButton(QStringLiteral("View/Print")), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    Label1 = named(new QLabel(QStringLiteral("Building Last Applied Records ... Please Wait")), "Label1");
    Label1->hide();
    auto* top = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Combo1, Label1})
        top->addWidget(w);
    top->addLayout(common::buttonRow({Command2, Command1}));
    // The choice of dates stays as it was while it does not count.
    connect(Option1, &QRadioButton::clicked, Combo1, [this] { Combo1->setEnabled(true); });
    connect(Option2, &QRadioButton::clicked, Combo1, [this] { Combo1->setEnabled(false); });
    connect(Command2, &QPushButton::clicked, this, &AR_Details::viewPrint);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void AR_Details::viewPrint()
{
    Interaction& ui = m_session.interaction();
    // Puts the error's number before its description, as in "53 File not found".
    const auto tell = [&](const Error& e) {
        ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                   QStringLiteral("AR Details"));
    };
    // An error at any step skips the remaining ones, so a failed build never reaches report.run(),
    // and the user can try again from the same window.
    trapErrors(
        ui,
        [&] {
            Label1->show();
            // The build runs on this thread and holds up the event loop, so the notice has to be
            // painted at once to be seen.
            Label1->repaint();
            const bool all = Option1->isChecked();
            const InquiryTotals totals = m_build(all);
            // The combo's index is passed even while the combo is disabled: 0 is all dates, 1 the
            // last 3 months, 2 the last 6. The flag for all invoices goes with it.
            const InquiryReport in = inquiryReport(m_in.AR_Customer, totals, m_in.tF, m_in.tB, all,
                                                   Combo1->currentIndex(), QDate::currentDate());
            Label1->hide();
            Label1->repaint();
            report::ReportControl report = common::reportControl(m_session);
            // A formula's position in the list is its slot number in the report, so the order
            // inquiryReport gives them in matters.
            for (int slot = 0; slot < in.formulas.size(); ++slot)
                report.setFormula(slot, in.formulas[slot]);
            report.setSelectionFormula(in.selection);
            report.setReportFileName(m_session.settings.dataFolder +
                                     QStringLiteral("open_item_AR_Inquiry.rpt"));
            if (m_session.settings.reportNameDisplay)
                ui.message(QStringLiteral("Report Name: ") + report.reportFileName(),
                           QStringLiteral("Print"));
            report.run();
        },
        tell);
}

} // namespace kx::receivables
