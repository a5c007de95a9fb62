/*
 * Builds two dialogs over the session: one administers the files of the ePick folder and prints
 * picking history, the other shows and prints a report text handed to it. In the first, the radio
 * buttons choose a file pattern, refreshList fills the list from the folder, and the selected name
 * drives both showDetails and deleteSelected. Nothing read from the folder is kept apart from the
 * list itself, so each action that changes files ends by calling refreshList. File work and
 * printing run inside handlers for Error, which turn a failure into a message and leave the dialog
 * open.
 */
#include "picking/ui/epickAdmin.h"

#include "common/session_report.h"
#include "picking/epick_admin.h"
#include "picking/epick_files.h"
#include "picking/epick_log.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "db/row_values.h"
#include "platform/print/text_document.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::picking
{

// Creates the widgets, connects them, and only then checks the folder and fills the list. The
// order matters: refreshList and showDetails use File1, Option, FrameDetail and Detail without
// null checks, so all of them must exist before the first call.
epickAdmin::epickAdmin(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("epickAdmin"));
    setWindowTitle(QStringLiteral("ePick Administrator"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    mnuTasks = named(bar->addMenu(QStringLiteral("Tasks")), "mnuTasks");
    mnuUpdateFiles = mnuTasks->addAction(QStringLiteral("Update User / Sales Category File"));
    mnuReports = mnuTasks->addAction(QStringLiteral("ePick Reports"));
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuDelete = options->addAction(QStringLiteral("Delete Selected File"));

    FrameFiles = named(new QGroupBox(QStringLiteral("View ePick Files"), this), "FrameFiles");
    auto* files = new QVBoxLayout(FrameFiles);
    auto* choices = new QHBoxLayout;
    // The position of a caption is also the number refreshList passes to ePickListPattern, so
    // reordering captions here changes which files each button lists.
    const char* captions[] = {"Pending", "In Progress", "Completed", "All Files"};
    for (int i = 0; i < 4; ++i) {
        Option[i] = named(new QRadioButton(QString::fromLatin1(captions[i]), FrameFiles),
                          QStringLiteral("Option%1").arg(i));
        choices->addWidget(Option[i]);
        // The clicked signal comes from the user's click and not from setChecked, so preselecting
        // a button in code does not refresh the list.
        connect(Option[i], &QRadioButton::clicked, this, [this, i] {
            // Deleting is offered for the three single-state lists and switched off for index 3,
            // "All Files".
            mnuDelete->setEnabled(i != 3);
            refreshList();
        });
    }
    files->addLayout(choices);
    File1 = named(new QListWidget(FrameFiles), "File1");
    files->addWidget(File1);
    FrameDetail = named(new QGroupBox(FrameFiles), "FrameDetail");
    auto* detail = new QVBoxLayout(FrameDetail);
    for (int i = 0; i < 3; ++i)
        detail->addWidget(Detail[i] = named(new QLabel(FrameDetail), QStringLiteral("Detail%1").arg(i)));
    files->addWidget(FrameDetail);
    layout->addWidget(FrameFiles);

    FrameReport = named(new QGroupBox(this), "FrameReport");
    auto* report = new QVBoxLayout(FrameReport);
    report->addWidget(new QLabel(QStringLiteral("Report:"), FrameReport));
    ComboReport = named(new QComboBox(FrameReport), "ComboReport");
    ComboReport->addItems({QStringLiteral("Sort/Group by User"), QStringLiteral("Sort by Order Number")});
    ComboReport->setCurrentIndex(0);
    report->addWidget(ComboReport);
    // Both date boxes start at today, which makes a one-day range; printReport parses their text
    // again, so whatever the user types is checked there and not here.
    const QString today = value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy"));
    report->addWidget(new QLabel(QStringLiteral("Start Date:"), FrameReport));
    report->addWidget(StartDate = named(new QLineEdit(today, FrameReport), "StartDate"));
    report->addWidget(new QLabel(QStringLiteral("End Date:"), FrameReport));
    report->addWidget(EndDate = named(new QLineEdit(today, FrameReport), "EndDate"));
    report->addWidget(new QLabel(QStringLiteral("User:"), FrameReport));
    ComboUser = named(new QComboBox(FrameReport), "ComboUser");
    // The item data carries the user number for the report selection, and -1 stands for no
    // particular user. printReport falls back to the same -1 when the data gives no number.
    ComboUser->addItem(QStringLiteral("All Users"), -1);
    for (const db::Row& u : session.mainDb().rows(
             QStringLiteral("SELECT UserID, UserName, UserNumber FROM Users ORDER BY UserNumber")))
        ComboUser->addItem(rowValue::text(u, QStringLiteral("UserID")) + QStringLiteral(" : ") +
                               rowValue::text(u, QStringLiteral("UserName")),
                           u.value(QStringLiteral("UserNumber")));
    report->addWidget(ComboUser);
    OptionDetail = named(new QRadioButton(QStringLiteral("Detail"), FrameReport), "OptionDetail");
    OptionSummary = named(new QRadioButton(QStringLiteral("Summary"), FrameReport), "OptionSummary");
    OptionDetail->setChecked(true);
    report->addWidget(OptionDetail);
    report->addWidget(OptionSummary);
    auto* print = named(new QPushButton(QStringLiteral("Print"), FrameReport), "cmdPrint");
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), FrameReport), "cmdCancel");
    report->addWidget(print);
    report->addWidget(cancel);
    FrameReport->setVisible(false);
    layout->addWidget(FrameReport);
    auto* exit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    layout->addWidget(exit);

    // Every move of the current row refreshes the details, including the moves refreshList causes
    // itself.
    connect(File1, &QListWidget::currentRowChanged, this, [this] { showDetails(); });
    connect(mnuDelete, &QAction::triggered, this, [this] { deleteSelected(); });
    connect(mnuUpdateFiles, &QAction::triggered, this, [this] { writeDefinitionFiles(); });
    // The report panel and the file panel take turns in the same window. Just their visibility
    // changes, so dates and choices already entered are still there when the report panel is
    // opened again.
    connect(mnuReports, &QAction::triggered, this, [this] {
        FrameFiles->setVisible(false);
        FrameReport->setVisible(true);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        FrameReport->setVisible(false);
        FrameFiles->setVisible(true);
    });
    connect(print, &QPushButton::clicked, this, [this] { printReport(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    // Checked in code, so no refresh follows from it; the refreshList call at the end of the
    // constructor does the first fill.
    Option[0]->setChecked(true);
    const QDir folder(session.settings.ePickPath);
    // The empty path needs its own test because QDir takes an empty path as the current directory,
    // which exists.
    if (session.settings.ePickPath.isEmpty() || !folder.exists()) {
        session.interaction().message(
            QStringLiteral("ePick Orders Path = ") + session.settings.ePickPath +
                QStringLiteral("\r\n\r\nPath not found"),
            QStringLiteral("ePick Admin Error ") + QString::number(err::PathNotFound), Buttons::Ok);
        // With the report panel still hidden and Tasks disabled, neither panel can be reached.
        // File1 was never filled, so deleteSelected stops at its check for a current item.
        FrameFiles->setVisible(false);
        mnuTasks->setEnabled(false);
        return;
    }
    refreshList();
}

// Rebuilds the list for the checked button, selects the first name and brings the details into
// line. The earlier selection is not restored, so after a deletion the user is back at the top of
// the list.
void epickAdmin::refreshList()
{
    int option = 0;
    for (int i = 0; i < 4; ++i)
        if (Option[i]->isChecked()) option = i;
    // Clearing can move the current row and so run showDetails while there is no item, a case it
    // handles.
    File1->clear();
    QStringList names = files::regularFiles(m_session.settings.ePickPath, {ePickListPattern(option)},
                                            m_session.settings.ePickPath);
    names.sort();
    File1->addItems(names);
    FrameDetail->setVisible(File1->count() > 0);
    if (File1->count() > 0) File1->setCurrentRow(0);
    // Needed for an empty result: no row is selected then, so no signal can be relied on to blank
    // the labels.
    showDetails();
}

// Shows up to three lines worked out from the selected file name. Without a selection three empty
// strings replace them, and value(i) gives an empty string if the list is shorter, so text from an
// earlier file never stays behind.
void epickAdmin::showDetails()
{
    const QListWidgetItem* item = File1->currentItem();
    const QStringList lines =
        item ? ePickFileDetails(m_session.mainDb(), item->text()) : QStringList{{}, {}, {}};
    for (int i = 0; i < 3; ++i)
        Detail[i]->setText(lines.value(i));
}

// Deletes the file selected in the list after a confirmation that shows its full path; any answer
// but Yes leaves everything as it was.
void epickAdmin::deleteSelected()
{
    const QListWidgetItem* item = File1->currentItem();
    if (!item) return;
    Interaction& ui = m_session.interaction();
    const QString path = files::withSlash(m_session.settings.ePickPath) + item->text();
    if (ui.message(QStringLiteral("OK to delete selected file (and related IDX file) ?\r\n\r\nFile: ") + path,
                   QStringLiteral("Delete File"), Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    try {
        deleteEPickFile(path);
    } catch (const Error& e) {
        tellEPickError(ui, e, QStringLiteral("Delete File"));
    }
    // Runs after a failure too, so the list shows what the folder holds now, whatever the attempt
    // managed to remove.
    refreshList();
}

// Writes the definition files into the same folder the list shows, which is why a successful run
// ends with a refresh. An Error returns early, so "Process Complete." appears only when the
// writing went through.
void epickAdmin::writeDefinitionFiles()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("Create new list of Sales  Categories / User Info ?"),
                   QStringLiteral("Create Files"), Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    try {
        writeEPickDefinitionFiles(m_session.mainDb(), m_session.settings.ePickPath,
                                  m_session.settings.ePickSettings);
    } catch (const Error& e) {
        tellEPickError(ui, e, QStringLiteral("Create Files"));
        return;
    }
    ui.message(QStringLiteral("Process Complete."), QStringLiteral("Create Files"), Buttons::Ok);
    refreshList();
}

// Picks the report file, turns the typed dates and the chosen user into a selection, and runs the
// report on the pick log database, which is opened for this one print.
void epickAdmin::printReport()
{
    Interaction& ui = m_session.interaction();
    // Index 0 is "Sort/Group by User", so the order of the ComboReport items decides the file. The
    // name is appended directly, so dataFolder has to end with its separator.
    const QString file = m_session.settings.dataFolder + (ComboReport->currentIndex() == 0
                                                              ? QStringLiteral("ePickHistoryUser.rpt")
                                                              : QStringLiteral("ePickHistoryOrder.rpt"));
    if (m_session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"), Buttons::Ok);
    try {
        const auto start = value::toDate(StartDate->text());
        const auto end = value::toDate(EndDate->text());
        // A date that cannot be parsed is thrown as an Error, so it ends in the same message as a
        // printing failure and the log is not opened.
        if (!start || !end) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
        // Declared before the control that is given this database, so it is destroyed after it and
        // stays open throughout the run.
        const auto log = db::Database::open(m_session.settings.dataFolder + ePickLogFileName());
        report::ReportControl control = common::reportControl(m_session, *log);
        control.setReportFileName(file);
        control.setSelectionFormula(
            ePickHistorySelection(*start, *end, value::toLong(ComboUser->currentData(), -1)));
        control.setFormula(0, ePickHistoryFormula(OptionSummary->isChecked()));
        control.run();
    } catch (const Error& e) {
        ui.message(QStringLiteral("An error occurred during printing"),
                   QStringLiteral("Print Error: ") + QString::number(e.number()), Buttons::Ok);
    }
}

// Shows the report in an editable box; the text in the box, not the string passed in, is what gets
// printed.
ePickExceptions::ePickExceptions(Session& session, const QString& report, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("ePickExceptions"));
    setWindowTitle(QStringLiteral("EPick - Process RTN File"));
    auto* layout = new QVBoxLayout(this);
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Works on a copy because replace changes the string in place. "A\r\nB" becomes "A\nB", which
    // matches the separator printExceptions splits on.
    Text1->setPlainText(QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    layout->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    auto* print = named(new QPushButton(QStringLiteral("Print Exceptions"), this), "cmdPrint");
    auto* exit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    buttons->addWidget(print);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, [this] { printExceptions(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

// Prints the box as it stands, including the user's edits, one document line per text line. Blank
// lines are kept, and an empty box still gives one empty line because split returns a single empty
// string.
void ePickExceptions::printExceptions()
{
    print::TextDocument doc(QStringLiteral("ePick Exceptions"));
    for (const QString& line : Text1->toPlainText().split(QLatin1Char('\n')))
        doc.printLine(line);
    const PrinterCatalog& printers = m_session.printers();
    try {
        printers.printPages(doc, printers.defaultDeviceName(), 1, {});
    } catch (const Error& e) {
        tellEPickError(m_session.interaction(), e, QStringLiteral("Print Exceptions"));
    }
}

} // namespace kx::picking
