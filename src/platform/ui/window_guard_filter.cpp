#include "platform/ui/window_guard_filter.h"

#include "platform/window_guard.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QWidget>

namespace kx
{

namespace
{
class WindowGuardFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || qobject_cast<QProgressDialog*>(w)) return false;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
        beforeWindow(w->objectName().isEmpty() ? w->windowTitle() : w->objectName());
        return false;
    }
};
} // namespace

void installWindowGuard(QApplication& app) { app.installEventFilter(new WindowGuardFilter(&app)); }

} // namespace kx
