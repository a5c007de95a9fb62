/*
 * Builds the INFOMETRICS window and shows the finished file's record counts in a frame of its own
 * instead of a separate summary window. OK leads to runFile, which takes the week, lets the run
 * report through the status line and showCount, and fills the summary only when a file was
 * written. The tobacco entries take a shorter path through runTobacco, which needs just the ending
 * date and ends in the pmLast window. Both paths share m_week and m_status, which the constructor
 * sets up once their widgets exist.
 */
#include "manufacturers/ui/Tracking_Razezezu_INFOMETRICS.h"

#include "common/ui/dialog_support.h"
#include "common/ui/pmLast.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::manufacturers
{

// Frame4 holds the date, option, status and summary groups. The status and summary groups start
// hidden and come up only in the course of a run.
Tracking_Razezezu_INFOMETRICS::Tracking_Razezezu_INFOMETRICS(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Tracking_Razezezu_INFOMETRICS"));
    setWindowTitle(QStringLiteral("Manufacturer Report - INFOMETRICS"));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("&Options")), QStringLiteral("mnuOptions"));
    mnuOverWrite = tickEntry(mnuOptions, QStringLiteral("Resubmit"), "mnuOverWrite");
    mnuTestData = tickEntry(mnuOptions, QStringLiteral("Test Data Only"), "mnuTestData");
    mnuOptions->addSeparator();
    mnuTobacco = named(mnuOptions->addMenu(QStringLiteral("Tobacco Extraction (no file)")),
                       QStringLiteral("mnuTobacco"));
    // Each entry captures its code by value, because the loop's string is gone when the entry is
    // chosen. "PM", for instance, gives an action named mnuTobaccoPM that calls runTobacco("PM").
    for (const char* code : {"AC", "PM", "PI", "US"}) {
        const QString c = QString::fromLatin1(code);
        QAction* a = named(mnuTobacco->addAction(c), QStringLiteral("mnuTobacco") + c);
        connect(a, &QAction::triggered, this,
                [this, c] { trapErrors(m_session.interaction(), [this, c] { runTobacco(c); }); });
    }

    Frame4 = named(new QGroupBox(this), QStringLiteral("Frame4"));
    Frame2 = named(new QGroupBox(Frame4), QStringLiteral("Frame2"));
    Label3 = named(new QLabel(QStringLiteral("Week Starting Date:"), Frame2), QStringLiteral("Label3"));
    Text2 = named(new QLineEdit(Frame2), QStringLiteral("Text2"));
    Command4 =
        named(new QPushButton(QStringLiteral("Change &Starting Date"), Frame2), QStringLiteral("Command4"));
    Label1 = named(new QLabel(QStringLiteral("Week Ending Date:"), Frame2), QStringLiteral("Label1"));
    Text3 = named(new QLineEdit(Frame2), QStringLiteral("Text3"));
    Command3 =
        named(new QPushButton(QStringLiteral("Change &Ending Date"), Frame2), QStringLiteral("Command3"));
    auto* dates = new QGridLayout(Frame2);
    dates->addWidget(Label3, 0, 0);
    dates->addWidget(Text2, 0, 1);
    dates->addWidget(Command4, 0, 2);
    dates->addWidget(Label1, 1, 0);
    dates->addWidget(Text3, 1, 1);
    dates->addWidget(Command3, 1, 2);

    Frame3 = named(new QGroupBox(Frame4), QStringLiteral("Frame3"));
    Label8 = indicatorLabel(QString(), Frame3, "Label8");
    Label4 = indicatorLabel(QStringLiteral("Resubmit Previous Period"), Frame3, "Label4");
    Label6 = indicatorLabel(QStringLiteral("TEST DATA ONLY"), Frame3, "Label6");
    Label5 = indicatorLabel(QStringLiteral("Include Last End-of-Quarter Inventory"), Frame3, "Label5");
    auto* options = new QVBoxLayout(Frame3);
    for (QLabel* l : {Label8, Label4, Label6, Label5}) {
        l->hide();
        options->addWidget(l);
    }
    // Hidden labels take no room in a layout, so without a minimum the frame would shrink and grow
    // with every tick. Four times the label height reserves a line for each label: a hint of 16
    // pixels reserves 64.
    Frame3->setMinimumHeight(Label4->sizeHint().height() * 4);

    Frame1 = named(new QGroupBox(QStringLiteral("Status Window"), Frame4), QStringLiteral("Frame1"));
    Text1 = named(new QLineEdit(Frame1), QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(420);
    Label2 = named(new QLabel(QStringLiteral("0"), Frame1), QStringLiteral("Label2"));
    Label2->hide();
    auto* statusRow = new QHBoxLayout(Frame1);
    // The stretch gives spare width to the status text, and the counter takes only what its digits
    // need.
    statusRow->addWidget(Text1, 1);
    statusRow->addWidget(Label2);
    Frame1->hide();

    Frame5 = named(new QGroupBox(QStringLiteral("REPORT SUMMARY "), Frame4), QStringLiteral("Frame5"));
    Shape1 = named(new QFrame(Frame5), QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto* counts = new QVBoxLayout(Shape1);
    // The array's size sets the number of lines, and the labels are named Label22_0 to Label22_4.
    // runFile fills them by the same index.
    for (std::size_t i = 0; i < Label22.size(); ++i) {
        Label22[i] = named(new QLabel(Shape1), QStringLiteral("Label22_%1").arg(i));
        counts->addWidget(Label22[i]);
    }
    Label23 = indicatorLabel(QStringLiteral("TEST DATA ONLY"), Frame5, "Label23");
    auto* summary = new QVBoxLayout(Frame5);
    summary->addWidget(Shape1);
    summary->addWidget(Label23);
    Frame5->hide();

    auto* inner = new QVBoxLayout(Frame4);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Frame3, Frame1, Frame5})
        inner->addWidget(w);

    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), QStringLiteral("Command2"));
    // Exit is the default and the cancel button: Enter and Esc close the window.
    Command2->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Frame4);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    // Each call places its second widget directly after its first, so the calls must follow the
    // chain in order: Exit, OK, then the starting date's button and box, then the ending date's.
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, Command4);
    setTabOrder(Command4, Text2);
    setTabOrder(Text2, Command3);
    setTabOrder(Command3, Text3);
    // Focus starts on Exit. Push buttons in a dialog are auto-default, so once the user tabs to
    // OK, Enter presses OK instead.
    Command2->setFocus();

    showOutputPath(Label8, session.settings.infometricsPath);
    m_week = new WeekBoxes(session.interaction(), Text3, Command3, Text2, Command4, this);
    m_status.emplace(Frame1, Text1);

    connect(mnuOverWrite, &QAction::toggled, Label4, &QLabel::setVisible);
    connect(mnuTestData, &QAction::toggled, Label6, &QLabel::setVisible);
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { runFile(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Called by the run with its current count; an empty text hides the counter. The text is set on
// every call, but drawing is limited: calls at 0, 40, 90 and 130 ms draw at 0 and 130, since the
// first finds the timer unstarted and the last is more than 100 ms later.
void Tracking_Razezezu_INFOMETRICS::showCount(const QString& text)
{
    Label2->setText(text);
    Label2->setVisible(!text.isEmpty());
    // The counter runs faster than anyone reads it: drawn a few times a second.
    if (!m_counted.isValid() || m_counted.elapsed() > 100) {
        // repaint() draws immediately, whereas the update that setText schedules waits for the
        // event loop.
        Label2->repaint();
        m_counted.restart();
    }
}

void Tracking_Razezezu_INFOMETRICS::runFile()
{
    // The old summary goes before the week is asked for, so a run that is given up does not leave
    // the previous file's counts on view.
    Frame5->hide();
    Frame4->repaint();
    // The ending date is looked at first; the starting date is only checked: the run takes the seven days
    // that end on the ending date.
    if (!m_week->take()) return;
    InfometricsRequest request;
    request.endDate = m_week->end;
    request.resubmit = mnuOverWrite->isChecked();
    request.testData = mnuTestData->isChecked();

    // Must stay a named variable: it lasts to the end of the function, past the run and the
    // filling of the summary.
    const auto shown = m_status->open();
    m_last = runInfometrics(
        m_session, request, [this](const QString& text) { m_status->show(text); },
        [this](const QString& text) { showCount(text); });
    // The run may finish with its last number still showing, so the counter is hidden whatever the
    // outcome.
    Label2->hide();
    // Any other ending leaves the summary hidden, though m_last already holds that outcome for
    // lastRun().
    if (m_last.end != InfometricsEnd::Written) return;
    const auto lines = infometricsSummary(m_last.file.counts);
    // The bound is the number of summary lines, not of labels, so infometricsSummary must not
    // return more lines than Label22 has places.
    for (std::size_t i = 0; i < lines.size(); ++i)
        Label22[i]->setText(lines[i]);
    // Uses the value the run was given, not the present state of the menu entry.
    Label23->setVisible(request.testData);
    Frame5->show();
    // The frame has just become visible and needs room, so the window is resized before the frame
    // is drawn.
    adjustSize();
    Frame5->repaint();
}

// Runs the extraction for one code. It leaves m_last alone, so lastRun() still describes the
// latest run started with OK.
void Tracking_Razezezu_INFOMETRICS::runTobacco(const QString& code)
{
    // Only the ending date is read, without take(), so the starting date plays no part. No date
    // ends the method before anything is changed.
    const auto end = m_week->dateIn(Text3);
    if (!end) return;
    // take() was not called, so the week's end is stored by hand to keep m_week in step with the
    // date being used.
    m_week->end = *end;
    const auto shown = m_status->open();
    runInfometricsTobacco(
        m_session, code, *end, [this](const QString& text) { m_status->show(text); },
        [this](const common::ManufacturerSummary& summary) {
            // The list of files is empty because the extraction writes none.
            common::pmLast::showModal(m_session, summary, {});
        });
}

} // namespace kx::manufacturers
