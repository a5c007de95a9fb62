/*
 * Builds the window for the combined TOB file and starts its run. The constructor reads the
 * settings once, to enable the quarter entry and to prepare m_state; runFile then turns the ticks
 * and the week into a new request and passes it to runTob along with that state. Progress goes to
 * the status line, and the finished outcome goes to the pmLast window. The older snack-food
 * entries share the same week boxes and status line but bypass runFile.
 */
#include "manufacturers/ui/Tracking_Razezezu_TOB.h"

#include "common/ui/dialog_support.h"
#include "common/ui/pmLast.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::manufacturers
{

// The program text only fills Combo1; the caption is the same whatever text is passed.
Tracking_Razezezu_TOB::Tracking_Razezezu_TOB(Session& session, QWidget* parent, const QString& programText)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Tracking_Razezezu_TOB"));
    setWindowTitle(QStringLiteral("Manufacturer Report - RAZEZEZU Format (TOB)"));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("&Options")), QStringLiteral("mnuOptions"));
    mnuOverWrite =
        tickEntry(mnuOptions, QStringLiteral("Overwrite Previously Submitted Inventory"), "mnuOverWrite");
    mnuQuarter = tickEntry(mnuOptions, QStringLiteral("Include Last End-of-Quarter Inventory"), "mnuQuarter");
    mnuTestData = tickEntry(mnuOptions, QStringLiteral("Test Data Only"), "mnuTestData");
    mnuXTax = tickEntry(mnuOptions, QStringLiteral("Exclude Tax Jurisdiction"), "mnuXTax");
    // Runs only when an entry is chosen, by which time m_week and m_status, created later in this
    // constructor, are in place.
    mnuOlder = olderSnackFoodMenu(mnuOptions, true, [this](const SnackFoodRequest& request) {
        trapErrors(m_session.interaction(),
                   [&] { runWindowSnackFood(m_session, *m_week, *m_status, request); });
    });

    Label1 = named(new QLabel(QStringLiteral("Week Ending Date:"), this), QStringLiteral("Label1"));
    Text3 = named(new QLineEdit(this), QStringLiteral("Text3"));
    Command3 =
        named(new QPushButton(QStringLiteral("Change &Ending Date"), this), QStringLiteral("Command3"));
    Label3 = named(new QLabel(QStringLiteral("Week Starting Date:"), this), QStringLiteral("Label3"));
    Text2 = named(new QLineEdit(this), QStringLiteral("Text2"));
    Command4 =
        named(new QPushButton(QStringLiteral("Change &Starting Date"), this), QStringLiteral("Command4"));
    Label2 = named(new QLabel(QStringLiteral("Generate Diskette For:"), this), QStringLiteral("Label2"));
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo1->addItem(programText);
    Combo1->setCurrentIndex(0);
    // Disabled so the program cannot be changed, yet still read by runFile for the request.
    Combo1->setEnabled(false);
    Label7 = indicatorLabel(QStringLiteral("TOB"), this, "Label7");
    Label4 = indicatorLabel(QStringLiteral("Overwrite Previously Submitted Inventory"), this, "Label4");
    Label5 = indicatorLabel(QStringLiteral("Include Last End-of-Quarter Inventory"), this, "Label5");
    Label6 = indicatorLabel(QStringLiteral("TEST DATA ONLY"), this, "Label6");
    Label8 = indicatorLabel(QString(), this, "Label8");
    // Label7 is not in the list, as no menu tick governs it.
    for (QLabel* l : {Label4, Label5, Label6, Label8})
        l->hide();
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), QStringLiteral("Command2"));
    Command1->setDefault(true);
    Frame1 = named(new QGroupBox(QStringLiteral("Status Window"), this), QStringLiteral("Frame1"));
    Text1 = named(new QLineEdit(Frame1), QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(420);
    (new QVBoxLayout(Frame1))->addWidget(Text1);
    Frame1->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text3, 1, 1);
    grid->addWidget(Command3, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addWidget(Command4, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(grid);
    for (QLabel* l : {Label7, Label4, Label5, Label6, Label8})
        layout->addWidget(l);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    // Loading.
    const Settings& s = session.settings;
    showOutputPath(Label8, s.manufacturerFilePath);
    // With quarterly reporting switched off in the settings, the user cannot tick the entry, and
    // the request's quarter flag stays false.
    mnuQuarter->setEnabled(s.quarterlyReportingEnabled);
    m_week = new WeekBoxes(session.interaction(), Text3, Command3, Text2, Command4, this);
    // Needs Frame1 and Text1, so it cannot move above their creation; runFile dereferences it
    // unchecked.
    m_status.emplace(Frame1, Text1);
    // Worked out once, when the window is built. A later change of the setting takes effect only
    // in a newly opened window.
    m_state.sizeDescCategories = sizeDescCategories(s.tobFileProgram);

    // Three of the ticks have a label that repeats them in the window; the tax entry has none, so
    // its state shows only in the menu.
    connect(mnuOverWrite, &QAction::toggled, Label4, &QLabel::setVisible);
    connect(mnuQuarter, &QAction::toggled, Label5, &QLabel::setVisible);
    connect(mnuTestData, &QAction::toggled, Label6, &QLabel::setVisible);
    // The call passes through trapErrors because an exception must not escape into Qt's event
    // handling.
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { runFile(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Each press builds its request from scratch, so no option carries over from the run before; only
// m_state is shared between runs.
void Tracking_Razezezu_TOB::runFile()
{
    TobRequest request;
    request.testData = mnuTestData->isChecked();
    // The ending date is looked at first; the starting date is only checked: the run takes the seven days
    // that end on the ending date.
    if (!m_week->take()) return;
    // Valid only because take() succeeded; a refused week has already ended the method, with
    // m_last untouched.
    request.endDate = m_week->end;
    request.programText = Combo1->currentText().trimmed();
    request.quarter = mnuQuarter->isChecked();
    request.overwrite = mnuOverWrite->isChecked();
    request.excludeTax = mnuXTax->isChecked();

    // Keeps its hold on the status line until the method returns, so it also covers the time the
    // summary window is open.
    const auto shown = m_status->open();
    // The outcome is stored once runTob has returned. The summary callback must therefore use the
    // outcome it is handed, since m_last still holds the previous run's at that point.
    m_last = runTob(
        m_session, request, m_state, [this](const QString& text) { m_status->show(text); },
        [this](const TobOutcome& outcome) {
            common::pmLast::showModal(m_session, outcome.summary, outcome.files);
        });
}

} // namespace kx::manufacturers
