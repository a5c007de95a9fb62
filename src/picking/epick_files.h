#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kx
{
class Error;
class Interaction;
} // namespace kx

namespace kx::picking
{

// The part of every ePick file name that ties it to its order: the order number in six digits (or
// more), ".", the order date as yyyymmdd.
QString ePickOrderDateKey(std::int32_t order, const QDate& orderDate);

// The order's files in the ePick folder with that ending ("RTN", "PND"), letters matched without
// regard to case, in ascending order of name. Throws kx::Error 76 when the folder is missing.
QStringList ePickOrderFiles(const QString& ePickPath, std::int32_t order, const QDate& orderDate,
                            const QString& ending);

// A failure of the ePick side: its number, a blank and its description under the title.
void tellEPickError(Interaction& ui, const Error& e, const QString& title);

} // namespace kx::picking
