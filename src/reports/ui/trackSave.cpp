/*
 * Runs the dialog that lists saved setting files, edits the lines of one and loads one for the
 * caller. displayFile starts an edit by reading a file into List2; addLine and deleteLine change
 * only that list, and saveFile writes it out or drops it, then ends the edit. m_openFile marks a
 * running edit and goes together with the enabled state of the add, delete and save buttons.
 * loadSettings stands apart from the edit: it reads the chosen file, keeps the result in m_loaded
 * and closes the dialog, after which savedSettings hands that result on.
 */
#include "reports/ui/trackSave.h"

#include "common/ui/dialog_support.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::reports
{

using common::named;

namespace
{

// Used as the window title of the "nothing chosen" messages; kNoSelections below is a message
// text.
const QString kInvalidSelection = QStringLiteral("Invalid Selection");
const QString kNoSelections = QStringLiteral("No selections were made.");

} // namespace

// The request is copied but the session is held by reference, so the session must outlive the
// dialog. The folder is worked out once here, so a later change of dataFolder does not move
// m_folder.
trackSave::trackSave(Session& session, const SavedSettingsRequest& request, QWidget* parent)
    : QDialog(parent), m_session(session), m_request(request),
      m_folder(storedNumbersFolder(session.settings.dataFolder))
{
    setObjectName(QStringLiteral("trackSave"));
    setWindowTitle(QStringLiteral("Saved Settings"));
    auto* grid = new QGridLayout(this);
    File1 = named(new QListWidget(this), "File1");
    List1 = named(new QListWidget(this), "List1");
    // Lets the user mark several codes, which addLine copies in one go. List2 keeps the default
    // single selection, which deleteLine relies on.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List2 = named(new QListWidget(this), "List2");
    Text2 = named(new QLineEdit(this), "Text2");
    Text1 = named(new QLineEdit(this), "Text1");
    Command2 = named(new QPushButton(QStringLiteral("Display File"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Add Line"), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Delete Line"), this), "Command4");
    Command7 = named(new QPushButton(QStringLiteral("Save File"), this), "Command7");
    Command6 = named(new QPushButton(QStringLiteral("Create File"), this), "Command6");
    Command5 = named(new QPushButton(QStringLiteral("Load Settings"), this), "Command5");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    grid->addWidget(new QLabel(QStringLiteral("Saved Files:"), this), 0, 0);
    grid->addWidget(File1, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Codes:"), this), 0, 1);
    grid->addWidget(List1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("File Lines:"), this), 0, 2);
    grid->addWidget(List2, 1, 2);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Summary Text To Add:"), this), 0, 0);
    fields->addWidget(Text2, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("File Name:"), this), 1, 0);
    fields->addWidget(Text1, 1, 1);
    grid->addLayout(fields, 2, 0, 1, 3);
    grid->addLayout(common::buttonRow({Command2, Command3, Command4, Command7, Command6, Command5, Command1}), 3, 0,
                    1, 3);

    connect(Command2, &QPushButton::clicked, this, &trackSave::displayFile);
    connect(Command3, &QPushButton::clicked, this, &trackSave::addLine);
    connect(Command4, &QPushButton::clicked, this, &trackSave::deleteLine);
    connect(Command7, &QPushButton::clicked, this, &trackSave::saveFile);
    connect(Command6, &QPushButton::clicked, this, &trackSave::createFile);
    connect(Command5, &QPushButton::clicked, this, &trackSave::loadSettings);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // Only the reading of the code table is wrapped here; the file list below is filled outside
    // trapErrors.
    trapErrors(m_session.interaction(), [this] { List1->addItems(codeLines(m_session.mainDb(), m_request.kind)); });
    refreshFiles();
    // Puts the dialog in its "no file open" state. It has to follow the creation of the buttons,
    // as it disables three of them.
    endEdit();
}

// Rebuilds the list from the folder, which drops the earlier choice. With no files, the list and
// "Display File" are disabled; "Load Settings" stays enabled and checks for a choice itself.
void trackSave::refreshFiles()
{
    File1->clear();
    File1->addItems(savedSettingFiles(m_folder, m_request.kind, m_session.settings.dataFolder));
    const bool any = File1->count() > 0;
    File1->setEnabled(any);
    Command2->setEnabled(any);
}

// The list shows bare file names, so the folder is put in front: "D:/sets" and "spring" give
// "D:/sets/spring". An empty result means that no row is current, which both callers test.
QString trackSave::chosenPath() const
{
    const QListWidgetItem* item = File1->currentItem();
    return item ? files::withSlash(m_folder) + item->text() : QString();
}

// Throws away the lines in List2 without asking, so anything worth keeping must be written before
// this call.
void trackSave::endEdit()
{
    m_openFile = false;
    List2->clear();
    for (QPushButton* b : {Command3, Command4, Command7})
        b->setEnabled(false);
}

void trackSave::displayFile()
{
    Interaction& ui = m_session.interaction();
    // List2 holds the lines of one file, so a second display would overwrite edits in progress.
    // The edit ends through saveFile, whichever way its question is answered.
    if (m_openFile) {
        ui.message(QStringLiteral("Please save currently open file or exit."), QStringLiteral("File Is Open"));
        return;
    }
    const QString path = chosenPath();
    if (path.isEmpty()) {
        ui.message(QStringLiteral("Please select a file."), kInvalidSelection);
        return;
    }
    trapErrors(ui, [&] {
        // The file is read before any state changes, so an exception here leaves the list, the
        // flag and the buttons as they were.
        const QStringList lines = readSavedSetting(path, m_session.settings.dataFolder);
        m_openFileName = path;
        m_openFile = true;
        List2->clear();
        List2->addItems(lines);
        for (QPushButton* b : {Command3, Command4, Command7})
            b->setEnabled(true);
    });
}

// Typed text goes first: when Text2 holds more than blanks, only that is added and marked codes
// wait for another click. Trimming serves the test alone, so " Spring" is added as "## Spring".
void trackSave::addLine()
{
    if (!Text2->text().trimmed().isEmpty()) {
        // A double quote would end the line's quoted field early, so none is kept.
        List2->addItem(QStringLiteral("##") + QString(Text2->text()).remove(QLatin1Char('"')));
        Text2->clear();
        return;
    }
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    if (chosen.isEmpty()) {
        m_session.interaction().message(kNoSelections, kInvalidSelection);
        return;
    }
    // Walks the rows instead of the selected items, so codes are added in list order, not in
    // whatever order selectedItems() gives. Codes already in List2 are not checked for.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) List2->addItem(QString(List1->item(i)->text()).remove(QLatin1Char('"')));
}

// takeItem() gives up ownership, hence the delete. Returning at once also avoids walking on over
// rows whose numbers have just shifted down by one.
void trackSave::deleteLine()
{
    for (int i = 0; i < List2->count(); ++i) {
        if (List2->item(i)->isSelected()) {
            delete List2->takeItem(i);
            return;
        }
    }
    m_session.interaction().message(kNoSelections, QStringLiteral("Invalid Delete Selection"));
}

void trackSave::saveFile()
{
    Interaction& ui = m_session.interaction();
    // No is the preselected answer, and it discards the edit: the lines are not written, yet
    // endEdit() below still clears them.
    if (ui.message(QStringLiteral("OK to save changes ?"), QStringLiteral("Save File"), Buttons::YesNo,
                   Icon::Question, Answer::No) == Answer::Yes) {
        QStringList lines;
        for (int i = 0; i < List2->count(); ++i)
            lines << List2->item(i)->text();
        trapErrors(ui, [&] { writeSavedSetting(m_openFileName, lines, m_session.settings.dataFolder); });
    } else {
        ui.message(QStringLiteral("Changes were cancelled"), QStringLiteral("CANCELCHANGES"));
    }
    endEdit();
}

void trackSave::createFile()
{
    const auto path = savedSettingPath(m_folder, Text1->text(), m_request.kind);
    if (!path) {
        m_session.interaction().message(QStringLiteral("Please enter a file name."), QStringLiteral("Invalid File"));
        return;
    }
    trapErrors(m_session.interaction(), [&] {
        // A setting of that name keeps its lines: creating never empties a saved file.
        createSavedSetting(*path, m_session.settings.dataFolder);
        m_openFileName = *path;
        // Comes after the creation so that the new file is listed, which also enables "Display
        // File" when it is the first one. Creating does not show the file's lines.
        refreshFiles();
    });
}

// Loads from the file on disk, not from List2, so edits that were not saved are not part of the
// answer.
void trackSave::loadSettings()
{
    Interaction& ui = m_session.interaction();
    const QString path = chosenPath();
    if (path.isEmpty()) {
        ui.message(QStringLiteral("Please select a file."), kInvalidSelection);
        return;
    }
    if (ui.message(QStringLiteral("OK to load settings for: ") + File1->currentItem()->text(),
                   QStringLiteral("Load Settings"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    trapErrors(ui, [&] {
        m_openFileName = path;
        m_loaded =
            loadSavedSetting(path, m_request.kind, m_session.settings.dataFolder, m_request.classField);
        // Placed after the load in the same block, so an exception from loadSavedSetting skips it
        // and the dialog stays open.
        accept();
    });
}

std::optional<LoadedSelection> savedSettings(QWidget* parent, Session& session, const SavedSettingsRequest& request)
{
    trackSave dialog(session, request, parent);
    session.interaction().exec(dialog);
    // The dialog's result code is not needed, as m_loaded is filled only on the way to accept().
    // The return value is a copy, made before the dialog is destroyed.
    return dialog.loaded();
}

} // namespace kx::reports
