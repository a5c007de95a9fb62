#include "manufacturers/ui/window_parts.h"

#include "manufacturers/extraction.h"
#include "platform/convert.h"
#include "platform/interaction.h"

#include "platform/ui/named.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>

namespace kx::manufacturers
{

namespace
{
const QString kDateShown = QStringLiteral("MM/dd/yyyy");
}

QLabel* blueLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(text, parent), QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return label;
}

QAction* checkEntry(QMenu* menu, const QString& text, const char* name)
{
    QAction* a = named(menu->addAction(text), QString::fromLatin1(name));
    a->setCheckable(true);
    return a;
}

WeekBoxes::WeekBoxes(Interaction& ui, QLineEdit* start, QLineEdit* end, QObject* parent)
    : QObject(parent), m_ui(ui), m_start(start), m_end(end)
{
    endDate = QDate::currentDate();
    startDate = weekStart(endDate);
    m_end->setText(endDate.toString(kDateShown));
    m_start->setText(startDate.toString(kDateShown));
    m_end->setEnabled(false);
    m_start->setEnabled(false);
    m_end->setMaxLength(10);
    m_start->setMaxLength(10);
    m_start->installEventFilter(this);
    m_end->installEventFilter(this);
}

std::optional<QDate> WeekBoxes::dateIn(QLineEdit* box)
{
    const auto date = value::toDate(box->text());
    if (!date)
        m_ui.message(box == m_end ? QStringLiteral("Please enter a valid ending date.")
                                  : QStringLiteral("Please enter a valid starting date."),
                     QStringLiteral("Invalid Date"));
    return date;
}

bool WeekBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_end) {
            if (const auto date = dateIn(m_end)) {
                endDate = *date;
                if (!m_start->isEnabled()) {
                    startDate = weekStart(endDate);
                    m_start->setText(startDate.toString(kDateShown));
                }
            }
        } else if (watched == m_start) {
            if (const auto date = dateIn(m_start)) startDate = *date;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kx::manufacturers
