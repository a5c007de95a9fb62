#pragma once

#include "manufacturers/razezezu_run.h"
#include "manufacturers/ui/window_parts.h"

#include <QDialog>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kx
{
class Session;
}
namespace kx::common
{
class WindowRegistry;
}

namespace kx::manufacturers
{

// "Manufacturer Report - RAZEZEZU Format": the weekly RAZEZEZU file of the program the main menu chose
// (cigarettes, the combined file, A.D.A.M.S., PEPSICO), or the inventory-only file of one vendor. The
// user checks the week and the options and presses OK; the run asks for the week, fills the work
// tables, writes the file and its listing and shows the summary; the window stays open for another run.
// The smokeless and snack-food programs' files are written by the windows registered for them.
class Tracking_Razezezu : public QDialog
{
    Q_OBJECT
public:
    Tracking_Razezezu(Session& session, const common::WindowRegistry* registry, QWidget* parent,
                      const QString& programText);

    const RazezezuOutcome& lastRun() const { return m_last; }
    const SnackFoodOutcome& lastSnackFood() const { return m_lastSnackFood; }
    // What OK last handed to the run (vendorSelect and the header codes among it).
    const RazezezuRunRequest& lastRequest() const { return m_request; }

    bool COMBINED_FILE = false;

    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuOlder = nullptr; // the older snack-food layouts
    QAction* mnuOverWrite = nullptr;
    QAction* mnuQuarter = nullptr;
    QAction* mnuTestData = nullptr;
    QAction* mnuTob = nullptr;
    QMenu* mnuSpecial = nullptr;
    QAction* mnuIonly = nullptr;

private:
    void runFile();

    Session& m_session;
    const common::WindowRegistry* m_registry;
    RazezezuRunRequest m_request;
    RazezezuOutcome m_last;
    SnackFoodOutcome m_lastSnackFood;
    WeekBoxes* m_week = nullptr;
    std::optional<StatusLine> m_status;
};

} // namespace kx::manufacturers
