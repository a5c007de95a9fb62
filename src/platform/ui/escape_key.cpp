#include "platform/ui/escape_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kx
{

namespace
{
class EscapeDropper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        key->accept();
        return true;
    }
};
} // namespace

void ignoreEscape(QWidget& window) { window.installEventFilter(new EscapeDropper(&window)); }

} // namespace kx
