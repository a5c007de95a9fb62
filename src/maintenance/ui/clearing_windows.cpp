/*
 * Builds the four period-clearing dialogs and starts the matching clearing routine when "O&K" is
 * clicked. The base constructor makes the explanation, the warning and both buttons, but leaves
 * the buttons out of the layout so that a derived window can put its own widgets above them. A
 * click reaches the derived run(), which calls the routine inside trapErrors and passes it a
 * callback that comes back to running() with progress text. wkclear closes only when its routine
 * reports RunEnd::Ended; the other three close whatever trapErrors returned.
 */
#include "maintenance/ui/clearing_windows.h"

#include "common/ui/dialog_support.h"
#include "maintenance/period_clearing.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

ClearingWindow::ClearingWindow(Session& session, const char* name, const QString& caption,
                               const QString& explanation, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    Label1 = named(new QLabel(explanation, this), "Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    outer->addWidget(Label1);
    Label2 = named(new QLabel(QStringLiteral("THIS PROCESS REQUIRES EXCLUSIVE USE OF THE SYSTEM"), this),
                   "Label2");
    outer->addWidget(Label2);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    // Enter is Cancel: a run starts only when "O&K" itself is pressed.
    Command1->setAutoDefault(false);
    Command2->setDefault(true);
    // run() is pure virtual here, but the lambda calls it at click time, when the derived object
    // is fully built, so the override is found.
    connect(Command1, &QPushButton::clicked, this, [this] { run(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Called from inside a routine, possibly many times; after the first call only the text changes.
// repaint() draws at once, without waiting for control to return to the event loop, so the text
// shows while the click handler is still busy.
void ClearingWindow::running(QLabel* label, const QString& text)
{
    label->setText(text);
    Label2->hide();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    repaint();
}

wkclear::wkclear(Session& session, QWidget* parent)
    : ClearingWindow(
          session, "wkclear", QStringLiteral("Week Clearing"),
          QStringLiteral("This process clears week-to-date totals in the saleman file and updates the 12 "
                         "week history for each item."),
          parent)
{
    Label3 = named(new QLabel(this), "Label3");
    layout()->addWidget(Label3);
    // layout() returns a plain QLayout, which has no addLayout(), so the button row goes in
    // through addItem().
    layout()->addItem(common::buttonRow({Command1, Command2}));
}

void wkclear::run()
{
    // Starts as Refused so that an exception caught before the assignment does not count as an
    // ended run.
    RunEnd end = RunEnd::Refused;
    trapErrors(m_session.interaction(), [&] {
        end = weeklyClearing(m_session, QDate::currentDate(),
                             [this](const QString& text) { running(Label3, text); });
    });
    if (end == RunEnd::Ended) accept();
}

moclear::moclear(Session& session, QWidget* parent)
    : ClearingWindow(
          session, "moclear", QStringLiteral("Monthly Clearing"),
          QStringLiteral("This process clears month-to-date sales figures in the salesman, customer, and "
                         "item files."),
          parent)
{
    Label3 = named(new QLabel(this), "Label3");
    layout()->addWidget(Label3);
    Check1 = named(new QCheckBox(QStringLiteral("Compact the Database"), this), "Check1");
    layout()->addWidget(Check1);
    layout()->addItem(common::buttonRow({Command1, Command2}));
}

void moclear::run()
{
    trapErrors(m_session.interaction(), [&] {
        // Two callbacks: the first shows progress in Label3 through running(), which hides the
        // warning; the second overwrites the explanation in Label1, leaves the warning visible and
        // also locks the checkbox. The compact choice is read once, before the routine starts.
        monthlyClearing(
            m_session, QDate::currentDate(), Check1->isChecked(),
            [this](const QString& text) { running(Label3, text); },
            [this](const QString& text) {
                Label1->setText(text);
                Command1->setEnabled(false);
                Command2->setEnabled(false);
                Check1->setEnabled(false);
                Label1->repaint();
            });
    });
    accept();
}

qtclear::qtclear(Session& session, QWidget* parent)
    : ClearingWindow(
          session, "qtclear", QStringLiteral("Quarterly Update"),
          QStringLiteral("This process saves (copies) the quarter ending inventory level for each item. In "
                         "the event that a manufacturer's diskette for the first week of a new quarter "
                         "needed to be re-done, this ensures that the inventory level that needs to be "
                         "reported on the diskette is available."),
          parent)
{
    layout()->addItem(common::buttonRow({Command1, Command2}));
}

void qtclear::run()
{
    // There is no Label3 in this window, so progress text takes the place of the explanation in
    // Label1.
    trapErrors(m_session.interaction(),
               [&] { quarterlyUpdate(m_session, [this](const QString& text) { running(Label1, text); }); });
    accept();
}

yrclear::yrclear(Session& session, QWidget* parent)
    : ClearingWindow(
          session, "yrclear", QStringLiteral("Year Clearing"),
          QStringLiteral("This process clears year-to-date totals in the salesman, customer and item files."),
          parent)
{
    layout()->addItem(common::buttonRow({Command1, Command2}));
}

void yrclear::run()
{
    // As in qtclear, Label1 serves first as the explanation and then as the progress line.
    trapErrors(m_session.interaction(),
               [&] { yearlyClearing(m_session, [this](const QString& text) { running(Label1, text); }); });
    accept();
}

} // namespace kx::maintenance
