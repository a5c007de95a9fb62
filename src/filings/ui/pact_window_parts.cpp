/*
 * Holds the behaviour the state filing windows share: a base dialog that leaves the run itself to
 * its subclass, two status displays that limit how often they repaint, and helpers for wiring,
 * notes and the period. A run works inside the button's click handler, so the event loop is not
 * free to paint; the status displays therefore call repaint() themselves. Errors thrown by a run
 * end in trapErrors at the click.
 */
#include "filings/ui/pact_window_parts.h"

#include "common/ui/dialog_support.h"
#include "common/ui/displayWarnings.h"
#include "filings/pact/pact_nacs.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings::pact
{

StateReportWindow::StateReportWindow(Session& session, QWidget* parent, const QString& name,
                                     const QString& frameCaption, const QStringList& reportTypes,
                                     const QString& runCaption)
    : QDialog(parent), m_session(session)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Special (Custom) Reports"));
    auto* bar = new QMenuBar(this);
    mnuOpt = named(bar->addMenu(QStringLiteral("&Options")), "mnuOpt");
    mnuDetail = named(mnuOpt->addAction(QStringLiteral("Create &Detail Log")), "mnuDetail");

    Frame1 = named(new QGroupBox(frameCaption, this), "Frame1");
    Label1 = named(new QLabel(QStringLiteral("Starting Date:"), Frame1), "Label1");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Label2 = named(new QLabel(QStringLiteral("Ending Date:"), Frame1), "Label2");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    Label6 = named(new QLabel(QStringLiteral("Report Type:"), Frame1), "Label6");
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    Combo1->addItems(reportTypes);
    Combo1->setCurrentIndex(0);
    Label5 = named(new QLabel(QStringLiteral("Status"), this), "Label5");
    // Needs Label5 to exist. Callables from m_status.text() point back at this member, so they
    // must not outlive the window.
    m_status = StatusLabel(Label5);
    Label5->setMinimumWidth(360);
    Label5->hide();
    Command3 = named(new QPushButton(runCaption, this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    // Lets Enter start the run from the date boxes.
    Command3->setDefault(true);

    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    for (QLineEdit* box : {Text1, Text2}) {
        box->setText(today);
        box->setMaxLength(10);
    }

    m_grid = new QGridLayout(Frame1);
    m_grid->addWidget(Label1, 0, 0);
    m_grid->addWidget(Text1, 0, 1);
    m_grid->addWidget(Label2, 1, 0);
    m_grid->addWidget(Text2, 1, 1);
    m_grid->addWidget(Label6, 2, 0);
    m_grid->addWidget(Combo1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Frame1);
    layout->addWidget(Label5);
    layout->addLayout(common::buttonRow({Command3, Command2}));
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    // run() is pure virtual here, but it is called only on a click, after the subclass is fully
    // constructed, so the call reaches the override.
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
}

// The first text shows the label and repaints the whole window, since the layout has to make room
// for it. Later texts are always set but painted at once only when more than 100 ms have passed
// since the last forced paint: after a paint at 0 ms, texts at 40 and 90 ms are only set, and one
// at 150 ms is painted and restarts the clock.
void StatusLabel::show(const QString& text)
{
    m_label->setText(text);
    if (!m_label->isVisible()) {
        m_label->show();
        m_label->window()->repaint();
        m_drawn.restart();
        return;
    }
    // The timer is not yet valid when the label was made visible by other code before the first
    // text; that text is painted straight away.
    if (!m_drawn.isValid() || m_drawn.elapsed() > 100) {
        m_label->repaint();
        m_drawn.restart();
    }
}

// Reached only through the Shown guard. Starting the clock here means a text arriving 30 ms after
// opening is set without a forced paint, while one at 130 ms is painted.
void StatusFrame::open()
{
    m_frame->show();
    m_line->clear();
    m_frame->window()->repaint();
    m_drawn.restart();
}

// Called by the guard's destructor, so the frame also goes away when a run leaves by an exception.
void StatusFrame::close()
{
    m_line->clear();
    m_frame->hide();
}

void StatusFrame::show(const QString& text)
{
    m_line->setText(text);
    if (!m_drawn.isValid() || m_drawn.elapsed() > 100) {
        m_line->repaint();
        m_drawn.restart();
    }
}

void wireRetailWindow(QDialog& window, Session& session, QLabel* outputPath, QLineEdit* start, QLineEdit* end,
                      QPushButton* ok, QPushButton* exit, const std::function<void()>& run)
{
    const QString folder = session.settings.specialReportPath;
    if (!folder.isEmpty()) {
        outputPath->setText(QStringLiteral("OUTPUT PATH: ") + folder);
        outputPath->show();
    }
    Interaction& ui = session.interaction();
    // The flag tells retailDateBoxLeft which box was left: true for the start, false for the end.
    QObject::connect(start, &QLineEdit::editingFinished, &window,
                     [&ui, start] { retailDateBoxLeft(ui, start->text(), true); });
    QObject::connect(end, &QLineEdit::editingFinished, &window,
                     [&ui, end] { retailDateBoxLeft(ui, end->text(), false); });
    // The callable is copied into the connection, so the caller's may be a temporary. The
    // Interaction is held by reference and must outlive the window.
    QObject::connect(ok, &QPushButton::clicked, &window, [&ui, run] { trapErrors(ui, run); });
    QObject::connect(exit, &QPushButton::clicked, &window, &QDialog::accept);
}

void listNotes(Session& session, const RunNotes& notes)
{
    if (!notes.empty()) common::displayWarnings::showModal(session, notes.lines().join(kPactCrLf));
}

// Returns whatever checkPeriod found, empty when there is no usable period, so callers must test
// it before running.
std::optional<Period> takePeriod(Interaction& ui, QLineEdit* start, QLineEdit* end)
{
    const PeriodCheck check = checkPeriod(ui, start->text(), end->text());
    if (check.badBox == 1) start->setFocus();
    if (check.badBox == 2) end->setFocus();
    return check.period;
}

} // namespace kx::filings::pact
