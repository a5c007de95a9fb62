#pragma once

#include "manufacturers/tob_run.h"
#include "manufacturers/ui/window_parts.h"

#include <QDialog>
#include <optional>

class QAction;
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

namespace kx::manufacturers
{

// "Manufacturer Report - RAZEZEZU Format (TOB)": the weekly combined RAZEZEZU file of cigarettes,
// smokeless and other tobacco. The user checks the week and the options and presses OK; the run asks
// for the week, fills the work tables, writes the file and shows its summary, and the window stays open
// for another run.
class Tracking_Razezezu_TOB : public QDialog
{
    Q_OBJECT
public:
    // The main menu opens it for its entry "RAZEZEZU: COMBINED 'TOB'" alone, which the window shows.
    explicit Tracking_Razezezu_TOB(Session& session, QWidget* parent = nullptr,
                                   const QString& programText = QStringLiteral("RAZEZEZU: COMBINED 'TOB'"));

    const TobWindowState& state() const { return m_state; }
    const TobOutcome& lastRun() const { return m_last; }

    bool COMBINED_FILE = true;

    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuOlder = nullptr; // the older snack-food layouts
    QAction* mnuOverWrite = nullptr;
    QAction* mnuQuarter = nullptr;
    QAction* mnuTestData = nullptr;
    QAction* mnuXTax = nullptr;

private:
    void runFile();

    Session& m_session;
    TobWindowState m_state;
    TobOutcome m_last;
    WeekBoxes* m_week = nullptr;
    std::optional<StatusLine> m_status;
};

} // namespace kx::manufacturers
