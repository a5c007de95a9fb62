#pragma once

#include <QString>
#include <QStringList>

namespace kx
{

// Starts an outside program as a process of its own and returns without waiting for it. The
// arguments go to the program as they are; no shell sees them. Throws kx::Error 53 "File not found"
// when the program does not exist, 75 when it cannot be started (not executable, ...).
void startProgram(const QString& program, const QStringList& arguments = {});

} // namespace kx
