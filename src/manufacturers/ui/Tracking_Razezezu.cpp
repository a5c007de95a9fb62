/*
 * Builds the weekly report window and carries a press of OK through to the run that fits the
 * program. The constructor creates the widgets first, lays the week boxes and the status line over
 * them, and connects the menu ticks last. runFile gathers ticks, vendor and week into one request,
 * looks the program up, and then stops, writes a single snack-food file, hands the request to a
 * registered dialog, or runs the RAZEZEZU file itself. The accepted request stays in m_request and
 * seeds the next one.
 */
#include "manufacturers/ui/Tracking_Razezezu.h"

#include "manufacturers/manufacturer_run.h"

#include "common/ui/dialog_support.h"
#include "common/ui/pmLast.h"
#include "common/ui/window_registry.h"
#include "manufacturers/ui/window_parts.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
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

namespace
{
// Shared by the menu entry and Label4. The label's text is replaced while the inventory-only entry
// is ticked and is put back from this constant, so the two wordings cannot drift apart.
const QString kOverwrite = QStringLiteral("Overwrite Previously Submitted Inventory");
}

// The program text sets both the combined flag and the caption, and it stays fixed for the life of
// the window. The session and the registry are kept by reference and pointer, so both must outlive
// the window; the registry may be null.
Tracking_Razezezu::Tracking_Razezezu(Session& session, const common::WindowRegistry* registry,
                                     QWidget* parent, const QString& programText)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("Tracking_Razezezu"));
    COMBINED_FILE = isCombinedFile(programText);
    setWindowTitle(razezezuCaption(programText));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), QStringLiteral("mnuOptions"));
    mnuOverWrite = tickEntry(mnuOptions, kOverwrite, "mnuOverWrite");
    mnuQuarter = tickEntry(mnuOptions, QStringLiteral("Include Last End-of-Quarter Inventory"), "mnuQuarter");
    mnuTestData = tickEntry(mnuOptions, QStringLiteral("Test Data Only"), "mnuTestData");
    mnuTob = tickEntry(mnuOptions, QStringLiteral("TOB Format Test"), "mnuTob");
    // The callback runs when an entry is chosen, not here, so it may use m_week and m_status
    // although they are filled further down. Both must exist before the user can reach the menu.
    mnuOlder = olderSnackFoodMenu(mnuOptions, false, [this](const SnackFoodRequest& request) {
        trapErrors(m_session.interaction(),
                   [&] { runWindowSnackFood(m_session, *m_week, *m_status, request); });
    });
    // Disabled entries cannot be ticked by the user; the handlers connected to them below react
    // only when code sets the tick.
    mnuQuarter->setEnabled(false);
    mnuTob->setEnabled(false);
    mnuSpecial = named(bar->addMenu(QStringLiteral("Special")), QStringLiteral("mnuSpecial"));
    mnuIonly = tickEntry(mnuSpecial, QStringLiteral("Create 'Inventory Only' File"), "mnuIonly");

    Label2 = named(new QLabel(QStringLiteral("Generate Diskette For:"), this), QStringLiteral("Label2"));
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo1->addItem(programText);
    Combo1->setCurrentIndex(0);
    // The box only displays the program, but it is also the source of the text: runFile reads the
    // program back from it.
    Combo1->setEnabled(false);
    Label1 = named(new QLabel(QStringLiteral("Week Ending Date:"), this), QStringLiteral("Label1"));
    Text3 = named(new QLineEdit(this), QStringLiteral("Text3"));
    Command3 =
        named(new QPushButton(QStringLiteral("Change &Ending Date"), this), QStringLiteral("Command3"));
    Label3 = named(new QLabel(QStringLiteral("Week Starting Date:"), this), QStringLiteral("Label3"));
    Text2 = named(new QLineEdit(this), QStringLiteral("Text2"));
    Command4 =
        named(new QPushButton(QStringLiteral("Change &Starting Date"), this), QStringLiteral("Command4"));
    Label9 = named(new QLabel(QStringLiteral("Select Vendor:"), this), QStringLiteral("Label9"));
    Combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    Label8 = indicatorLabel(QString(), this, "Label8");
    Label4 = indicatorLabel(kOverwrite, this, "Label4");
    Label5 = indicatorLabel(QStringLiteral("Include Last End-of-Quarter Inventory"), this, "Label5");
    Label6 = indicatorLabel(QStringLiteral("TEST DATA ONLY"), this, "Label6");
    Label7 = indicatorLabel(QStringLiteral("TOB"), this, "Label7");
    Check1 = named(new QCheckBox(QStringLiteral("Include Quarter Ending Inventory"), this),
                   QStringLiteral("Check1"));
    Check2 = named(new QCheckBox(QStringLiteral("Test Data Only"), this), QStringLiteral("Check2"));
    // Children of a dialog appear together with it unless they were hidden explicitly, so each of
    // these needs its own hide() before the window is first shown.
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, Combo2, Label8, Label4, Label5, Label6, Label7,
                                                      Check1, Check2})
        w->hide();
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
    grid->addWidget(Label9, 3, 0);
    grid->addWidget(Combo2, 3, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(grid);
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label4, Label5, Label6, Label7, Check1, Check2})
        layout->addWidget(w);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    // Loading.
    const Settings& s = session.settings;
    showOutputPath(Label8, s.manufacturerFilePath);
    // Takes the edits and buttons as arguments, so it has to come after they are created.
    m_week = new WeekBoxes(session.interaction(), Text3, Command3, Text2, Command4, this);
    // Held as an optional because the frame and the edit do not exist until the constructor body
    // has made them. The other methods dereference it without a check and rely on this line.
    m_status.emplace(Frame1, Text1);
    // The vendor number travels as the item's data, and runFile reads it from there rather than
    // parsing the text.
    for (const VendorEntry& v : razezezuVendors(session.mainDb()))
        Combo2->addItem(v.text, static_cast<qlonglong>(v.number));
    // The first entry counts as "no vendor" in runFile. With an empty list the index stays at -1,
    // which is treated the same way.
    Combo2->setCurrentIndex(0);

    connect(mnuOverWrite, &QAction::toggled, Label4, &QLabel::setVisible);
    // The tick is copied one way: the menu entry drives Check1, and changing Check1 would not tick
    // the entry.
    connect(mnuQuarter, &QAction::toggled, this, [this](bool on) {
        Check1->setChecked(on);
        Label5->setVisible(on);
    });
    connect(mnuTestData, &QAction::toggled, Label6, &QLabel::setVisible);
    connect(mnuTob, &QAction::toggled, Label7, &QLabel::setVisible);
    // The vendor list belongs to the inventory-only file, so it appears and disappears with this
    // tick, and Label4 names the mode in force.
    connect(mnuIonly, &QAction::toggled, this, [this](bool on) {
        Label4->setText(on ? QStringLiteral("Create 'INVENTORY ONLY' File") : kOverwrite);
        for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label9, Combo2})
            w->setVisible(on);
    });
    // Qt does not support exceptions that leave a slot, so runFile must be called through
    // trapErrors.
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { runFile(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Works on a local copy of the request. Until the week is accepted and the program is known, any
// return leaves m_request, and so lastRequest(), as it was.
void Tracking_Razezezu::runFile()
{
    RazezezuRunRequest request = m_request; // a program that sets no header keeps the last one
    // The unticked value is one blank, not an empty string.
    request.header.test = mnuTestData->isChecked() ? QStringLiteral("T") : QStringLiteral(" ");
    request.inventoryOnly = mnuIonly->isChecked();
    // A vendor number is passed only for an inventory-only file with an entry beyond the first.
    // For example, index 3 with data 4712 gives 4712, while index 0, or index 3 without the
    // inventory-only tick, gives 0. The vendor text below is passed in each of these cases.
    request.vendor =
        request.inventoryOnly && Combo2->currentIndex() > 0 ? Combo2->currentData().toLongLong() : 0;
    request.vendorText = Combo2->currentText();
    if (!m_week->take()) return;
    request.endDate = m_week->end;
    request.programText = Combo1->currentText().trimmed();
    request.combined = COMBINED_FILE;
    request.overwrite = mnuOverWrite->isChecked();

    const RazezezuProgram program = razezezuProgram(request.programText);
    if (program.action == RazezezuProgram::Action::Nothing) return;
    request.code = program.code;
    // Only this action brings a header of its own. It replaces the whole header, including the
    // test mark set above, so the mark is saved and put back: with the test entry ticked, "T"
    // survives whatever program.header holds.
    if (program.action == RazezezuProgram::Action::File) {
        const QString test = request.header.test;
        request.header = program.header;
        request.header.test = test;
    }
    // Stored before any run starts, so lastRequest() shows what was attempted even if the run then
    // fails.
    m_request = request;
    if (program.action == RazezezuProgram::Action::SnackFood) {
        // The window's single snack-food file; the messages name the program by its first eight characters.
        SnackFoodRequest snack;
        snack.layout = SnackFoodLayout::SingleFile;
        snack.code = program.code;
        snack.programText = shortProgram(request.programText);
        snack.creationDate = QDate::currentDate();
        // An empty result keeps the snack-food outcome of the earlier run. The week is not part of
        // the snack request; it reaches the run through m_week.
        if (const auto run = runWindowSnackFood(m_session, *m_week, *m_status, snack)) m_lastSnackFood = *run;
        return;
    }
    if (program.action == RazezezuProgram::Action::Smokeless) {
        // The U.S. Tobacco file is the window's registered under this name.
        common::WindowRegistry::Dialog<RazezezuRunRequest, RazezezuOutcome> dialog;
        // With a null registry the dialog stays empty, and the user gets the message below instead
        // of a call through an empty function.
        if (m_registry)
            dialog = m_registry->dialog<RazezezuRunRequest, RazezezuOutcome>(QStringLiteral("Tracking_Razezezu US"));
        if (!dialog) {
            m_session.interaction().message(QStringLiteral("The file of this program is not available."),
                                            windowTitle(), Buttons::Ok, Icon::Information);
            return;
        }
        if (auto outcome = dialog(this, m_session, request)) m_last = *outcome;
        return;
    }

    // The named value lives until the function returns, so it spans both the run and the summary.
    // As a bare call, its result would be destroyed at once.
    const auto shown = m_status->open();
    // m_last is assigned when the run returns. While the summary callback is showing its window,
    // lastRun() still gives the previous outcome, and it keeps that outcome if the run throws.
    m_last = runRazezezu(
        m_session, request, [this](const QString& text) { m_status->show(text); },
        [this](const RazezezuOutcome& outcome) {
            common::pmLast::showModal(m_session, outcome.summary, outcome.files);
        });
}

} // namespace kx::manufacturers
