#include "admin/ui/form_permissions.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace kx::admin
{

namespace
{
// The name a menu entry goes by: its own, or, for the entry that opens a menu, the menu's when only
// the menu was named. Windows name one or the other; both must be withheld alike.
QString entryName(QAction* a)
{
    if (!a->objectName().isEmpty() || !a->menu()) return a->objectName();
    return a->menu()->objectName();
}

// The menu entry that opens the menu holding the entry, or null for an entry of the menu bar.
QAction* holderOf(QAction* a)
{
    for (QObject* o : a->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) return menu->menuAction();
    return nullptr;
}

std::vector<FormControl> controlsOf(QWidget& window)
{
    std::vector<FormControl> controls;
    for (QAction* a : window.findChildren<QAction*>()) {
        const QString name = entryName(a);
        if (name.isEmpty() || a->isSeparator()) continue;
        QAction* holder = holderOf(a);
        controls.push_back({name, ControlKind::MenuEntry, a->text(), holder ? entryName(holder) : QString()});
    }
    for (QPushButton* b : window.findChildren<QPushButton*>())
        controls.push_back({b->objectName(), ControlKind::Button, b->text()});
    return controls;
}

QAction* actionNamed(QWidget& window, const QString& name)
{
    if (QAction* a = window.findChild<QAction*>(name)) return a;
    if (auto* menu = window.findChild<QMenu*>(name)) return menu->menuAction();
    return nullptr;
}

// Keeps a withheld control disabled whatever the window does later (a window that enables its
// entries as a record loads or a choice changes cannot give back what the user may not have).
class KeepDisabled : public QObject
{
public:
    explicit KeepDisabled(QWidget* w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            auto* w = static_cast<QWidget*>(watched);
            if (!w->testAttribute(Qt::WA_ForceDisabled)) w->setEnabled(false);
        }
        return false;
    }
};

void withhold(QAction* a)
{
    a->setEnabled(false);
    QObject::connect(a, &QAction::enabledChanged, a, [a](bool on) {
        if (on) a->setEnabled(false);
    });
}

void withhold(QWidget* w)
{
    w->setEnabled(false);
    new KeepDisabled(w);
}

Error missing(const QString& name)
{
    return Error(438, QStringLiteral("Object doesn't support this property or method: %1").arg(name));
}

void apply(QWidget& window, const PermissionEffect& e)
{
    const QByteArray property = e.name.toLatin1();
    switch (e.kind) {
    case PermissionEffect::Disable:
        if (QAction* a = actionNamed(window, e.name))
            withhold(a);
        else if (QWidget* w = window.findChild<QWidget*>(e.name))
            withhold(w);
        else
            throw missing(e.name);
        break;
    case PermissionEffect::Check: {
        QAction* a = actionNamed(window, e.name);
        if (!a) throw missing(e.name);
        a->setCheckable(true);
        a->setChecked(true);
        break;
    }
    case PermissionEffect::ClearFlag:
        if (!window.property(property.constData()).isValid()) throw missing(e.name);
        window.setProperty(property.constData(), false);
        break;
    }
}
} // namespace

void setFormPermissions(Session& session, QWidget& window)
{
    const auto effects = setFormPermissions(session, window.objectName(), controlsOf(window));
    try {
        for (const PermissionEffect& e : effects)
            apply(window, e);
    } catch (const Error& e) {
        session.interaction().message(e.description(), QStringLiteral("Set Form Permissions"), Buttons::Ok,
                                      Icon::None);
    }
}

} // namespace kx::admin
