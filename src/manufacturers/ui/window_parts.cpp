/*
 * Supplies the pieces the manufacturer windows share: a pair of week boxes, a status line for long
 * runs, small widget helpers and the snack-food run that joins them. That run takes the week from
 * the boxes, opens the status frame, feeds it progress texts and shows the summary before the
 * frame is hidden again. The older-layouts menu only prepares requests and passes them to a
 * callback.
 */
#include "manufacturers/ui/window_parts.h"

#include "common/ui/dialog_support.h"
#include "common/ui/pmLast.h"
#include "manufacturers/extraction.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace kx::manufacturers
{

namespace
{
const QString kDateShown = QStringLiteral("MM/dd/yyyy");
}

// Holds pointers to the caller's widgets, which must outlive their use here. Both boxes start
// disabled, and the event filter lets this object notice when the user leaves one.
WeekBoxes::WeekBoxes(Interaction& ui, QLineEdit* ending, QPushButton* changeEnding, QLineEdit* starting,
                     QPushButton* changeStarting, QObject* parent)
    : QObject(parent), m_ui(ui), m_ending(ending), m_starting(starting)
{
    end = QDate::currentDate();
    start = weekStart(end);
    ending->setText(end.toString(kDateShown));
    starting->setText(start.toString(kDateShown));
    ending->setEnabled(false);
    starting->setEnabled(false);
    ending->setMaxLength(10);
    starting->setMaxLength(10);
    ending->installEventFilter(this);
    starting->installEventFilter(this);
    // The copy in the capture gives each button its own box; a structured binding cannot be
    // captured directly in C++17.
    for (auto [button, box] : {std::pair{changeEnding, ending}, std::pair{changeStarting, starting}})
        connect(button, &QPushButton::clicked, this, [box = box] {
            box->setEnabled(true);
            box->setFocus();
        });
}

std::optional<QDate> WeekBoxes::dateIn(QLineEdit* box)
{
    const auto date = value::toDate(box->text());
    if (!date)
        m_ui.message(box == m_ending ? QStringLiteral("Please enter a valid ending date.")
                                     : QStringLiteral("Please enter a valid starting date."),
                     QStringLiteral("Invalid Date"));
    return date;
}

// Reads both boxes again just before a run, whatever the focus handling did. The ending date is
// stored before the starting box is checked, so start and end belong together only after true.
bool WeekBoxes::take()
{
    const auto ending = dateIn(m_ending);
    if (!ending) return false;
    end = *ending;
    const auto starting = dateIn(m_starting);
    if (!starting) return false;
    start = *starting;
    return true;
}

bool WeekBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_ending) {
            if (const auto date = dateIn(m_ending)) {
                end = *date;
                // A disabled starting box means the user has not unlocked it, so it follows the
                // ending date. Once unlocked, its own date is kept.
                if (!m_starting->isEnabled()) {
                    start = weekStart(end);
                    m_starting->setText(start.toString(kDateShown));
                }
            }
        } else if (watched == m_starting) {
            if (const auto date = dateIn(m_starting)) start = *date;
        }
    }
    // The event is only observed; passing it on lets the box do its normal focus handling.
    return QObject::eventFilter(watched, event);
}

QLabel* indicatorLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(text, parent), QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return label;
}

void showOutputPath(QLabel* label, const QString& folder)
{
    // Without a folder the label is left as it was, neither changed nor hidden.
    if (folder.isEmpty()) return;
    label->setText(QStringLiteral("OUTPUT PATH: ") + folder);
    label->show();
}

QAction* tickEntry(QMenu* menu, const QString& text, const char* name)
{
    QAction* a = named(menu->addAction(text), QString::fromLatin1(name));
    a->setCheckable(true);
    return a;
}

// The text is set on every call and only the forced repaint is limited. After a repaint at 0 ms,
// item texts at 40 and 90 ms are not drawn at once, while one at 130 ms is, and restarts the
// clock. The first call repaints because the timer is not yet valid.
void StatusLine::show(const QString& text)
{
    m_line->setText(text);
    const bool perItem = text.startsWith(QLatin1String("UIR")) || text.startsWith(QLatin1String("PD 1 Item"));
    if (!m_repainted.isValid() || m_repainted.elapsed() > 100 || !perItem) {
        m_line->repaint();
        m_repainted.restart();
    }
}

StatusLine::Shown StatusLine::open()
{
    m_frame->show();
    m_line->clear();
    // Painted immediately, since a run that keeps the event loop busy would otherwise delay the
    // frame's appearance.
    m_frame->window()->repaint();
    return Shown(this);
}

void StatusLine::close()
{
    m_line->clear();
    m_frame->hide();
}

std::optional<SnackFoodOutcome> runWindowSnackFood(Session& session, WeekBoxes& week, StatusLine& status,
                                                   SnackFoodRequest request)
{
    if (!week.take()) return std::nullopt;
    request.startDate = week.start;
    request.endDate = week.end;
    // The guard must stay a named variable: it keeps the frame open until this function returns or
    // throws, so also while the summary dialog is up.
    const auto shown = status.open();
    return runSnackFood(
        session, request, [&status](const QString& text) { status.show(text); },
        [&session](const SnackFoodOutcome& outcome) {
            common::pmLast::showModal(session, outcome.summary, outcome.files);
        });
}

QMenu* olderSnackFoodMenu(QMenu* options, bool singleFile, const SnackFoodChoice& run)
{
    QMenu* menu = options->addMenu(QStringLiteral("Older Snack-Food Layouts"));
    menu->setObjectName(QStringLiteral("mnuOlder"));
    const QDate opened = QDate::currentDate();
    // Each entry's request is copied into its connection, so it outlives this function. The menu
    // is the context object, so the connections end with it.
    const auto entry = [&](SnackFoodLayout layout, const char* name, const char* code, const char* what) {
        SnackFoodRequest request;
        request.layout = layout;
        request.code = QString::fromLatin1(code);
        request.programText = QString::fromLatin1(name);
        request.creationDate = opened;
        // "&&" shows one "&" in a menu.
        QAction* a = menu->addAction(QString(request.programText).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                                     QLatin1String(what));
        QObject::connect(a, &QAction::triggered, menu, [run, request] { run(request); });
    };
    entry(SnackFoodLayout::TwoFileOlder, "Frito Lay", "FL", ": Customer and Sales Files");
    entry(SnackFoodLayout::TwoFileOlder, "Kellogg", "KG", ": Customer and Sales Files");
    entry(SnackFoodLayout::TwoFileOlder, "M&M Mars", "MM", ": Customer and Sales Files");
    if (singleFile) entry(SnackFoodLayout::SingleFile, "M&M Mars", "MM", ": Single File");
    return menu;
}

} // namespace kx::manufacturers
