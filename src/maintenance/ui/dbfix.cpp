/*
 * Rebuilds the main database by copying its tables into a second database file and then swapping
 * the two. The menu actions call createFromFile() to write a table list from either database and
 * keep the totals for comparison. OK becomes available once a list of today exists or a new one is
 * written; copy() reads that list, fills the second database and, if the copy is whole and was not
 * a clear-only run, asks before calling rename(). The path of the second database is fixed in the
 * constructor and shared by all three steps.
 */
#include "maintenance/ui/dbfix.h"

#include "common/ui/dialog_support.h"
#include "maintenance/db_rebuild.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

namespace
{
// Joined with line breaks when shown, so each empty string becomes a blank line between the
// sections.
const QStringList kInstructions{
    "01. Unzip the files delivered with the fix and copy 'vezED.mdb' to the server's data folder (on a "
    "PostgreSQL server: make it there with 'kestrix-init --dbfix-baseline').",
    "02. Patch 'VEZED.MDB' from within KESTRIX to match current version",
    "03. Create dbfix.txt from Kestrix.mdb - Note Table Count",
    "04. Create dbfix_verify.txt from vezED.mdb - Note Table Count",
    "05. If no errors and Table Counts match, proceed with Export",
    "",
    "If auto rename is unsuccessful:",
    "",
    "06. Rename Kestrix.mdb (Ex: 'Kestrix20120511.mdb')",
    "07. Rename vezED.mdb to Kestrix.mdb",
    "",
    "If unable to patch vezED.mdb from within KESTRIX, create/patch the file in the office and send correct file."};
} // namespace

dbfix::dbfix(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("dbfix"));
    setWindowTitle(QStringLiteral("2012 Fix Database:  Kestrix.mdb to vezED.mdb"));
    m_newDbPath = files::withSlash(session.settings.dataFolder) + rebuildFileName();

    auto* bar = new QMenuBar(this);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    mnuD = named(edit->addAction(QStringLiteral("Create dbfix.txt from Kestrix.mdb")), "mnuD");
    mnuV = named(edit->addAction(QStringLiteral("Create dbfix_verify.txt from vezED.mdb")), "mnuV");
    QMenu* other = bar->addMenu(QStringLiteral("Other"));
    mnuCD = named(other->addAction(QStringLiteral("Create dbfix.txt from vezED.mdb")), "mnuCD");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuCl = named(options->addAction(QStringLiteral("Clear data from vezED.mdb but do not export")), "mnuCl");
    mnuDebug = named(options->addAction(QStringLiteral("Debug")), "mnuDebug");
    for (QAction* a : {mnuCl, mnuDebug})
        a->setCheckable(true);
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    mnuI = named(help->addAction(QStringLiteral("Instructions")), "mnuI");

    Frame2 = named(new QGroupBox(this), "Frame2");
    Text1 = named(new QPlainTextEdit(Frame2), "Text1");
    Text1->setReadOnly(true);
    Text1->setMinimumSize(560, 220);
    (new QVBoxLayout(Frame2))->addWidget(Text1);
    Frame3 = named(new QGroupBox(QStringLiteral("Export tables to a new database"), this), "Frame3");
    Check1 = named(new QCheckBox(QStringLiteral("Clear data from vezED.mdb but do not export"), Frame3), "Check1");
    Label1 = named(new QLabel(QStringLiteral("Processing:"), Frame3), "Label1");
    auto* f3 = new QVBoxLayout(Frame3);
    f3->addWidget(Check1);
    f3->addWidget(Label1);
    // This box is only a display: it is disabled, and the mnuCl menu item sets and reveals it.
    // copy() still reads its state to choose between clearing and exporting.
    Check1->hide();
    Check1->setEnabled(false);
    Label1->hide();
    Frame4 = named(new QGroupBox(this), "Frame4");
    List1 = named(new QListWidget(Frame4), "List1");
    List2 = named(new QListWidget(Frame4), "List2");
    auto* f4 = new QHBoxLayout(Frame4);
    f4->addWidget(List1);
    f4->addWidget(List2);
    Frame4->hide();
    Frame5 = named(new QGroupBox(QStringLiteral("Instructions"), this), "Frame5");
    Text2 = named(new QPlainTextEdit(Frame5), "Text2");
    Text2->setReadOnly(true);
    Command3 = named(new QPushButton(QStringLiteral("Close"), Frame5), "Command3");
    auto* f5 = new QVBoxLayout(Frame5);
    f5->addWidget(Text2);
    f5->addLayout(common::buttonRow({Command3}));
    Frame5->hide();
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    // OK needs a table list to work from, so it starts disabled; checkFile() or createFromFile()
    // turns it on.
    Command1->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Frame2, 1);
    layout->addWidget(Frame3);
    layout->addWidget(Frame4);
    layout->addWidget(Frame5);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    Interaction& ui = session.interaction();
    // The main totals are zeroed before the listing, so a run that throws leaves zeros and not the
    // figures of an earlier run.
    connect(mnuD, &QAction::triggered, this, [this, &ui] {
        trapErrors(ui, [this, &ui] {
            mainTableCount = mainFieldTotal = 0;
            createFromFile(0);
        });
    });
    connect(mnuV, &QAction::triggered, this, [this, &ui] { trapErrors(ui, [this] { createFromFile(1); }); });
    connect(mnuCD, &QAction::triggered, this, [this, &ui] { trapErrors(ui, [this] { createFromFile(2); }); });
    // Keeps the checkbox in step with the menu item, so what the user sees is what copy() will
    // read.
    connect(mnuCl, &QAction::toggled, this, [this](bool on) {
        Check1->setChecked(on);
        Check1->setVisible(on);
    });
    connect(mnuDebug, &QAction::toggled, Frame4, &QWidget::setVisible);
    connect(mnuI, &QAction::triggered, this, [this] {
        Text2->setPlainText(kInstructions.join(QLatin1Char('\n')));
        Frame5->show();
    });
    connect(Command3, &QPushButton::clicked, Frame5, &QWidget::hide);
    connect(Command1, &QPushButton::clicked, this, [this, &ui] { trapErrors(ui, [this] { copy(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    // Must come after the widgets and actions exist, since it enables and disables some of them.
    // Any message it raises appears before the dialog itself is shown.
    checkFile();
}

// Without the second database, the two actions that would open it are disabled. Nothing here turns
// them on again, so a file put in place later needs the window to be reopened. OK is set purely by
// whether the list is of today.
void dbfix::checkFile()
{
    const RebuildCheck c = checkRebuildFiles(m_session.settings.dataFolder, QDate::currentDate());
    if (!c.copyThere) {
        mnuCD->setEnabled(false);
        mnuV->setEnabled(false);
    }
    if (!c.message.isEmpty()) m_session.interaction().message(c.message, c.title);
    Command1->setEnabled(c.listOfToday);
}

// myFile selects both the database read and the list written: 0 reads the main database into the
// table list, 1 reads the second database into the verify list, and 2 reads the second database
// into the table list. Modes 0 and 1 also store their totals and fill a debug list; mode 2 does
// neither.
void dbfix::createFromFile(int myFile)
{
    Text1->clear();
    Label1->show();
    const QString folder = files::withSlash(m_session.settings.dataFolder);
    // copy owns the second database while it is open, and source only points at whichever database
    // is in use. copy therefore has to live until the listing is written, and it closes the file
    // when the method returns.
    std::unique_ptr<db::Database> copy;
    db::Database* source = &m_session.mainDb();
    if (myFile != 0) {
        copy = db::Database::open(m_newDbPath);
        source = copy.get();
    }
    if (myFile == 1) newTableCount = newFieldTotal = 0;
    const TableListing l =
        writeTableList(*source, folder + (myFile == 1 ? verifyListName() : tableListName()), folder);
    Text1->setPlainText(l.report.join(QLatin1Char('\n')));
    // List1 holds the main database's lines and List2 the second one's, so with Debug on the two
    // can be compared side by side.
    if (myFile == 0) {
        List1->clear();
        List1->addItems(l.debugLines);
        List1->addItem(QString::number(l.fieldTotal) + QStringLiteral(" = Field total  KESTRIX.MDB"));
        mainTableCount = l.tableCount;
        mainFieldTotal = l.fieldTotal;
    } else if (myFile == 1) {
        List2->clear();
        List2->addItems(l.debugLines);
        List2->addItem(QString::number(l.fieldTotal) + QStringLiteral(" = Field total  VEZED.MDB"));
        newTableCount = l.tableCount;
        newFieldTotal = l.fieldTotal;
    }
    // Modes 0 and 2 have just written the list that copy() reads. The verify list of mode 1 is not
    // used for copying, so it leaves OK as it was.
    if (myFile != 1) Command1->setEnabled(true);
    Interaction& ui = m_session.interaction();
    // For example, mode 0 with 42 tables and 610 fields gives "Done Kestrix.mdb table count = 42
    // Field Total = 610".
    ui.message(QStringLiteral("Done %1 table count = %2  Field Total = %3")
                   .arg(myFile == 0 ? QStringLiteral("Kestrix.mdb") : QStringLiteral("vezED.mdb"))
                   .arg(l.tableCount)
                   .arg(l.fieldTotal),
               QString());
    // The main figures come from the latest mode 0 run, so the main database has to be listed
    // first for this comparison to mean anything. A warning is shown only when mismatchText()
    // returns one.
    if (myFile == 1)
        if (const auto warning = mismatchText(mainTableCount, newTableCount, mainFieldTotal, newFieldTotal))
            ui.message(*warning, QStringLiteral("DBFIX VERIFY"), Buttons::Ok, Icon::Exclamation);
}

void dbfix::copy()
{
    Interaction& ui = m_session.interaction();
    Label1->show();
    const QString list = files::withSlash(m_session.settings.dataFolder) + tableListName();
    // Uses the dbfix.txt that findFile() reports in the data folder and falls back to the standard
    // list path when it finds none.
    const auto listFile = files::findFile(m_session.settings.dataFolder, QStringLiteral("dbfix.txt"));
    const QStringList names = readTableList(listFile.value_or(list), m_session.settings.dataFolder);
    // Read once, so the copy and the later decision about renaming rest on the same choice.
    const bool clearOnly = Check1->isChecked();
    const RebuildCopy done = copyIntoRebuild(m_session.mainDb(), m_newDbPath, names, clearOnly, [this](const QString& t) {
        Label1->setText(t);
        Label1->repaint();
    });
    // One list serves one finished run: OK stays off until mode 0 or 2 writes a list again. If the
    // copy throws, this line is not reached and OK stays on.
    Command1->setEnabled(false);
    Label1->setText(QStringLiteral("Processing Complete"));
    if (!done.complete()) {
        // The main database stays as it is: the copy is not whole.
        ui.message(QStringLiteral("These tables did not come over whole; the files were not renamed:\r\n\r\n") +
                       done.failures().join(QStringLiteral("\r\n")),
                   QStringLiteral("DBFIX - Tables Not Copied"), Buttons::Ok, Icon::Exclamation);
        return;
    }
    // An emptied copy must never take the main database's place.
    if (clearOnly) return;
    // Cancel is the preset answer, and anything but Ok ends here with the filled copy still under
    // its own name.
    if (ui.message(QStringLiteral("OK to rename files ?"), QStringLiteral("Rename Files"), Buttons::OkCancel, Icon::None, Answer::Cancel) !=
        Answer::Ok)
        return;
    rename();
}

// Called from copy() after a whole copy and the user's consent. Only Error is handled here; any
// other exception passes up to the trapErrors around copy().
void dbfix::rename()
{
    Interaction& ui = m_session.interaction();
    const QString kept = keptDatabasePath(m_session.settings.dataFolder, now());
    try {
        // The guard must be created before the swap and lives only for the try block. It ends
        // after a successful swap, and when the swap throws it is destroyed before the catch body
        // runs, so it is already gone when the error message shows.
        Session::MainDbRelease released(m_session);
        db::Database::replaceDatabase(m_session.settings.mainDbPath, m_newDbPath, kept);
    } catch (const Error& e) {
        // The error number goes into the title, so number 75 gives "Rename Kestrix.mdb Error:75".
        ui.message(e.description() + QStringLiteral("\r\n\r\nBoth databases keep their names."),
                   QStringLiteral("Rename Kestrix.mdb Error:") + QString::number(e.number()));
        return;
    }
    ui.message(QStringLiteral("Rename Complete. Exit and restart the software"),
               QStringLiteral("DBFIX - Process Complete"));
}

} // namespace kx::maintenance
