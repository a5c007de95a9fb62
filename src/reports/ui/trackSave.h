#pragma once

#include "reports/saved_selections.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::reports
{

// "Saved Settings": the saved settings of one kind in the stored-numbers folder, to look at, edit,
// create and load. Its code list is the kind's code table; a load answers the opener with the file's
// name, its condition and its display text.
class trackSave : public QDialog
{
    Q_OBJECT
public:
    trackSave(Session& session, const SavedSettingsRequest& request, QWidget* parent = nullptr);

    // What "Load Settings" loaded; nothing until then.
    const std::optional<LoadedSelection>& loaded() const { return m_loaded; }

    QListWidget *File1, *List1, *List2;
    QLineEdit *Text2, *Text1;
    QPushButton *Command2, *Command3, *Command4, *Command7, *Command6, *Command5, *Command1;

private:
    void refreshFiles();
    QString chosenPath() const;
    void displayFile();
    void addLine();
    void deleteLine();
    void saveFile();
    void createFile();
    void loadSettings();
    void endEdit();

    Session& m_session;
    SavedSettingsRequest m_request;
    QString m_folder;
    bool m_openFile = false;
    QString m_openFileName;
    std::optional<LoadedSelection> m_loaded;
};

// Shows the dialog modally; the loaded setting, or nothing when it was left without a load.
std::optional<LoadedSelection> savedSettings(QWidget* parent, Session& session, const SavedSettingsRequest& request);

} // namespace kx::reports
