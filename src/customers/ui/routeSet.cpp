/*
 * Lets the user pick one kind of correction and a date range, then runs it over posted invoices.
 * The option buttons decide through chosen() which kind applies, and optionChosen() adapts the
 * check box to it. process() reads the dates, the kind and the check box, asks for confirmation
 * and hands them to correctPostedInvoices(), which reports its progress through Label3.
 */
#include "customers/ui/routeSet.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
// In Qt formats MM is the month, while mm would be minutes. The same format fills Text2 and parses
// both boxes, so the preset end date can be read back.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
}

routeSet::routeSet(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("routeSet"));
    setWindowTitle(QStringLiteral("Modify Updated Invoices From Current Customer Settings"));
    auto* outer = new QGridLayout(this);

    auto* dates = new QGroupBox(QStringLiteral("Date Range"), this);
    auto* d = new QGridLayout(dates);
    const QDate today = QDate::currentDate();
    // The range starts on the first day of last year: opened during 2024, the box shows
    // 01/01/2023.
    Text1 = named(new QLineEdit(QStringLiteral("01/01/%1").arg(today.year() - 1), dates), "Text1");
    Text2 = named(new QLineEdit(today.toString(kDateFormat), dates), "Text2");
    d->addWidget(new QLabel(QStringLiteral("Start Date:"), dates), 0, 0);
    d->addWidget(Text1, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("End Date:"), dates), 1, 0);
    d->addWidget(Text2, 1, 1);
    outer->addWidget(dates, 0, 0);

    auto* options = new QVBoxLayout;
    Option1 = named(new QRadioButton(QStringLiteral("SET ROUTE FROM TRUCK 01"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("SET SALESPERSON"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("SET COUNTY TAX CODE"), this), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("SET CITY TAX CODE"), this), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("SET STATE TAX CODE"), this), "Option5");
    for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option5}) {
        options->addWidget(o);
        // clicked is sent for user clicks, not for setChecked(). The preset below therefore does
        // not run optionChosen(), and Frame2 is hidden by hand to match it.
        connect(o, &QRadioButton::clicked, this, &routeSet::optionChosen);
    }
    Option2->setChecked(true);
    outer->addLayout(options, 0, 1);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* f = new QVBoxLayout(Frame2);
    Check1 = named(new QCheckBox(Frame2), "Check1");
    f->addWidget(Check1);
    Frame2->hide();
    outer->addWidget(Frame2, 1, 0, 1, 2);

    Label3 = named(new QLabel(QStringLiteral("CUSTOMER COUNT"), this), "Label3");
    outer->addWidget(Label3, 2, 0, 1, 2);
    Command1 = named(new QPushButton(QStringLiteral("Process"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addWidget(Command1, 3, 0);
    outer->addWidget(Command2, 3, 1);
    connect(Command1, &QPushButton::clicked, this, &routeSet::process);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Salesperson is the fallback, so Option2 needs no test of its own.
InvoiceCorrection routeSet::chosen() const
{
    if (Option1->isChecked()) return InvoiceCorrection::Route;
    if (Option3->isChecked()) return InvoiceCorrection::County;
    if (Option4->isChecked()) return InvoiceCorrection::City;
    if (Option5->isChecked()) return InvoiceCorrection::State;
    return InvoiceCorrection::Salesperson;
}

void routeSet::optionChosen()
{
    const InvoiceCorrection kind = chosen();
    if (kind == InvoiceCorrection::Salesperson) {
        Frame2->hide();
        return;
    }
    // Salesperson has already returned above, so the last case can only be State.
    const char* what = kind == InvoiceCorrection::Route    ? "Route Number"
                       : kind == InvoiceCorrection::County ? "County Code"
                       : kind == InvoiceCorrection::City   ? "City Code"
                                                           : "State Code";
    Check1->setText(
        QStringLiteral("Set for unassigned invoices only (%1 = 0)").arg(QString::fromLatin1(what)));
    // Each click on one of these options ticks the box again. A tick removed for the route run
    // thus does not stay off for a tax code run, where the disabled box could not be ticked by
    // hand.
    Check1->setChecked(true);
    // Only the route run may take invoices that have a value already.
    Check1->setEnabled(kind == InvoiceCorrection::Route);
    Frame2->show();
}

void routeSet::process()
{
    Interaction& ui = m_session.interaction();
    const QDate from = QDate::fromString(Text1->text().trimmed(), kDateFormat);
    const QDate to = QDate::fromString(Text2->text().trimmed(), kDateFormat);
    // Text that does not fit the format, or names no real day such as 02/30/2024, gives an invalid
    // QDate and ends here, before the question.
    if (!from.isValid() || !to.isValid()) {
        ui.message(QStringLiteral("Enter both dates as mm/dd/yyyy."), QStringLiteral("Date Range"),
                   Buttons::Ok, Icon::Exclamation);
        return;
    }
    const InvoiceCorrection kind = chosen();
    const CorrectionQuestion q = correctionQuestion(kind);
    if (ui.message(q.text, q.title, Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) return;
    // Collects messages during the run, so that they are shown together after it has ended.
    HeldMessages held;
    CorrectionResult result;
    const bool done = trapErrors(ui, [&] {
        result = correctPostedInvoices(m_session.mainDb(), kind, from, to, Check1->isChecked(), held,
                                       [this](const QString& at) {
                                           Label3->setText(at);
                                           // The run keeps the event loop busy, so a plain
                                           // setText() would not be drawn until the end; repaint()
                                           // draws the progress at once.
                                           Label3->repaint();
                                       });
    });
    // After an error result holds no finished run, so no result text is shown.
    if (!done) return;
    held.tell(ui);
    ui.message(correctionResultText(kind, result), QString());
}

} // namespace kx::customers
