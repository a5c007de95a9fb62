#pragma once

#include "manufacturers/tracking_run.h"
#include "manufacturers/ui/window_parts.h"

#include <QDialog>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::manufacturers
{

// "Manufacturer Diskette Programs": one week's file for one manufacturer program (PM Stars and its
// sister programs). The user checks the week and the options and presses OK; the run warns of
// cigarettes outside the PM program, asks for the week, fills the work tables, writes the file and shows
// its summary, and the window stays open for another run. "View Files" lists the files written in the
// data folder and opens one in the desktop's viewer.
class Tracking : public QDialog
{
    Q_OBJECT
public:
    // The main menu opens it for the program chosen there, which the window shows as its only entry.
    Tracking(Session& session, const QString& programText, QWidget* parent = nullptr,
             TrackingHooks hooks = TrackingHooks::built());

    const TrackingOutcome& lastRun() const { return m_last; }
    // The program "Open File" starts with the file's full path: the desktop's viewer.
    QString viewer = QStringLiteral("/usr/bin/xdg-open");

    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command7 = nullptr;
    QListWidget* File1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QListWidget* File2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuOverwrite = nullptr;
    QAction* mnuQuarter = nullptr;
    QAction* mnuViewFile = nullptr;
    // The snack-food programs' older layouts, which nothing else starts.
    QMenu* mnuOlder = nullptr;
    QAction* mnuOlderTwoFiles = nullptr;
    QAction* mnuOlderSingle = nullptr;
    // The day the window was opened, which the snack-food files give as their creation date.
    QDate creationDate = QDate::currentDate();

private:
    void runFile(SnackFoodLayout layout = SnackFoodLayout::TwoFile);
    void viewFiles();
    void refreshFiles();
    void openFile();

    Session& m_session;
    TrackingHooks m_hooks;
    TrackingOutcome m_last;
    WeekBoxes* m_week = nullptr;
    std::optional<StatusLine> m_status;
};

} // namespace kx::manufacturers
