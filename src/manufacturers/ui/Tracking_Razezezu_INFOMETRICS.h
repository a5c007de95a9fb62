#pragma once

#include "manufacturers/infometrics_run.h"
#include "manufacturers/ui/window_parts.h"

#include <QDialog>
#include <QElapsedTimer>
#include <array>
#include <optional>

class QAction;
class QFrame;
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

// "Manufacturer Report - INFOMETRICS": the weekly file for the INFOMETRICS data service. The user checks
// the week and the options and presses OK; the run asks for the week, fills the work tables, writes the
// file and the window shows its record counts, staying open for another run.
class Tracking_Razezezu_INFOMETRICS : public QDialog
{
    Q_OBJECT
public:
    explicit Tracking_Razezezu_INFOMETRICS(Session& session, QWidget* parent = nullptr);

    const InfometricsOutcome& lastRun() const { return m_last; }

    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QFrame* Shape1 = nullptr;
    std::array<QLabel*, 5> Label22{};
    // "TEST DATA ONLY" in the summary of a test file.
    QLabel* Label23 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuOverWrite = nullptr;
    QAction* mnuTestData = nullptr;
    // The tobacco extraction of the manufacturer windows on this window's week, which writes no file.
    QMenu* mnuTobacco = nullptr;

private:
    void runFile();
    void runTobacco(const QString& code);
    void showCount(const QString& text);

    Session& m_session;
    InfometricsOutcome m_last;
    WeekBoxes* m_week = nullptr;
    std::optional<StatusLine> m_status;
    QElapsedTimer m_counted;
};

} // namespace kx::manufacturers
