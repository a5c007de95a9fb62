/*
 * Lets the user count the drawer for one close-out: text boxes are filled from the counts stored
 * for it, totalled on demand, then written back or printed. While the window is open the boxes
 * alone hold the working counts, and totalling, saving and printing each read them afresh through
 * boxes(). The total handed to the caller is set only after the counts have been written, so an
 * empty result means the window closed without a save.
 */
#include "counter/ui/POS_CashoutCash.h"

#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::counter
{

namespace
{
const QString kTitle = QStringLiteral("Register Closeout - Cash Calculator");
}

POS_CashoutCash::POS_CashoutCash(Session& session, db::Database& closeout, const CalculatorInput& input,
                                 QWidget* parent)
    : QDialog(parent), m_session(session), m_closeout(closeout), m_input(input)
{
    setObjectName(QStringLiteral("POS_CashoutCash"));
    setWindowTitle(QStringLiteral("Cash Calculator"));
    auto* grid = new QGridLayout(this);
    const CashBoxes saved = savedCashCounts(m_closeout, m_input.closeoutId);
    // Caption, saved count and box share one index: index 3 makes Label1_3 and Text1_3 in grid row
    // 3, and boxes() reads them back in that same order.
    for (int i = 0; i < kCashBoxes; ++i) {
        const auto at = static_cast<size_t>(i);
        Label1[at] = named(new QLabel(cashBoxCaptions()[at], this), QStringLiteral("Label1_%1").arg(i));
        Text1[at] = named(new QLineEdit(saved[at], this), QStringLiteral("Text1_%1").arg(i));
        Text1[at]->setAlignment(Qt::AlignRight);
        grid->addWidget(Label1[at], i, 0, Qt::AlignRight);
        grid->addWidget(Text1[at], i, 1);
    }
    Label2 = named(new QLabel(QStringLiteral("TOTAL CASH:"), this), "Label2");
    Label3 = named(new QLabel(this), "Label3");
    grid->addWidget(Label2, kCashBoxes, 0, Qt::AlignRight);
    grid->addWidget(Label3, kCashBoxes, 1, Qt::AlignRight);
    Command1 = named(new QPushButton(QStringLiteral("Save"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Print"), this), "Command4");
    int column = 0;
    auto* buttons = new QGridLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
        // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter
        // in a count box presses none of them.
        b->setAutoDefault(false);
        buttons->addWidget(b, 0, column++);
    }
    grid->addLayout(buttons, kCashBoxes + 1, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, &POS_CashoutCash::save);
    connect(Command2, &QPushButton::clicked, this, &POS_CashoutCash::cancel);
    connect(Command3, &QPushButton::clicked, this, &POS_CashoutCash::calculate);
    connect(Command4, &QPushButton::clicked, this, &POS_CashoutCash::print);
    // Comes last because it reads every box and writes Label3; it shows the total of the loaded
    // counts before anything is typed.
    calculate();
}

CashBoxes POS_CashoutCash::boxes() const
{
    CashBoxes b;
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = Text1[i]->text();
    return b;
}

// The boxes' edits are not connected to anything, so the shown total stands until Refresh, Save or
// Print comes through here.
void POS_CashoutCash::calculate()
{
    Label3->setText(value::formatNumber(cashTotal(boxes()), QStringLiteral("$0.00")));
}

void POS_CashoutCash::save()
{
    Interaction& ui = m_session.interaction();
    // Saving replaces the counts saved before: No is the safe answer.
    if (ui.message(QStringLiteral("Save totals and exit ?"), kTitle, Buttons::YesNo, Icon::Question,
                   Answer::No) != Answer::Yes)
        return;
    calculate();
    // m_saved is set after the write, so an error in saveCashCounts leaves it empty and the window
    // open with the typed counts still in the boxes.
    const bool saved = trapErrors(ui, [&] {
        saveCashCounts(m_closeout, m_input.closeoutId, m_input.closeoutDate, boxes());
        m_saved = cashTotal(boxes());
    });
    if (saved) accept();
}

void POS_CashoutCash::cancel()
{
    if (m_session.interaction().message(QStringLiteral("Cancel without saving totals ?"), kTitle,
                                        Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes)
        reject();
}

void POS_CashoutCash::print()
{
    // Brings the shown total in line with the boxes, which are what gets printed, saved or not.
    calculate();
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui, [&] { printCashSummary(m_session, m_input.heading, boxes()); },
        [&](const Error& e) {
            ui.message(e.description(), QStringLiteral("Error ") + QString::number(e.number()));
        });
}

std::optional<Currency> POS_CashoutCash::count(Session& session, db::Database& closeout,
                                               const CalculatorInput& input, QWidget* parent)
{
    POS_CashoutCash window(session, closeout, input, parent);
    session.interaction().exec(window);
    return window.saved();
}

} // namespace kx::counter
