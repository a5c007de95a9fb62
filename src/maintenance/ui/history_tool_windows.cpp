/*
 * Builds three dialogs that collect dates as typed text, ask for confirmation and pass the text on
 * to the history routines. A run is started through trapErrors with its window disabled, and it
 * reports back through a callback that writes into a label of the same window. Two of the dialogs
 * share one status frame and one process step; the weekly one instead has to load its twelve
 * ranges before its rebuild button is enabled. The widgets are created in the constructors and
 * belong to their dialog through Qt's parent links.
 */
#include "maintenance/ui/history_tool_windows.h"

#include "common/date_prompts.h"
#include "common/ui/dialog_support.h"
#include "maintenance/history_rebuilds.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

namespace
{

QString today()
{
    return common::promptDateText(QDate::currentDate());
}

// The label repainted as the run goes on: the run holds the window until its closing message.
Status labelStatus(QLabel* label)
{
    // The callback keeps the bare label pointer, so it must not be called after the dialog is
    // gone. setText alone only schedules a paint for the event loop, which a running job does not
    // return to; repaint draws at once.
    return [label](const QString& text) {
        label->setText(text);
        label->repaint();
    };
}

// The "Status" frame of the one-step tools: its heading and the label the run writes to.
void statusFrame(QDialog* window, QLabel*& heading, QLabel*& line)
{
    // The two pointers are references so that the caller's own members are filled in. The window
    // must already have its layout, because the frame is added through window->layout(), which is
    // null before one is set.
    auto* frame = new QGroupBox(window);
    auto* status = new QVBoxLayout(frame);
    heading = named(new QLabel(QStringLiteral("Status"), frame), "Label2");
    line = named(new QLabel(frame), "Label3");
    line->setMinimumWidth(300);
    status->addWidget(heading);
    status->addWidget(line);
    window->layout()->addWidget(frame);
}

// "Process" of the two one-step tools: the question, then the run.
void process(QWidget* window, Session& session, const QString& title, const std::function<void()>& run)
{
    // Any answer other than Yes, a closed box included, leaves before the window is disabled or
    // the run begins.
    if (session.interaction().message(QStringLiteral("OK to process ?"), title, Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    // A disabled window takes no clicks, so a second run cannot be started from it while the first
    // goes on. Enabling it again is a plain statement after trapErrors, so it is reached only when
    // that call returns normally.
    window->setEnabled(false);
    trapErrors(session.interaction(), run);
    window->setEnabled(true);
}

} // namespace

rebuildYTD::rebuildYTD(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("rebuildYTD"));
    setWindowTitle(QStringLiteral("Rebuild YTD Sales History"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("Rebuild YTD Sales History"), this), "Label1");
    // The year is taken once, when the window is built: opened during 2031, the box reads
    // 01/01/2031. It is only a starting value, and whatever text stands there is what the run
    // receives.
    Text1 = named(new QLineEdit(QStringLiteral("01/01/%1").arg(QDate::currentDate().year()), this), "Text1");
    top->addWidget(Label1);
    top->addWidget(Text1);
    outer->addLayout(top);
    statusFrame(this, Label2, Label3);
    Command2 = named(new QPushButton(QStringLiteral("Process"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    outer->addLayout(common::buttonRow({Command2, Command1}));
    connect(Command2, &QPushButton::clicked, this, [this] {
        // The date box is read inside the inner lambda, that is after the question was answered
        // with Yes, not when the button was connected.
        process(this, m_session, QStringLiteral("Rebuild YTD"),
                [this] { rebuildYtdHistory(m_session, Text1->text(), labelStatus(Label3)); });
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

rebuild12w::rebuild12w(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("rebuild12w"));
    setWindowTitle(QStringLiteral("Rebuild Weekly History - Current Week + 11 Weeks "));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label3 = named(new QLabel(QStringLiteral("Current Week End Date"), this), "Label3");
    CurrentWeekEnd = named(new QLineEdit(today(), this), "CurrentWeekEnd");
    Command3 = named(new QPushButton(QStringLiteral("Load Dates"), this), "Command3");
    top->addWidget(Label3);
    top->addWidget(CurrentWeekEnd);
    top->addWidget(Command3);
    outer->addLayout(top);
    auto* grid = new QGridLayout;
    Label2 = named(new QLabel(QStringLiteral("Current"), this), "Label2");
    // Index i ties a row together: the label "Week i", its start box and its end box sit in grid
    // row i. Row 0 is the current week, marked by Label2 in the fourth column, and row 11 is the
    // last.
    for (int i = 0; i < 12; ++i) {
        Label1[i] = named(new QLabel(QStringLiteral("Week %1").arg(i), this), QStringLiteral("Label1_%1").arg(i));
        sDate[i] = named(new QLineEdit(this), QStringLiteral("sDate_%1").arg(i));
        eDate[i] = named(new QLineEdit(this), QStringLiteral("eDate_%1").arg(i));
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(sDate[i], i, 1);
        grid->addWidget(eDate[i], i, 2);
    }
    grid->addWidget(Label2, 0, 3);
    outer->addLayout(grid);
    Label4 = named(new QLabel(QStringLiteral("STATUS:"), this), "Label4");
    Label4->setMinimumWidth(300);
    outer->addWidget(Label4);
    Command1 = named(new QPushButton(QStringLiteral("Rebuild"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    // The range boxes start out empty, so the rebuild stays locked until loadDates has filled
    // them.
    Command1->setEnabled(false);
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command3, &QPushButton::clicked, this, [this] { loadDates(); });
    connect(Command1, &QPushButton::clicked, this, [this] { rebuild(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void rebuild12w::loadDates()
{
    // Without a usable date the method leaves at once, and the ranges and the rebuild button stay
    // as they were.
    const auto end = typedToolDate(m_session, CurrentWeekEnd->text());
    if (!end) return;
    // The date is repeated in long form, with the month written out, so that a swapped day and
    // month shows before twelve ranges are derived from it.
    if (m_session.interaction().message(QStringLiteral("Current Week End: ") +
                                            QLocale().toString(*end, QLocale::LongFormat),
                                        QStringLiteral("Rebuild 12 W History"), Buttons::OkCancel) != Answer::Ok)
        return;
    // Element i goes to row i, so twelveWeeks has to return the current week first for it to land
    // beside the "Current" label.
    const auto weeks = twelveWeeks(*end);
    for (int i = 0; i < 12; ++i) {
        sDate[i]->setText(common::promptDateText(weeks[i].start));
        eDate[i]->setText(common::promptDateText(weeks[i].end));
    }
    Command1->setEnabled(true);
}

void rebuild12w::rebuild()
{
    if (m_session.interaction().message(
            QStringLiteral("OK to rebuild last 12 week item history from Item Tracking records ?"),
            QStringLiteral("Rebuild 12W Movement"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    // The ranges are taken from the boxes and not worked out again from the week end date, so
    // changes typed over the loaded dates count. The lambda below refers to this local array,
    // which is why the run has to finish inside this function.
    std::array<TypedRange, 12> ranges;
    for (int i = 0; i < 12; ++i)
        ranges[i] = {sDate[i]->text(), eDate[i]->text()};
    setEnabled(false);
    trapErrors(m_session.interaction(), [&] { rebuildTwelveWeekHistory(m_session, ranges, labelStatus(Label4)); });
    setEnabled(true);
}

rebuildInvoiceCostX::rebuildInvoiceCostX(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("rebuildInvoiceCostX"));
    setWindowTitle(QStringLiteral("Create Invoice Ext Cost Records"));
    auto* outer = new QVBoxLayout(this);
    Label1 = named(new QLabel(QStringLiteral("Build Extended Cost Records From Item Tracking Costs"), this), "Label1");
    outer->addWidget(Label1);
    auto* dates = new QHBoxLayout;
    // Both ends start at today, so an untouched window asks for a range that begins and ends on
    // the same day.
    Text1 = named(new QLineEdit(today(), this), "Text1");
    Label4 = named(new QLabel(QStringLiteral("THRU"), this), "Label4");
    Text2 = named(new QLineEdit(today(), this), "Text2");
    dates->addWidget(Text1);
    dates->addWidget(Label4);
    dates->addWidget(Text2);
    outer->addLayout(dates);
    statusFrame(this, Label2, Label3);
    Command2 = named(new QPushButton(QStringLiteral("Process"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    outer->addLayout(common::buttonRow({Command2, Command1}));
    connect(Command2, &QPushButton::clicked, this, [this] {
        process(this, m_session, QStringLiteral("Create Extended Costs"),
                [this] { buildInvoiceCosts(m_session, Text1->text(), Text2->text(), labelStatus(Label3)); });
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kx::maintenance
