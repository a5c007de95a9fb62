/*
 * Builds the patch window around one m_master, which does the database work while the window
 * gathers choices and shows what comes back. Two paths lead in: GO packs the list row and the
 * check marks into a GoChoice, and the tools pass on just the DBFIX mark; both go through runTool,
 * which holds GO and Exit disabled until the work ends. On the way back, m_master calls the
 * callbacks set in the constructor, which fill the status list and the two progress labels. The
 * registration at the end lets go of the workstation's own database open before the window exists.
 */
#include "app/ui/PATCH_MASTER.h"

#include "admin/permission_list.h"
#include "app/workstation_init.h"
#include "data/patches/patches_940_1030.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace kx::app {

PATCH_MASTER::PATCH_MASTER(Session& session, QWidget* parent, const std::vector<data::Patch>* patches)
    : QDialog(parent), m_session(session),
      m_master(data::PatchMasterSetup{session.interaction(), session.settings.dataFolder, session.settings.mainDbPath,
                                      session.settings.distributorName, patches, {}, &catalogue()})
{
    setObjectName(QStringLiteral("PATCH_MASTER"));
    // The patches' permission list comes from the admin area through this function pointer, so it
    // must be set before the first GO can run.
    data::setPermissionListSource(&admin::permissionListTableRows);
    setWindowTitle(QStringLiteral("DATABASE MASTER PATCH "));

    menuBar = named(new QMenuBar(this), "menuBar");
    QMenu* options = menuBar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOpt"));
    mnuForce = named(options->addAction(QStringLiteral("Force Individual Update")), "mnuForce");
    mnuForce->setCheckable(true);
    mnuReset = named(options->addAction(QStringLiteral("Reset")), "mnuReset");
    mnuVerify = named(options->addAction(QStringLiteral("Verify Counters")), "mnuVerify");
    mnuDB = named(options->addAction(QStringLiteral("DBFIX: PATCH VEZED.MDB")), "mnuDB");
    mnuDB->setCheckable(true);
    QMenu* fixes = menuBar->addMenu(QStringLiteral("Special Fixes"));
    fixes->setObjectName(QStringLiteral("mnuFix"));
    mnuDGL = named(fixes->addAction(QStringLiteral("Delete / Reload GL Summary Records")), "mnuDGL");

    Frame2 = named(new QGroupBox(QStringLiteral("Selection: Start At Version "), this), "Frame2");
    List1 = named(new QListWidget(Frame2), "List1");
    // Rows are added in the order of patches(), so a row number is also a patch's position; go()
    // and the resume position both rely on that, and sorting this list would break them.
    for (const data::Patch& p : m_master.patches()) List1->addItem(p.name);
    Check1 = named(new QCheckBox(QStringLiteral("Auto Run"), Frame2), "Check1");
    Label2 = named(new QLabel(Frame2), "Label2");
    Label1 = named(new QLabel(QStringLiteral("FORCE UPDATE"), Frame2), "Label1");
    Label1->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    Label1->hide();
    Label3 = named(new QLabel(QStringLiteral("PATCH VEZED.MDB"), Frame2), "Label3");
    Label3->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    Label3->hide();
    auto* left = new QVBoxLayout(Frame2);
    left->addWidget(List1, 1);
    left->addWidget(Check1);
    left->addWidget(Label1);
    left->addWidget(Label3);
    left->addWidget(Label2);

    Frame1 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame1");
    List2 = named(new QListWidget(Frame1), "List2");
    List2->setMinimumWidth(460);
    // Hidden until a step reports detail through onDetail.
    Label4 = named(new QLabel(Frame1), "Label4");
    Label4->hide();
    Command3 = named(new QPushButton(QStringLiteral("Verify / Set Counters"), Frame1), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Verify Duplicate Users"), Frame1), "Command4");
    auto* status = new QVBoxLayout(Frame1);
    status->addWidget(List2, 1);
    status->addWidget(Label4);
    auto* tools = new QHBoxLayout;
    tools->addWidget(Command3);
    tools->addWidget(Command4);
    tools->addStretch();
    status->addLayout(tools);

    Command1 = named(new QPushButton(QStringLiteral("GO"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame2);
    frames->addWidget(Frame1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* outer = new QVBoxLayout(this);
    // A plain QDialog has no menu bar area of its own, so the layout has to place the bar above
    // the frames.
    outer->setMenuBar(menuBar);
    outer->addLayout(frames, 1);
    outer->addLayout(buttons);
    resize(760, 460);

    // A run a crash stopped halfway is taken up where it stopped.
    const int resume = m_master.resumePosition();
    // A negative position means there is nothing to resume, and the first patch is selected. With
    // a resume position of 7 the eighth row is selected.
    List1->setCurrentRow(resume >= 0 ? resume : 0);

    // These callbacks capture this and are kept by m_master, a member of the window, so they don't
    // outlive the dialog object.
    m_master.onStatus = [this](const QString& line) {
        List2->addItem(line);
        List2->scrollToBottom();
    };
    m_master.onStatusCleared = [this] { List2->clear(); };
    m_master.onProgress = [this](const QString& text) {
        // A text ending in " ..." hides the detail line, so the last detail of an earlier step
        // doesn't stay beside the new text.
        if (text.endsWith(QLatin1String(" ..."))) Label4->hide();
        Label2->setText(text);
        // The work runs inside a click handler; repaint draws at once instead of waiting for
        // control to return to the event loop.
        Label2->repaint();
    };
    // The timer is held by pointer because the lambda's captures are const when it is called, and
    // so that copies of the callback share one timer.
    m_master.onDetail = [this, drawn = std::make_shared<QElapsedTimer>()](const QString& text) {
        Label4->setText(text);
        Label4->show();
        // A step that goes item by item: drawn a few times a second.
        if (!drawn->isValid() || drawn->elapsed() > 100) {
            // The text is set every time, but the forced drawing is limited. With details at 0,
            // 40, 90 and 130 ms after the first, those at 0 and 130 are drawn here; the first
            // passes because the timer is not yet valid.
            Label4->repaint();
            drawn->restart();
        }
    };

    connect(Command1, &QPushButton::clicked, this, &PATCH_MASTER::go);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuForce, &QAction::toggled, Label1, &QWidget::setVisible);
    // Gives GO and Exit back by hand, without touching the selection or the check marks.
    connect(mnuReset, &QAction::triggered, this, [this] { enableButtons(true); });
    // Uses triggered, which fires when the user picks the entry but not on setChecked; code that
    // sets the mark itself must call switchDbfix() too.
    connect(mnuDB, &QAction::triggered, this, &PATCH_MASTER::switchDbfix);
    // One handler serves both the button and the menu entry. The DBFIX mark is read when the tool
    // runs, not when it is connected.
    const auto counters = [this] { runTool([this] { m_master.verifyCounters(mnuDB->isChecked()); }); };
    connect(Command3, &QPushButton::clicked, this, counters);
    connect(mnuVerify, &QAction::triggered, this, counters);
    connect(Command4, &QPushButton::clicked, this,
            [this] { runTool([this] { m_master.verifyDuplicateUsers(mnuDB->isChecked()); }); });
    connect(mnuDGL, &QAction::triggered, this,
            [this] { runTool([this] { m_master.reloadGlSummary(mnuDB->isChecked()); }); });
}

PATCH_MASTER::~PATCH_MASTER() = default;

void PATCH_MASTER::enableButtons(bool on)
{
    Command1->setEnabled(on);
    Command2->setEnabled(on);
}

void PATCH_MASTER::go()
{
    data::GoChoice choice;
    // The row is -1 when the list has no current row, and it is passed on as it is.
    choice.selected = List1->currentRow();
    choice.autoRun = Check1->isChecked();
    choice.dbfix = mnuDB->isChecked();
    choice.force = mnuForce->isChecked();
    Label2->show();
    // Capturing the local choice by reference works because runTool calls the tool before it
    // returns.
    runTool([&] { m_master.go(choice); });
}

void PATCH_MASTER::runTool(const std::function<void()>& tool)
{
    enableButtons(false);
    // A failure the run did not trap is told; the buttons come back however it ends.
    trapErrors(m_session.interaction(), tool);
    enableButtons(true);
}

void PATCH_MASTER::switchDbfix()
{
    // The mark has already changed when this slot runs, so this is the new state.
    const bool on = mnuDB->isChecked();
    Label3->setVisible(on);
    Frame2->setTitle(on ? QStringLiteral("Selection: END AT VERSION (DBFIX)") : QStringLiteral("Selection: Start At Version"));
    Check1->setChecked(on);
    // DBFIX selects the last patch as the end version, normal mode the first as the start: with 12
    // patches, row 11 or row 0. Any earlier selection, a resume position included, is replaced.
    List1->setCurrentRow(on ? List1->count() - 1 : 0);
}

void registerPatchMaster(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("PATCH_MASTER"), [](QWidget* parent, Session& session) {
        // The window takes the database for its sole use; this workstation's own open would stand in
        // its way.
        Session::MainDbRelease release(session);
        // Declared after release and so destroyed before it: the window and its m_master are gone
        // by the time the release ends.
        PATCH_MASTER window(session, parent);
        session.interaction().exec(window);
        return common::AfterWindow::Nothing;
    });
}

} // namespace kx::app
