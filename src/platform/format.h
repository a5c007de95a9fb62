#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Numbers and dates printed through format patterns ("#,##0.00", "mm/dd/yyyy", ...), the same for
// screens, reports and export files.
namespace kx::value
{

// Number patterns: "0" a digit always shown, "#" a digit shown when there is one, "." the decimal
// point, "," between digit placeholders groups thousands, "%" multiplies by 100; anything else, text
// in double quotes and a character after "\" are printed as they stand. Up to four sections
// separated by ";" (positive;negative;zero;null); a negative value without a section of its own gets
// "-" in front of the whole result ("-$5.00"). Amounts round half away from zero after the 15-digit
// decimal step; a result that rounds to zero shows no sign. Named formats: "General Number",
// "Currency", "Fixed", "Standard", "Percent", "Yes/No", "True/False", "On/Off".
// Examples: 1234.5 with "#,##0.00" gives 1,234.50; 0.5 with "$.00" gives $.50.
QString formatNumber(double value, const QString& pattern);
QString formatNumber(const QVariant& value, const QString& pattern);
inline QString formatNumber(Currency value, const QString& pattern)
{
    return formatNumber(value.toDouble(), pattern);
}

// Date patterns (letters in either case): d dd ddd dddd, m mm mmm mmmm (minutes after an hour), yy
// yyyy, y (day of the year), h hh, n nn, s ss, AM/PM am/pm A/P, "/" and ":"; anything else as it
// stands. Named formats: "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time". Names of months and days are English.
// Examples: "mm/dd/yyyy" gives 03/05/2024, "mmm dd yyyy" Mar 05 2024, "yyyymmdd" 20240305.
QString formatDate(const QDateTime& value, const QString& pattern);
QString formatDate(const QDate& value, const QString& pattern);
QString formatTime(const QTime& value, const QString& pattern);

// Any field value: dates and times by the date rules, numbers and numeric text by the number rules,
// other text unchanged; null gives "" (or the fourth section of a number pattern).
QString formatValue(const QVariant& value, const QString& pattern);

} // namespace kx::value
