#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

// A Jet file keeps a date and time as a day number (a double): the whole days from 1899-12-30,
// negative before it, and as its fraction the time of day, which counts forward from midnight on
// either side of that day (-1.25 is 1899-12-29 06:00, -0.25 is 1899-12-30 06:00). It is a wall-clock
// day and time: no time zone enters either way, so a time that a summer-time change skips or repeats
// where the program runs reads and writes as it is. The engine holds years 100 to 9999.
namespace kx::jet
{

// The date and time of a day number, to the millisecond, as a QDateTime in UTC whose fields are the
// wall-clock day and time (a local one could not hold a time a summer-time change skips); nothing
// for no number or one outside years 100 to 9999.
std::optional<QDateTime> dateTimeOfDays(double days);
// The day number of the wall-clock date and time, whatever the QDateTime's time zone says; nothing
// for an invalid date or one outside years 100 to 9999.
std::optional<double> daysOf(const QDate& date, const QTime& time);

} // namespace kx::jet
