#pragma once

#include "filings/pact/pact_common.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QAction;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kx
{
class Session;
}

// The controls the state filing windows have in common: the frame with the two dates, the report
// type and the status line, the run and Exit buttons and the "Options" menu with "Create Detail Log".
namespace kx::filings::pact
{

// The status line of a run: shown when the run starts, each text drawn at once unless texts come
// faster than anyone reads them.
class StatusLabel
{
public:
    StatusLabel() = default;
    explicit StatusLabel(QLabel* label) : m_label(label) {}
    void show(const QString& text);
    StatusText text()
    {
        return [this](const QString& t) { show(t); };
    }

private:
    QLabel* m_label = nullptr;
    QElapsedTimer m_drawn;
};

// The state filing windows of one period, a report type and a run button: the frame with the two
// dates (today when the window opens), the report types with the first chosen, the status line hidden
// until a run starts, and "Exit". The window's caption is "Special (Custom) Reports".
class StateReportWindow : public QDialog
{
    Q_OBJECT
public:
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOpt = nullptr;
    QAction* mnuDetail = nullptr; // "Create Detail Log"

protected:
    StateReportWindow(Session& session, QWidget* parent, const QString& name, const QString& frameCaption,
                      const QStringList& reportTypes, const QString& runCaption);
    // The run button's work; a failure is told in the error box.
    virtual void run() = 0;

    Session& m_session;
    QGridLayout* m_grid = nullptr; // of the frame: rows 0 to 2 are taken, a window adds below
    StatusLabel m_status;
};

// The "Status Window" frame of the retail accountability windows with its status box: shown while a run
// is under way, its texts drawn a few times a second at most.
class StatusFrame
{
public:
    StatusFrame(QGroupBox* frame, QLineEdit* line) : m_frame(frame), m_line(line) {}
    // Shows the frame until the guard goes.
    class Shown
    {
    public:
        explicit Shown(StatusFrame& s) : m_s(s) { m_s.open(); }
        ~Shown() { m_s.close(); }
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;

    private:
        StatusFrame& m_s;
    };
    void show(const QString& text);
    StatusText text()
    {
        return [this](const QString& t) { show(t); };
    }

private:
    void open();
    void close();
    QGroupBox* m_frame;
    QLineEdit* m_line;
    QElapsedTimer m_drawn;
};

// The Tennessee and California windows' common wiring: "OUTPUT PATH: " and the output folder when one is
// set, the two date boxes checked when left, OK running `run` through the error box, Exit closing.
void wireRetailWindow(QDialog& window, Session& session, QLabel* outputPath, QLineEdit* start, QLineEdit* end,
                      QPushButton* ok, QPushButton* exit, const std::function<void()>& run);

// The lines a run wrote changed or left out, in the warnings list that prints; nothing when there are none.
void listNotes(Session& session, const RunNotes& notes);

// The period the two boxes hold; a box without a date is told and gets the focus.
std::optional<Period> takePeriod(Interaction& ui, QLineEdit* start, QLineEdit* end);

} // namespace kx::filings::pact
