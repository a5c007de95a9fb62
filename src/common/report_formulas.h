#pragma once

#include <QDate>
#include <QString>

// Pieces of the selection formulas and formula slots the report entries hand their reports.
namespace kx::common
{

// A date as the selection formulas write it: Date (2003,1,5).
inline QString formulaDate(const QDate& d)
{
    return QStringLiteral("Date (%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace kx::common
