#pragma once

#include "manufacturers/snack_food.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace kx
{
class Interaction;
class Session;
} // namespace kx

namespace kx::manufacturers
{

// The manufacturer windows' week: the ending and starting date boxes, shown as "mm/dd/yyyy" (ten
// characters at most), today and six days before when the window opens, each unlocked by its "Change"
// button. Leaving a box with a
// date takes it (the ending date moves a locked starting date along); leaving it with anything else
// says "Please enter a valid ending date." (or starting), titled "Invalid Date".
class WeekBoxes : public QObject
{
public:
    WeekBoxes(Interaction& ui, QLineEdit* ending, QPushButton* changeEnding, QLineEdit* starting,
              QPushButton* changeStarting, QObject* parent);

    // The date a box holds; a box that holds none is told.
    std::optional<QDate> dateIn(QLineEdit* box);
    // The ending box, then the starting box, taken as typed: false (the user told) when one holds no date.
    bool take();

    QDate start;
    QDate end;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interaction& m_ui;
    QLineEdit* m_ending;
    QLineEdit* m_starting;
};

// The status line of a run in its frame: item by item the texts come faster than anyone reads them, so
// those of the item passes ("UIR", "PD 1 Item") are drawn a few times a second, every other text at once.
class StatusLine
{
public:
    StatusLine(QWidget* frame, QLineEdit* line) : m_frame(frame), m_line(line) {}
    void show(const QString& text);

    // The frame shown, its line empty, until the guard goes (a run that throws hides it too), unless
    // `keep()` leaves the last step in view.
    class Shown
    {
    public:
        explicit Shown(StatusLine* s) : m_s(s) {}
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
        ~Shown()
        {
            if (m_s) m_s->close();
        }
        void keep() { m_s = nullptr; }

    private:
        StatusLine* m_s;
    };
    [[nodiscard]] Shown open();
    void close();

private:
    QWidget* m_frame;
    QLineEdit* m_line;
    QElapsedTimer m_repainted;
};

// An option's indicator: a bold blue label, named.
QLabel* indicatorLabel(const QString& text, QWidget* parent, const char* name);
// "OUTPUT PATH: " and the folder the files go to, shown only when one is set.
void showOutputPath(QLabel* label, const QString& folder);
// A menu entry with a tick, named.
QAction* tickEntry(QMenu* menu, const QString& text, const char* name);

// One snack-food run of a window: the week of its boxes (the ending date first), its status line and
// the summary dialog. Nothing runs when a box holds no date.
std::optional<SnackFoodOutcome> runWindowSnackFood(Session& session, WeekBoxes& week, StatusLine& status,
                                                   SnackFoodRequest request);

// The RAZEZEZU windows' older snack-food layouts under their Options menu: the two files of each program
// and, with `singleFile`, the M&M Mars single file. `run` is given the run's request without its week;
// the creation date is the day the menu was made (the window opened).
using SnackFoodChoice = std::function<void(const SnackFoodRequest&)>;
QMenu* olderSnackFoodMenu(QMenu* options, bool singleFile, const SnackFoodChoice& run);

} // namespace kx::manufacturers
