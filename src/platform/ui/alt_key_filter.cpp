#include "platform/ui/alt_key_filter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kx
{

namespace
{
class AltKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Alt (with or without Shift): AltGr, which types characters on many keyboards, is not it.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::AltModifier && mods != (Qt::AltModifier | Qt::ShiftModifier)) return false;
        if (key->text().isEmpty() || !key->text().front().isPrint()) return false;
        // The shortcuts had their turn before the key reached a widget; what is left would be typed.
        const bool typesText = qobject_cast<QLineEdit*>(watched) || qobject_cast<QTextEdit*>(watched) ||
                               qobject_cast<QPlainTextEdit*>(watched) ||
                               qobject_cast<QAbstractSpinBox*>(watched) || qobject_cast<QComboBox*>(watched) ||
                               (watched->parent() && (qobject_cast<QTextEdit*>(watched->parent()) ||
                                                      qobject_cast<QPlainTextEdit*>(watched->parent())));
        if (!typesText) return false;
        event->accept();
        return true;
    }
};
} // namespace

void installAltKeyFilter(QApplication& app) { app.installEventFilter(new AltKeyFilter(&app)); }

} // namespace kx
