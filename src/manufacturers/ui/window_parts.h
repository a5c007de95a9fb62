#pragma once

#include <QDate>
#include <QObject>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QString;
class QWidget;

namespace kx
{
class Interaction;
}

namespace kx::manufacturers
{

// The blue, bold labels that show the windows' options and output folder.
QLabel* blueLabel(const QString& text, QWidget* parent, const char* name);
// An option menu entry with its check mark.
QAction* checkEntry(QMenu* menu, const QString& text, const char* name);

// The starting and ending date boxes of the manufacturer windows: both show the week ending today and
// start disabled; leaving a box takes its date or tells that it holds none ("Invalid Date"), and a new
// ending date moves the starting date along while that box has not been opened for change.
class WeekBoxes : public QObject
{
public:
    WeekBoxes(Interaction& ui, QLineEdit* start, QLineEdit* end, QObject* parent);

    // The date a box holds; a box that holds none is told.
    std::optional<QDate> dateIn(QLineEdit* box);

    QDate startDate;
    QDate endDate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interaction& m_ui;
    QLineEdit* m_start;
    QLineEdit* m_end;
};

} // namespace kx::manufacturers
