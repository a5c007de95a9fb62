/*
 * Lets the user put together, load, save and run a query on the main database, shows its rows in a
 * grid and exports them to a file. The text is typed, built with the buttons or loaded from a
 * query file, and m_loaded marks text that still counts as loaded. execute() has decideQuery judge
 * text and mark together, then refuses, shows rows through a QueryResultModel or asks before
 * running. Long work calls keepWaiting(), which greys the window and reports a Cancel;
 * endRunning() has to follow on every way out. Export works from m_shownQuery, not from the
 * editor.
 */
#include "maintenance/ui/dbview2.h"

#include "admin/password_checks.h"
#include "admin/ui/passwordPrompt.h"
#include "common/ui/dialog_support.h"
#include "maintenance/db_tools.h"
#include "platform/files.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::maintenance
{

// The dialog lives on the stack, so its widgets are read by chosen() before it goes out of scope.
// Any ending but Accepted gives nullopt, and the caller then keeps the options it had.
std::optional<OutputOptions> dbViewOutputOptions::ask(Interaction& ui, const OutputOptions& current, QWidget* parent)
{
    dbViewOutputOptions dialog(current, parent);
    if (ui.exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

dbViewOutputOptions::dbViewOutputOptions(const OutputOptions& current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dbViewOutputOptions"));
    setWindowTitle(QStringLiteral("File Output Options"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Combo3 = named(new QComboBox(this), "Combo3");
    Combo3->addItems({QStringLiteral("~"), QStringLiteral(","), QStringLiteral("|")});
    // The chosen entry shows the view's delimiter as it stands.
    Combo3->setItemText(0, current.delimiter);
    // Entry 0 now holds the delimiter in use instead of "~": for ";" the list reads ";", ",", "|".
    // Pressing OK without touching the list therefore hands back the same delimiter.
    Combo3->setCurrentIndex(0);
    Check1 = named(new QCheckBox(QStringLiteral("Include Field Names in Output File"), this), "Check1");
    Check1->setChecked(current.fieldNames);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItem(QStringLiteral("N/A"));
    // An index the list does not have falls back to 0. The list has one entry, so a stored 0 stays
    // 0, while 2 or -1 selects "N/A".
    Combo1->setCurrentIndex(current.special >= 0 && current.special < Combo1->count() ? current.special : 0);
    form->addRow(QStringLiteral("Delimiter (for file save)"), Combo3);
    form->addRow(Check1);
    form->addRow(QStringLiteral("Special Formatting:"), Combo1);
    outer->addLayout(form);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

OutputOptions dbViewOutputOptions::chosen() const
{
    return {Combo3->currentText(), Check1->isChecked(), Combo1->currentIndex()};
}

// Builds the widgets, fills the table list and only then connects the signals, so nothing set up
// here runs a handler. The dialog keeps a reference to the session, which has to outlive it.
dbview2::dbview2(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("dbview2"));
    setWindowTitle(QStringLiteral("Database View"));
    auto* outer = new QVBoxLayout(this);
    menu = new QMenuBar(this);
    outer->setMenuBar(menu);
    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    mnuFileSave = named(file->addAction(QStringLiteral("&Save As")), "mnuFileSave");
    mnuLoadSQL = named(file->addAction(QStringLiteral("Load Query From SQL File")), "mnuLoadSQL");
    QMenu* options = menu->addMenu(QStringLiteral("Options"));
    mnuSaveSQL = named(options->addAction(QStringLiteral("Save Query as SQL File")), "mnuSaveSQL");
    mnuMet = named(options->addAction(QStringLiteral("Save Query as METROLOGIC Lookup SQL File")), "mnuMet");
    mnuSupport = named(options->addAction(QStringLiteral("Support Only - Edit")), "mnuSupport");

    auto* pickers = new QHBoxLayout;
    Combo1 = named(new QComboBox(this), "Combo1");
    // Entry 0 is a prompt and not a table name, which is why the handlers below test for an index
    // above 0. The field list follows the same rule.
    Combo1->addItem(QStringLiteral("Select A Table"));
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->addItem(QStringLiteral("Select A Field"));
    Command9 = named(new QPushButton(QStringLiteral("Add Table Name"), this), "Command9");
    Command4 = named(new QPushButton(QStringLiteral("Load Fields"), this), "Command4");
    Command10 = named(new QPushButton(QStringLiteral("Add Field Name"), this), "Command10");
    Command11 = named(new QPushButton(QStringLiteral(","), this), "Command11");
    pickers->addWidget(Combo1, 1);
    pickers->addWidget(Command9);
    pickers->addWidget(Command4);
    pickers->addWidget(Combo2, 1);
    pickers->addWidget(Command10);
    pickers->addWidget(Command11);
    outer->addLayout(pickers);

    auto* middle = new QHBoxLayout;
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* keywords = new QVBoxLayout(Frame2);
    Command5 = named(new QPushButton(QStringLiteral("SELECT"), Frame2), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("FROM"), Frame2), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("WHERE"), Frame2), "Command7");
    Command8 = named(new QPushButton(QStringLiteral("ORDER BY"), Frame2), "Command8");
    for (QPushButton* b : {Command5, Command6, Command7, Command8})
        keywords->addWidget(b);
    middle->addWidget(Frame2);
    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* queryFiles = new QVBoxLayout(Frame4);
    File1 = named(new QListWidget(Frame4), "File1");
    Command3 = named(new QPushButton(QStringLiteral("Load"), Frame4), "Command3");
    queryFiles->addWidget(File1);
    queryFiles->addWidget(Command3);
    // Hidden until showQueryFiles() puts it where the keyword buttons of Frame2 are.
    Frame4->hide();
    middle->addWidget(Frame4);
    Text1 = named(new QPlainTextEdit(QStringLiteral("{ SQL Query }"), this), "Text1");
    Text1->setMaximumHeight(110);
    middle->addWidget(Text1, 1);
    outer->addLayout(middle);

    auto* status = new QHBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("METROLOGIC LOOKUP"), this), "Label1");
    Label1->hide();
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* processing = new QVBoxLayout(Frame1);
    Label2 = named(new QLabel(QStringLiteral("Processing Occurring ... Please wait"), Frame1), "Label2");
    processing->addWidget(Label2);
    cmdCancelQuery = named(new QPushButton(QStringLiteral("Cancel"), Frame1), "cmdCancelQuery");
    cmdCancelQuery->hide();
    processing->addWidget(cmdCancelQuery);
    Frame1->hide();
    lblResult = named(new QLabel(this), "lblResult");
    lblResult->setWordWrap(true);
    lblResult->hide();
    status->addWidget(Label1);
    status->addWidget(Frame1);
    status->addWidget(lblResult, 1);
    status->addStretch();
    outer->addLayout(status);

    DBGrid1 = named(new QTableView(this), "DBGrid1");
    // These triggers only let the view ask for an editor. Whether a cell takes edits is up to the
    // model, which is told through setEditing().
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    outer->addWidget(DBGrid1, 1);

    Command1 = named(new QPushButton(QStringLiteral("Execute SQL"), this), "Command1");
    Command12 = named(new QPushButton(QStringLiteral("Output Options"), this), "Command12");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command12, Command2}));
    resize(900, 620);

    // An exception that left the constructor would mean no window at all, so the tables are read
    // under trapErrors. The prompt entry is already in the list by then.
    trapErrors(session.interaction(), [&] { Combo1->addItems(viewTables(session.mainDb())); });
    Combo1->setCurrentIndex(0);

    // SELECT starts over and replaces the whole text, while the other buttons add at the end.
    // SELECT followed by FROM gives "SELECT", two spaces, "FROM" and a space, because both pieces
    // bring their own blanks.
    connect(Command5, &QPushButton::clicked, this, [this] { setQueryText(QStringLiteral("SELECT ")); });
    connect(Command6, &QPushButton::clicked, this, [this] { append(QStringLiteral(" FROM ")); });
    connect(Command7, &QPushButton::clicked, this, [this] { append(QStringLiteral(" WHERE ")); });
    connect(Command8, &QPushButton::clicked, this, [this] { append(QStringLiteral(" ORDER BY ")); });
    connect(Command11, &QPushButton::clicked, this, [this] { append(QStringLiteral(", ")); });
    connect(Command9, &QPushButton::clicked, this, [this] {
        if (Combo1->currentIndex() > 0) append(Combo1->currentText() + QLatin1Char(' '));
    });
    connect(Command10, &QPushButton::clicked, this, [this] {
        if (Combo2->currentIndex() > 0) append(Combo2->currentText() + QLatin1Char(' '));
    });
    // The list is rebuilt from nothing on each press, so fields of a table chosen earlier do not
    // linger. "*" sits at index 1 and so counts as a field name for Command10. With the prompt
    // still chosen in Combo1, the database is not asked.
    connect(Command4, &QPushButton::clicked, this, [this] {
        Combo2->clear();
        Combo2->addItems({QStringLiteral("Select A Field"), QStringLiteral("*")});
        if (Combo1->currentIndex() > 0)
            trapErrors(m_session.interaction(), [this] {
                for (const db::FieldDef& f : m_session.mainDb().fields(Combo1->currentText()))
                    Combo2->addItem(f.name);
            });
        Combo2->setCurrentIndex(0);
    });
    // Whatever is typed is no longer what was loaded: it runs only as a SELECT.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        // loadQuery() raises m_settingText while it fills the editor, so its own change is not
        // taken for typing. Every other change clears the mark, the buttons' included.
        if (!m_settingText) m_loaded = false;
    });
    connect(Command1, &QPushButton::clicked, this, [this] { execute(); });
    connect(Command12, &QPushButton::clicked, this, [this] {
        if (const auto chosen = dbViewOutputOptions::ask(m_session.interaction(), m_options, this)) m_options = *chosen;
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // The click stops nothing by itself: it sets a flag that keepWaiting() hands to the working
    // code as false. The click arrives at all only because keepWaiting() processes events.
    connect(cmdCancelQuery, &QPushButton::clicked, this, [this] { m_cancelAsked = true; });
    connect(Command3, &QPushButton::clicked, this, [this] { loadQuery(); });
    connect(mnuFileSave, &QAction::triggered, this, [this] { exportResult(); });
    connect(mnuLoadSQL, &QAction::triggered, this, [this] { showQueryFiles(); });
    connect(mnuSaveSQL, &QAction::triggered, this, [this] { saveQuery(false); });
    connect(mnuMet, &QAction::triggered, this, [this] { saveQuery(true); });
    connect(mnuSupport, &QAction::triggered, this, [this] { editMode(); });
}

// Members are destroyed before the base class deletes the child widgets, so m_model would go while
// the grid still pointed to it. The grid lets go of it first.
dbview2::~dbview2()
{
    DBGrid1->setModel(nullptr);
}

// insertPlainText() writes at the cursor and replaces a selection. Moving to the end first keeps a
// button press from overwriting what the user has marked.
void dbview2::append(const QString& text)
{
    Text1->moveCursor(QTextCursor::End);
    Text1->insertPlainText(text);
}

// Leaves m_settingText alone on purpose of the mark: text set here counts as typed, so m_loaded is
// cleared.
void dbview2::setQueryText(const QString& text)
{
    Text1->setPlainText(text);
}

// Passed as a callback to the query model and to exportQuery; false asks them to stop. The first
// call of a run switches the window to its waiting state, so work that ends without calling it
// never greys the controls. Later calls only process events and report the flag.
bool dbview2::keepWaiting()
{
    if (!m_running) {
        m_running = true;
        m_cancelAsked = false;
        m_disabled.clear();
        // Only widgets that are enabled now are switched off and remembered, so one that was
        // already off stays off after endRunning(). Frame1 is not in the list because it holds the
        // Cancel button, which must stay usable.
        for (QWidget* w :
             std::initializer_list<QWidget*>{menu, Combo1, Combo2, Text1, Frame2, Frame4, Command9, Command4,
                                             Command10, Command11, Command1, Command12, Command2, DBGrid1})
            if (w->isEnabled()) {
                w->setEnabled(false);
                m_disabled << w;
            }
        Frame1->show();
        cmdCancelQuery->show();
    }
    // Handles waiting events for at most about 50 ms, which keeps the window painted and lets a
    // click on Cancel in. Handlers can run inside this call, so the controls that could start a
    // second query have to be off before it. The flag is read afterwards, so a click handled here
    // counts at once.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !m_cancelAsked;
}

// Undoes what the first keepWaiting() did. Several paths may call it for one run, and the
// m_running test makes the later calls do nothing. A close asked for during the run is put off
// with a zero timer, so that the calls still using the dialog return before it closes.
void dbview2::endRunning()
{
    if (!m_running) return;
    m_running = false;
    for (QWidget* w : std::as_const(m_disabled))
        w->setEnabled(true);
    m_disabled.clear();
    cmdCancelQuery->hide();
    Frame1->hide();
    // Closed while the query ran: it was stopped first.
    if (m_closeAsked) QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

// Reached from Command2, Esc and the window's close button. During a run it only notes the wish:
// the next keepWaiting() returns false, the work stops and endRunning() closes the window. Closing
// at once could end the dialog beneath a query that still calls back into it.
void dbview2::reject()
{
    if (m_running) {
        m_cancelAsked = true;
        m_closeAsked = true;
        return;
    }
    QDialog::reject();
}

// Judges the trimmed text together with m_loaded. The same statement can thus be refused when
// typed and offered for running when it came from a file.
void dbview2::execute()
{
    Interaction& ui = m_session.interaction();
    const QString text = Text1->toPlainText().trimmed();
    const QueryDecision decision = decideQuery(text, m_loaded);
    switch (decision.kind) {
    case QueryDecision::Kind::Refuse:
        ui.message(refusalText(decision), QStringLiteral("Invalid Query"));
        return;
    case QueryDecision::Kind::Show:
        trapErrors(ui, [&] {
            // Ends the waiting state on every way out, exceptions included. When an error is
            // thrown on, this destructor runs before trapErrors handles it, so the window is
            // already usable again by then.
            struct End {
                dbview2& v;
                ~End() { v.endRunning(); }
            } end{*this};
            lblResult->hide();
            try {
                auto model = std::make_unique<QueryResultModel>(
                    m_session, text, db::ReadOnlyQueryOptions{[this] { return keepWaiting(); }});
                model->setEditing(m_editing);
                model->onError = [&ui](const Error& e) { showErrorBox(ui, e); };
                // The guard above covers only this call, but the model keeps the keepWaiting()
                // callback for rows it reads later. Those reads need their own way back to an
                // enabled window.
                model->afterFetch = [this] { endRunning(); };
                model->onReadingEnded = [this] { tellReading(); };
                // The grid moves to the new model before the assignment destroys the old one. In
                // the other order the grid would point to a deleted model for a moment.
                DBGrid1->setModel(model.get());
                m_model = std::move(model);
                // Export runs this text again, so changes made in the editor after the query was
                // shown do not reach the file.
                m_shownQuery = text;
            } catch (const Error& e) {
                // The rows of the query before are not this one's.
                dropResult();
                // A stop by the user arrives as an Error too and is told apart by its number. It
                // gets a line under the query; any other error goes on to trapErrors, with the
                // grid already emptied.
                if (e.number() != db::queryCancelled().number()) throw;
                lblResult->setText(QStringLiteral("The query was stopped: no rows are shown."));
                lblResult->show();
            }
        });
        return;
    case QueryDecision::Kind::AskThenRun:
        if (ui.message(loadedQueryQuestion(decision.keyword), loadedQueryTitle(decision.keyword), Buttons::YesNo) !=
            Answer::Yes)
            return;
        // Once asked, it runs once: a second press needs the file loaded again.
        m_loaded = false;
        // The mark is gone before the run begins, so a run that fails uses it up as well. A "No"
        // to the question returns earlier and leaves it, so the user can press again.
        trapErrors(ui, [&] { runLoadedQuery(m_session, Text1->toPlainText()); });
        return;
    }
}

// The grid is detached before the model is deleted. Clearing m_shownQuery makes exportResult()
// take its "No Records" path instead of exporting a query whose rows are not on screen.
void dbview2::dropResult()
{
    DBGrid1->setModel(nullptr);
    m_model.reset();
    m_shownQuery.clear();
}

// Called by the model when its reading ends. An open or complete result needs no remark, so the
// label is hidden; for the other endings it says how many rows are in, such as "the first 200
// rows" after a stop at 200.
void dbview2::tellReading()
{
    if (!m_model) return;
    const int rows = m_model->rowCount();
    QString text;
    switch (m_model->reading()) {
    case QueryResultModel::Reading::Open:
    case QueryResultModel::Reading::AllIn:
        lblResult->hide();
        return;
    case QueryResultModel::Reading::Stopped:
        text = QStringLiteral("Reading was stopped: the grid shows the first %1 rows of the result only.")
                   .arg(rows);
        break;
    // The limit is in milliseconds and the division drops the remainder: 30000 would read as 30 s
    // and 1500 as 1 s. The seconds fill %1 and the row count %2.
    case QueryResultModel::Reading::LetGo:
        text = QStringLiteral(
                   "The rest of the result was let go after %1 s without being read, so that it holds "
                   "nothing on the database: the grid shows the first %2 rows only. Run the query "
                   "again to read on.")
                   .arg(db::ReadOnlyQueryOptions::defaultHoldLimitMs / 1000)
                   .arg(rows);
        break;
    case QueryResultModel::Reading::Failed:
        text =
            QStringLiteral("Reading failed: the grid shows the first %1 rows of the result only.").arg(rows);
        break;
    }
    lblResult->setText(text);
    lblResult->show();
}

// Returns nullopt when the dialog is cancelled or yields no file. The filter string is split at
// ";;" and its second part preselected: "All Files (*.*);;SQL Files(*.sql) (*.sql)" opens on the
// SQL entry, and a single filter stays as it is.
std::optional<QString> dbview2::chooseFile(const QString& filter, bool save)
{
    QFileDialog dialog(this, QString(), m_session.settings.dataFolder, filter);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Bars renaming, deleting and creating folders inside the dialog. A name for saving can still
    // be chosen.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const QStringList filters = filter.split(QStringLiteral(";;"));
    if (filters.size() > 1) dialog.selectNameFilter(filters[1]);
    if (m_session.interaction().exec(dialog) != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front();
}

// Runs the shown query again from its start instead of copying the grid. If the grid has read 200
// of 5000 rows, the export still goes through all 5000.
void dbview2::exportResult()
{
    const auto path =
        chooseFile(QStringLiteral("All Files (*.*);;Text Files(*.txt) (*.txt)"), true);
    if (!path) return;
    Interaction& ui = m_session.interaction();
    const QString title = QStringLiteral("Export Data");
    const bool lookup = m_lookup;
    // The chosen file is reached through its own folder (the data folder's walk when it lies there).
    const QString root = m_session.settings.dataFolder;
    trapErrors(ui, [&] {
        if (m_shownQuery.isEmpty() || !m_model || m_model->rowCount() == 0) {
            // With nothing to export, the chosen file is still written, without lines, and the
            // user gets both messages.
            files::writeLines(*path, {}, files::Access::Default, root);
            ui.message(QStringLiteral("No Records To Export"), title);
            ui.message(QStringLiteral("Total records written: 0"), title);
            return;
        }
        const files::PlaceOf target = files::placeOf(*path, root);
        // Painted at once, since no events are processed until exportQuery first calls
        // keepWaiting(). The Cancel button appears only with that call.
        Frame1->show();
        Frame1->repaint();
        // endRunning() returns early when keepWaiting() was never called, as a short export may
        // not need it. This guard then hides the frame.
        struct Hide {
            QWidget* w;
            ~Hide() { w->hide(); }
        } hide{Frame1};
        // Read as the grid read it: over a connection of the view's own, so that on a server the
        // query's read-only transaction leaves the workstation's own connection as it was.
        const auto reader = m_session.readerDb();
        struct End {
            dbview2& v;
            ~End() { v.endRunning(); }
        } end{*this};
        int written = 0;
        try {
            written = exportQuery(*reader, m_shownQuery, target.folder, target.name, m_options, lookup,
                                  [this] { return keepWaiting(); });
        } catch (const Error& e) {
            if (e.number() != db::queryCancelled().number()) throw;
            // Called before the message so that the window is no longer greyed behind it. The
            // guard's later call finds nothing left to do.
            endRunning();
            ui.message(QStringLiteral("The export was stopped before every row was in, so nothing was "
                                      "written: %1 is as it was.")
                           .arg(*path),
                       title);
            return;
        }
        // The lookup's delimiter stays for later exports until the options set another.
        if (lookup) m_options.delimiter = QStringLiteral(",");
        endRunning();
        ui.message(QStringLiteral("Total records written: %1").arg(written), title);
    });
}

void dbview2::showQueryFiles()
{
    Frame2->hide();
    Frame4->show();
    File1->clear();
    File1->addItems(queryFiles(m_session.settings.dataFolder));
    // With no query files in the data folder there is nothing to pick, so Load stays off.
    Command3->setEnabled(File1->count() > 0);
}

// Lookup mode is ended before the selection is checked, so a press without a selection, or a file
// that fails to load, leaves it off too.
void dbview2::loadQuery()
{
    m_lookup = false;
    Label1->hide();
    const QListWidgetItem* chosen = File1->currentItem();
    // A list can have a current item that is not selected, so both are tested.
    if (!chosen || !chosen->isSelected()) {
        m_session.interaction().message(QStringLiteral("Please select a file"), QStringLiteral("Load Query"));
        return;
    }
    trapErrors(m_session.interaction(), [&] {
        const LoadedQuery q = loadQueryFile(files::withSlash(m_session.settings.dataFolder) + chosen->text(),
                                            m_session.settings.dataFolder);
        m_settingText = true;
        Text1->setPlainText(q.text);
        m_settingText = false;
        // Set once the text is in place. If loadQueryFile throws, none of these steps run, and the
        // editor keeps its old text and mark.
        m_loaded = true;
        m_lookup = q.lookup;
        Label1->setVisible(q.lookup);
    });
}

// Writes the editor's text as it stands, without asking decideQuery, so an unfinished query can be
// saved. The flag tells saveQueryFile to write the lookup kind.
void dbview2::saveQuery(bool lookup)
{
    const auto path = chooseFile(QStringLiteral("All Files (*.*);;SQL Files(*.sql) (*.sql)"), true);
    if (!path) return;
    try {
        saveQueryFile(*path, Text1->toPlainText(), lookup);
    } catch (const Error&) {
        return; // a query that could not be saved says nothing, as before
    }
    m_session.interaction().message(QStringLiteral("SQL Query Was Saved."), QStringLiteral("Save SQL Query"));
}

void dbview2::editMode()
{
    admin::passwordPrompt prompt(this);
    m_session.interaction().exec(prompt);
    // Compared in capitals, as the support utilities compare it.
    if (!admin::supportPasswordAccepted(m_session.settings, prompt.supportPasswordEntered.toUpper())) return;
    // Nothing in this class switches it off again, so it lasts until the dialog is gone. execute()
    // hands it to each new model, and the line below brings a result already shown into line.
    m_editing = true;
    if (m_model) m_model->setEditing(true);
    m_session.interaction().message(QStringLiteral("OK - Edit Mode Enabled"), programTitle());
}

} // namespace kx::maintenance
