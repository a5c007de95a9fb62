#pragma once

#include <QString>
#include <QStringList>

namespace kx::admin
{

// The error numbers the troubleshooting window offers, after its heading entry.
QStringList troubleCodeList(); // "Select Error Code", "3024", ...
// What went wrong at start-up and what to do, for one error number.
QString troubleText(int number, const QString& dataFolder);

} // namespace kx::admin
