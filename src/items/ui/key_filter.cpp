/*
 * Swallows unwanted key presses before they reach the entry box it was installed on, and hands the
 * rest to the default handling.
 */
#include "items/ui/key_filter.h"

#include "common/text.h"

#include <QApplication>
#include <QKeyEvent>

namespace kx::items
{

void NumericKeys::install(QObject* box, bool point, bool minus)
{
    // The box is also the filter's parent, so Qt deletes the filter together with the box.
    box->installEventFilter(new NumericKeys(point, minus, box));
}

bool NumericKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1 || key->key() == Qt::Key_Backspace || text[0].unicode() < 32 ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QObject::eventFilter(watched, event);
    const int code = text[0].unicode();
    // Without m_point just '0' to '9' count; m_minus admits '-' at any position.
    const bool taken = (m_point ? common::numericKeyFilter(code) != 0 : (code >= '0' && code <= '9')) ||
                       (m_minus && code == '-');
    if (taken) return QObject::eventFilter(watched, event);
    QApplication::beep();
    return true;
}

} // namespace kx::items
