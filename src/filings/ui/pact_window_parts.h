#pragma once

#include "filings/pact_common.h"

#include <QElapsedTimer>

class QAction;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The controls the state filing windows have in common: the frame with the two dates, the report
// type and the status line, the run and Exit buttons and the "Options" menu with "Create Detail Log".
namespace kx::filings
{

struct StateWindowControls {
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
    QAction* mnuDetail = nullptr;
    QGridLayout* grid = nullptr; // of the frame: rows 0 to 2 are taken, a window adds below
};

// Lays the window out under its caption "Special (Custom) Reports": both dates today, the report
// types with the first chosen, the status line hidden. Exit closes the window.
StateWindowControls layOutStateWindow(QDialog& window, const QString& frameCaption,
                                      const QStringList& reportTypes, const QString& runCaption);

// The status line of a run: shown when the run starts, each text drawn at once unless texts come
// faster than anyone reads them.
class StatusLabel
{
public:
    explicit StatusLabel(QLabel* label) : m_label(label) {}
    void show(const QString& text);
    StatusText text()
    {
        return [this](const QString& t) { show(t); };
    }

private:
    QLabel* m_label;
    QElapsedTimer m_drawn;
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

// The period the two boxes hold; a box without a date is told and gets the focus.
std::optional<Period> takePeriod(Interaction& ui, QLineEdit* start, QLineEdit* end);

} // namespace kx::filings
