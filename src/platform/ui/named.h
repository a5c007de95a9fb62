#pragma once

#include <QString>

namespace kx {

// Gives a control its name as object name, so tests and other windows find it by that name.
template <typename T> T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}
template <typename T> T* named(T* control, const char* name) { return named(control, QString::fromLatin1(name)); }

} // namespace kx
