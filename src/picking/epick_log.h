#pragma once

#include "data/catalogue.h"

#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Session;
}

namespace kx::picking
{

struct EPickTotals;

// The picking log of the data folder, written when returns are processed and the log is kept.
inline QString ePickLogFileName()
{
    return QStringLiteral("ePickLog.mdb");
}
// Its table ePick_Orders: one row per picked section of a processed return file.
db::TableDef ePickOrdersTableDef();

// A total record's HHMMSS as a time of day; fails with 13 when it is none.
QTime ePickTime(const QString& hhmmss);
// The minutes from start to end to two places; an end before the start lies on the next day.
double ePickMinutes(const QTime& start, const QTime& end);

// The log rows of the order's sections, in order, up to the first section whose totals cannot be read
// (failure then says why).
std::vector<db::Row> ePickLogRows(db::Database& main, std::int32_t order, const EPickTotals& totals,
                                  std::optional<Error>& failure);
// processEPICK_LOG: a row for each section the totals hold. A failure is told ("Write ePick LOG
// Entry") and ends the logging; the rows of the sections before it are written.
void processEPickLog(Session& session, std::int32_t order, const EPickTotals& totals);

} // namespace kx::picking
