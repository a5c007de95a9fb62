#pragma once

#include <QString>
#include <QWidget>

namespace kx::test
{

// A window's picture for looking at its layout, kept when KX_SCREENSHOTS names a folder.
inline void saveShot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    window.show();
    window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace kx::test
