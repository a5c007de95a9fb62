#include "platform/jet/jet_date.h"

#include <cmath>

namespace kx::jet
{

namespace
{
const QDate& epoch()
{
    static const QDate day(1899, 12, 30);
    return day;
}
constexpr qint64 kFirstDay = -657434; // 100-01-01
constexpr qint64 kLastDay = 2958465;  // 9999-12-31
constexpr double kMsPerDay = 86400000.0;
} // namespace

std::optional<QDateTime> dateTimeOfDays(double days)
{
    if (!std::isfinite(days)) return std::nullopt;
    const double whole = std::trunc(days);
    if (whole < double(kFirstDay) || whole > double(kLastDay)) return std::nullopt;
    QDate date = epoch().addDays(qint64(whole));
    qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
    // A fraction a hair below one whole day is the next midnight.
    if (ms >= qint64(kMsPerDay)) {
        date = date.addDays(1);
        ms = 0;
        if (date.year() > 9999) return std::nullopt;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

std::optional<double> daysOf(const QDate& date, const QTime& time)
{
    if (!date.isValid()) return std::nullopt;
    const qint64 whole = epoch().daysTo(date);
    if (whole < kFirstDay || whole > kLastDay) return std::nullopt;
    const double part = time.isValid() ? time.msecsSinceStartOfDay() / kMsPerDay : 0.0;
    // Before the epoch the day counts down while the time of day still counts up.
    return whole >= 0 ? double(whole) + part : double(whole) - part;
}

} // namespace kx::jet
