/*
 * Builds the database tool dialogs: compact and repair, which share FileToolWindow, the utilities
 * window with its file compaction and query editor, and the lock-clearing window. The widgets
 * collect paths, choices and text, and the click handlers pass them to the maintenance functions
 * that do the work. FileToolWindow::run() closes the window only when the tool asks for it, and
 * clearLocks closes only after success, while the utilities window stays open until its Exit
 * button or the window itself is closed.
 */
#include "maintenance/ui/db_tool_windows.h"

#include "common/ui/dialog_support.h"
#include "maintenance/db_tools.h"
#include "platform/files.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

// The tool value picks the object name, title and button text here and is kept for run().
// backupChoice does not decide whether a backup is made; it only decides whether the user may
// change the tick.
FileToolWindow::FileToolWindow(Session& session, FileTool tool, bool backupChoice, QWidget* parent)
    : QDialog(parent), m_session(session), m_tool(tool)
{
    const bool compact = tool == FileTool::Compact;
    setObjectName(compact ? QStringLiteral("compactDb") : QStringLiteral("repairDb"));
    setWindowTitle(compact ? QStringLiteral("Compact Database") : QStringLiteral("Repair Database"));
    auto* outer = new QVBoxLayout(this);
    // Shows the title until the first status text from run() replaces it. The fixed minimum size
    // leaves room for several wrapped lines.
    Label1 = named(new QLabel(windowTitle(), this), "Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumSize(420, 90);
    outer->addWidget(Label1);
    Check1 = named(new QCheckBox(QStringLiteral("Create Backup Copy Before Proceeding"), this), "Check1");
    // The box is ticked before it may be disabled. A disabled box still answers isChecked() with
    // true, so a window without the choice asks for the backup.
    Check1->setChecked(true);
    Check1->setEnabled(backupChoice);
    outer->addWidget(Check1);
    Command1 = named(new QPushButton(compact ? QStringLiteral("Compact") : QStringLiteral("Repair"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, [this] { run(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void FileToolWindow::run()
{
    // Both buttons are locked for the length of the run and unlocked after trapErrors returns, so
    // the window is usable again if the tool stays open or fails.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    // Closing must be asked for: if the tool throws before returning a value, this stays StayOpen
    // and the user can read the status or try again.
    ToolEnd end = ToolEnd::StayOpen;
    trapErrors(m_session.interaction(), [&] {
        end = runFileTool(
            m_session, m_tool, Check1->isChecked(),
            [this](const QString& text) {
                // The tool runs inside the click handler, so the label is drawn at once instead of
                // waiting for the event loop.
                Label1->setText(text);
                Label1->repaint();
            },
            beforeSwap);
    });
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    if (end == ToolEnd::Close) accept();
}

// The header only declares FileTool, so its enumerators are named here. Mind the argument order:
// the base takes backupChoice before parent, the derived windows take it after.
compactDb::compactDb(Session& session, QWidget* parent, bool backupChoice)
    : FileToolWindow(session, FileTool::Compact, backupChoice, parent)
{
}

repairDb::repairDb(Session& session, QWidget* parent, bool backupChoice)
    : FileToolWindow(session, FileTool::Repair, backupChoice, parent)
{
}

xzHcet_CM::xzHcet_CM(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("xzHcet_CM"));
    setWindowTitle(QStringLiteral("Database Utilities"));
    const QString folder = files::withSlash(session.settings.dataFolder);
    auto* outer = new QVBoxLayout(this);
    auto* compactFrame = new QGroupBox(this);
    auto* form = new QFormLayout(compactFrame);
    Text2 = named(new QLineEdit(folder + QStringLiteral("Kestrix.mdb"), compactFrame), "Text2");
    Text3 = named(new QLineEdit(folder + QStringLiteral("db1.mdb"), compactFrame), "Text3");
    Command2 = named(new QPushButton(QStringLiteral("&Compact Database"), compactFrame), "Command2");
    form->addRow(QStringLiteral("Source:"), Text2);
    form->addRow(QStringLiteral("Destination:"), Text3);
    form->addRow(Command2);
    outer->addWidget(compactFrame);
    auto* queryFrame = new QGroupBox(this);
    auto* query = new QVBoxLayout(queryFrame);
    auto* filesFrame = new QGroupBox(queryFrame);
    auto* fileBox = new QVBoxLayout(filesFrame);
    File1 = named(new QListWidget(filesFrame), "File1");
    // The list is filled once, when the window opens; a query file added to the folder later shows
    // up only in a new window.
    File1->addItems(queryFiles(folder));
    Command1 = named(new QPushButton(QStringLiteral("Load Query"), filesFrame), "Command1");
    // With no query files there is nothing to load, so the button stays off for the life of the
    // window.
    Command1->setEnabled(File1->count() > 0);
    fileBox->addWidget(File1);
    fileBox->addWidget(Command1);
    query->addWidget(filesFrame);
    Text4 = named(new QPlainTextEdit(QStringLiteral("< Query String >"), queryFrame), "Text4");
    Command3 = named(new QPushButton(QStringLiteral("Execute &Query"), queryFrame), "Command3");
    query->addWidget(Text4);
    query->addWidget(Command3);
    outer->addWidget(queryFrame);
    Command4 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command4");
    outer->addLayout(common::buttonRow({Command4}));
    resize(560, 520);
    connect(Command1, &QPushButton::clicked, this, [this] { loadQuery(); });
    // Both paths are taken as they stand in the fields at the click, so the prefilled names are
    // only suggestions.
    connect(Command2, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] { compactFileInto(m_session, Text2->text(), Text3->text()); });
    });
    // Passes the editor's whole contents, not just a selected part, whether typed or loaded.
    connect(Command3, &QPushButton::clicked, this,
            [this] { executeQueryAfterQuestion(m_session, Text4->toPlainText()); });
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
}

void xzHcet_CM::loadQuery()
{
    const QListWidgetItem* chosen = File1->currentItem();
    // An item can be current without being selected, for example after Ctrl+click clears the
    // selection, so both are checked. With no current item the pointer is null, and the first test
    // stops there.
    if (!chosen || !chosen->isSelected()) {
        m_session.interaction().message(QStringLiteral("Please select a file"), QStringLiteral("Load Query"));
        return;
    }
    // The file is read before setPlainText() is called, so if reading throws, the editor keeps the
    // text it had.
    trapErrors(m_session.interaction(), [&] {
        Text4->setPlainText(readQueryFile(files::withSlash(m_session.settings.dataFolder) + chosen->text(),
                                          m_session.settings.dataFolder));
    });
}

clearLocks::clearLocks(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("clearLocks"));
    setWindowTitle(QStringLiteral("Clear Locked Receivables "));
    auto* outer = new QVBoxLayout(this);
    Label1 = named(new QLabel(QStringLiteral("This will clear any errantly locked receivables records (this could be "
                                             "caused by power failure or other hardware related events)"),
                              this),
                   "Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    outer->addWidget(Label1);
    Command1 = named(new QPushButton(QStringLiteral("Process"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    // Closes only when trapErrors returns true; after an error the window stays open and Process
    // can be pressed again.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (trapErrors(m_session.interaction(), [this] { clearReceivableLocks(m_session); })) accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kx::maintenance
