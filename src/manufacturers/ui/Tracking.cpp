/*
 * Builds the dialog for one manufacturer program, fixed when it opens, and starts its runs. OK and
 * the two older-layout entries all meet in runFile, which collects the controls into a request,
 * passes it to runTracking and shows status text and the summary through callbacks. A second
 * panel, hidden at first, lists files of the data folder and opens the chosen one in an outside
 * program. The week boxes and the status line work on widgets the constructor makes, so they are
 * set up after them.
 */
#include "manufacturers/ui/Tracking.h"

#include "common/ui/dialog_support.h"
#include "common/ui/pmLast.h"
#include "manufacturers/ui/window_parts.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::manufacturers
{

Tracking::Tracking(Session& session, const QString& programText, QWidget* parent, TrackingHooks hooks)
    : QDialog(parent), m_session(session), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Tracking"));
    setWindowTitle(QStringLiteral("Manufacturer Diskette Programs"));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
    mnuOverwrite =
        tickEntry(mnuOptions, QStringLiteral("Overwrite Previously Submitted Inventory"), "mnuOverwrite");
    mnuQuarter = tickEntry(mnuOptions, QStringLiteral("Include Last Quarter Ending Inventory"), "mnuQuarter");
    mnuViewFile = named(mnuOptions->addAction(QStringLiteral("View Files")), "mnuViewFile");
    mnuOlder = named(mnuOptions->addMenu(QStringLiteral("Older Snack-Food Layouts")), "mnuOlder");
    mnuOlderTwoFiles =
        named(mnuOlder->addAction(QStringLiteral("Customer and Sales Files (Older Layout)")), "mnuOlderTwoFiles");
    mnuOlderSingle = named(mnuOlder->addAction(QStringLiteral("Single File")), "mnuOlderSingle");
    {
        // An unknown text gives no program, which disables the submenu just as a program of the
        // other kind does: "PM Stars" disables it, "Kellogg" enables it.
        const auto program = trackingProgram(programText);
        mnuOlder->setEnabled(program && program->kind == TrackingKind::SnackFood);
    }

    Label2 = named(new QLabel(QStringLiteral("Generate Diskette For:"), this), "Label2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItem(programText);
    Combo1->setCurrentIndex(0);
    // Disabled with a single entry, the box only shows the program; runFile reads its text back,
    // so the entry must stay a text that trackingProgram knows.
    Combo1->setEnabled(false);
    Label3 = named(new QLabel(QStringLiteral("Week Starting Date:"), this), "Label3");
    Text2 = named(new QLineEdit(this), "Text2");
    Label1 = named(new QLabel(QStringLiteral("Week Ending Date:"), this), "Label1");
    Text3 = named(new QLineEdit(this), "Text3");
    Command4 = named(new QPushButton(QStringLiteral("Change &Start Date"), this), "Command4");
    Command3 = named(new QPushButton(QStringLiteral("Change &Ending Date"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    // Enter presses OK unless another button has taken the default. Qt lets a focused push button
    // in a dialog do that, which is why the file panel's buttons turn autoDefault off.
    Command1->setDefault(true);
    Check1 = named(new QCheckBox(QStringLiteral("Include Quarter Ending Inventory"), this), "Check1");
    // Stays hidden, yet it carries the quarter choice: the menu entry ticks it and runFile reads
    // it.
    Check1->hide();
    Label5 = indicatorLabel(QStringLiteral("Include Last End-of-Quarter Inventory"), this, "Label5");
    Label6 = indicatorLabel(QStringLiteral("Overwrite Previously Submitted Inventory"), this, "Label6");
    Label8 = indicatorLabel(QString(), this, "Label8");
    for (QLabel* l : {Label5, Label6, Label8})
        l->hide();

    Frame1 = named(new QGroupBox(QStringLiteral("Status Window"), this), "Frame1");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(380);
    (new QVBoxLayout(Frame1))->addWidget(Text1);
    Frame1->hide();

    // The file panel.
    Frame2 = named(new QGroupBox(this), "Frame2");
    Frame3 = named(new QGroupBox(QStringLiteral("Manufacturer Files"), Frame2), "Frame3");
    Label7 = named(new QLabel(QStringLiteral("File Ext:"), Frame3), "Label7");
    Text4 = named(new QLineEdit(QStringLiteral("PM"), Frame3), "Text4");
    Text4->setMaxLength(4);
    Text4->setMaximumWidth(60);
    Command7 = named(new QPushButton(QStringLiteral("Refresh"), Frame3), "Command7");
    Command7->setAutoDefault(false);
    File1 = named(new QListWidget(Frame3), "File1");
    auto* f3 = new QVBoxLayout(Frame3);
    auto* extRow = new QHBoxLayout;
    extRow->addWidget(Label7);
    extRow->addWidget(Text4);
    extRow->addWidget(Command7);
    extRow->addStretch();
    f3->addLayout(extRow);
    f3->addWidget(File1);
    Frame4 = named(new QGroupBox(QStringLiteral("Inventory Files"), Frame2), "Frame4");
    File2 = named(new QListWidget(Frame4), "File2");
    (new QVBoxLayout(Frame4))->addWidget(File2);
    Command5 = named(new QPushButton(QStringLiteral("Open File"), Frame2), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("Cancel"), Frame2), "Command6");
    Command5->setAutoDefault(false);
    Command6->setAutoDefault(false);
    auto* f2 = new QVBoxLayout(Frame2);
    auto* lists = new QHBoxLayout;
    lists->addWidget(Frame3);
    lists->addWidget(Frame4);
    f2->addLayout(lists);
    f2->addLayout(common::buttonRow({Command5, Command6}));
    Frame2->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Command4, 1, 2);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(Command3, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(grid);
    // The element type is written out because the list mixes check box, label and group box
    // pointers, from which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Label5, Label6, Label8, Frame1})
        layout->addWidget(w);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    layout->addWidget(Frame2);

    // Loading.
    const Settings& s = session.settings;
    showOutputPath(Label8, s.manufacturerFilePath);
    m_week = new WeekBoxes(session.interaction(), Text3, Command3, Text2, Command4, this);
    m_status.emplace(Frame1, Text1);

    connect(mnuOverwrite, &QAction::toggled, Label6, &QLabel::setVisible);
    connect(mnuQuarter, &QAction::toggled, this, [this](bool on) {
        Check1->setChecked(on);
        Label5->setVisible(on);
    });
    connect(mnuViewFile, &QAction::triggered, this, [this] { viewFiles(); });
    connect(Command7, &QPushButton::clicked, this, [this] { refreshFiles(); });
    // Qt does not support exceptions thrown out of a slot, so opening a file and running a program
    // go through trapErrors.
    connect(Command5, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { openFile(); }); });
    connect(Command6, &QPushButton::clicked, Frame2, &QWidget::hide);
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { runFile(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    // The older entries differ from OK only in the layout handed to runFile, so the week and the
    // ticks on the window count here too.
    connect(mnuOlderTwoFiles, &QAction::triggered, this, [this] {
        trapErrors(m_session.interaction(), [this] { runFile(SnackFoodLayout::TwoFileOldest); });
    });
    connect(mnuOlderSingle, &QAction::triggered, this, [this] {
        trapErrors(m_session.interaction(), [this] { runFile(SnackFoodLayout::SingleFileTyped); });
    });
}

// Runs to the end before returning and keeps the outcome in m_last. A week that take() refuses, or
// a program text that is not known, ends it before the status window opens.
void Tracking::runFile(SnackFoodLayout layout)
{
    // The ending date is looked at first, then the starting date; the run takes the week as typed.
    if (!m_week->take()) return;

    TrackingRequest request;
    request.programText = Combo1->currentText().trimmed();
    request.startDate = m_week->start;
    request.endDate = m_week->end;
    request.quarter = Check1->isChecked();
    request.overwrite = mnuOverwrite->isChecked();
    request.creationDate = creationDate;
    request.snackFoodLayout = layout;
    if (!trackingProgram(request.programText)) return;

    // This object must outlive the run: the status display is tied to its scope, and keep() is
    // what leaves the last text standing.
    auto shown = m_status->open();
    // The summary dialog is modal and opens inside runTracking, so an extraction program still
    // holds the work tables while the user reads it; showing it after the return would give them
    // up early.
    m_last = runTracking(
        m_session, request, m_hooks, [this](const QString& text) { m_status->show(text); },
        [this](const TrackingOutcome& outcome) {
            common::pmLast::showModal(m_session, outcome.summary, outcome.files);
        });
    // A run that failed on an item leaves its last step in view.
    if (m_last.end == TrackingEnd::ItemFailed) shown.keep();
}

void Tracking::viewFiles()
{
    const QString& data = m_session.settings.dataFolder;
    File1->clear();
    File1->addItems(filesOfPattern(data, QStringLiteral("*.PM"), data));
    File2->clear();
    // Each "?" stands for exactly one character, so INV12345678.TXT is listed and INV123.TXT is
    // not.
    File2->addItems(filesOfPattern(data, QStringLiteral("INV????????.TXT"), data));
    Frame2->show();
    Command1->setEnabled(false);
}

// Only the manufacturer list is read again. The typed text becomes the extension, so "TXT" gives
// the pattern "*.TXT", and a wildcard typed there works as well.
void Tracking::refreshFiles()
{
    const QString& data = m_session.settings.dataFolder;
    File1->clear();
    File1->addItems(filesOfPattern(data, QStringLiteral("*.") + Text4->text(), data));
}

void Tracking::openFile()
{
    // A list's current item may be unselected, or missing as after clear(), so both are tested
    // before its text counts as the choice.
    const auto chosen = [](QListWidget* list) {
        const QListWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    };
    // The manufacturer list wins when both lists have a selection. The names come from listings of
    // the data folder, so that folder is put in front when the file is opened.
    QString name = chosen(File1);
    if (name.isEmpty()) name = chosen(File2);
    if (name.isEmpty()) {
        m_session.interaction().message(QStringLiteral("Please select a file"),
                                        QStringLiteral("File Selection"), Buttons::Ok);
        return;
    }
    // The desktop's own viewer takes the place of the editor the file was once opened in.
    startProgram(viewer, {files::withSlash(m_session.settings.dataFolder) + name});
}

} // namespace kx::manufacturers
