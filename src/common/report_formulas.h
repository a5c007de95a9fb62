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

// A text between apostrophes as the formula language reads it: each apostrophe in it doubled, so it
// stays one quoted value ('O''Hara').
inline QString quotedText(const QString& value)
{
    QString v = value;
    return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A date with month and day in two digits: Date(2024,01,05).
inline QString formulaDatePadded(const QDate& d)
{
    return QStringLiteral("Date(") + d.toString(QStringLiteral("yyyy,MM,dd")) + QLatin1Char(')');
}

// A formula slot name='value' whose value keeps its apostrophes (doubled), so names such as O'Hara fit.
inline QString quotedFormula(const QString& name, const QString& value)
{
    return name + QLatin1Char('=') + quotedText(value);
}

} // namespace kx::common
