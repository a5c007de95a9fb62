#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kx::test
{

// What a file holds; "(none)" when there is no such file.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

} // namespace kx::test
