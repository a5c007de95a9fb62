/*
 * Shows the finance charge run and the override of one customer's charge as two modal windows,
 * both working on the session's main database and the finance charges file in the data folder. The
 * run window shows the rate and the last run, charges after a Yes and then reads the last run
 * again. The override window checks the typed amount, asks, writes it and leaves the figure in
 * stored, from where ask hands it to the caller. Database work goes through trapErrors, whose
 * false result means the step did not finish.
 */
#include "receivables/ui/financeCharges.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "receivables/finance_charges.h"
#include "receivables/receivables.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

namespace
{
const QString kChargeDate = QStringLiteral("mm/dd/yyyy");
// The rate is kept as a fraction and shown times 100: 0.25 becomes 25 followed by the percent
// sign.
QString ratePercent(double rate)
{
    return value::numberText(rate * 100) + QStringLiteral(" % ");
}
} // namespace

financeCharges::financeCharges(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("financeCharges"));
    setWindowTitle(QStringLiteral("Process Finance Charges"));
    const auto label = [](const char* name, const QString& text = {}) {
        return named(new QLabel(text), name);
    };
    Label1 =
        label("Label1",
              QStringLiteral(
                  "Process finance charges on overdue invoices for customers with Finance Charges = YES"));
    Label2 = label("Label2", QStringLiteral("Current Interest Rate (Annual): ") +
                                 ratePercent(session.settings.interestRate));
    Label5 = label("Label5");
    Label6 = label("Label6",
                   QStringLiteral("Today's Date: ") + value::formatDate(QDate::currentDate(), kChargeDate));
    Frame2 = named(new QFrame, "Frame2");
    // Progress line of a run. It sits inside Frame2, so showing and hiding the frame in run shows
    // and hides it too.
    Label3 = label("Label3");
    (new QVBoxLayout(Frame2))->addWidget(Label3);
    Frame2->hide();
    Command1 = named(new QPushButton(QStringLiteral("OK")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    auto* top = new QVBoxLayout(this);
    for (QWidget* w :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label5),
          static_cast<QWidget*>(Label6), static_cast<QWidget*>(Frame2)})
        top->addWidget(w);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &financeCharges::run);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Trapped so that a failing read still lets the window open, with Label5 left empty.
    trapErrors(session.interaction(), [&] { showLastRun(); });
}

QString financeCharges::financePath() const
{
    return m_session.settings.dataFolder + financeChargesFileName();
}

// With no earlier run the date stays blank and the rate is shown as 0, so the label keeps its two
// parts.
void financeCharges::showLastRun()
{
    const auto last = readLastRun(m_session.mainDb(), financePath());
    Label5->setText(QStringLiteral("Last run: ") +
                    (last ? value::formatDate(last->date, kChargeDate) : QString()) +
                    QStringLiteral("  Last rate: ") + ratePercent(last ? last->rate : 0));
}

// Anything but Yes ends here with nothing charged. The charging itself works through
// runFinanceCharges, which reports progress through the callback into Label3.
void financeCharges::run()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("Are you sure ?"), QStringLiteral("PROCESS FINANCE CHARGES"),
                   Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    Frame2->show();
    FinanceChargeRun done;
    const bool ran = trapErrors(ui, [&] {
        done = runFinanceCharges(m_session.mainDb(), financePath(), m_session.settings.interestRate,
                                 QDate::currentDate(), [this](int count, const QString& name) {
                                     Label3->setText(QString::number(count) + QStringLiteral(" : ") + name);
                                 });
    });
    // Hidden before the result is looked at, so the progress frame goes away after a failed run as
    // well.
    Frame2->hide();
    if (!ran) return;
    ui.message(financeChargeRunText(done), QStringLiteral("Finance Charges"));
    // Trapped apart from the run: an error while reading the label's data comes after the charges
    // were reported and does not undo that message.
    trapErrors(ui, [&] { showLastRun(); });
}

financeChargeOverride::financeChargeOverride(Session& session, const OverrideInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input)
{
    setObjectName(QStringLiteral("financeChargeOverride"));
    setWindowTitle(QStringLiteral("Finance Charge Override"));
    Label1 =
        named(new QLabel(QStringLiteral("Current Finance Charge:   ") + moneyText(input.current)), "Label1");
    Text1 = named(new QLineEdit, "Text1");
    Command1 = named(new QPushButton(QStringLiteral("OK")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    Command1->setDefault(true);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(new QLabel(QStringLiteral("New Finance Charge:")));
    top->addWidget(Text1);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &financeChargeOverride::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs the window modally and reads stored afterwards. It is empty after Cancel, and also after OK
// when the question was answered with No.
std::optional<Currency> financeChargeOverride::ask(Session& session, const OverrideInput& input,
                                                   QWidget* parent)
{
    financeChargeOverride window(session, input, parent);
    session.interaction().exec(window);
    return window.stored;
}

// An amount that overrideAmount cannot read keeps the window open with the focus back in the box.
// A No to the question closes the window like a finished entry, but without a figure.
void financeChargeOverride::ok()
{
    Interaction& ui = m_session.interaction();
    const auto amount = overrideAmount(Text1->text());
    if (!amount) {
        ui.message(QStringLiteral("Non-numeric entry"), QStringLiteral("Invalid Data"));
        Text1->setFocus();
        return;
    }
    if (ui.message(QStringLiteral("Are you sure ?"), QStringLiteral("Finance Charge Override"),
                   Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes) {
        // If the write fails the window stays open and stored stays empty, so the caller does not
        // take over a figure that was not written.
        if (!trapErrors(ui, [&] {
                overrideFinanceCharge(m_session.mainDb(),
                                      m_session.settings.dataFolder + financeChargesFileName(), m_in.customer,
                                      *amount, m_in.current, QDate::currentDate());
            }))
            return;
        stored = *amount;
    }
    accept();
}

} // namespace kx::receivables
