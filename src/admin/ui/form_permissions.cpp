#include "admin/ui/form_permissions.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

namespace kx::admin
{

namespace
{
std::vector<FormControl> controlsOf(QWidget& window)
{
    std::vector<FormControl> controls;
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->isSeparator())
            controls.push_back({a->objectName(), ControlKind::MenuEntry, a->text()});
    for (QPushButton* b : window.findChildren<QPushButton*>())
        controls.push_back({b->objectName(), ControlKind::Button, b->text()});
    return controls;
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
        if (QAction* a = window.findChild<QAction*>(e.name))
            a->setEnabled(false);
        else if (QWidget* w = window.findChild<QWidget*>(e.name))
            w->setEnabled(false);
        else
            throw missing(e.name);
        break;
    case PermissionEffect::Check: {
        QAction* a = window.findChild<QAction*>(e.name);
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
