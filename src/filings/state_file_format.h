#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <optional>

namespace kx
{
class Interaction;
class Session;
struct Settings;
} // namespace kx

// What the state files of the Texas, Ohio and Massachusetts filings share: the comma-delimited write
// format, the "~" files, the output folder and the category list of the special reporting code.
namespace kx::filings
{

// A number in plain decimal notation: at most 15 significant digits, no exponent, a whole value without
// a point (120), a fraction with its decimals (12.5), "-" in front when negative.
QString plainNumber(double value);

// A state window's period list: "Select A Period", the twelve months and the four quarters.
QStringList reportingPeriods();

// One record of the comma-delimited write format: fields separated by single commas, texts in double
// quotes (a quote inside is written unchanged), numbers bare, a missing database value as #NULL#.
class CommaRecord
{
public:
    CommaRecord& text(const QString& value);
    CommaRecord& number(double value);
    CommaRecord& whole(long long value);
    // A database value: Null as #NULL#, numbers bare, anything else as text.
    CommaRecord& value(const QVariant& value);
    // A text that may be Null in the database.
    CommaRecord& textOrNull(const QVariant& value);
    const QString& line() const { return m_line; }

private:
    void add(const QString& field);
    QString m_line;
    bool m_first = true;
};

// A line of a "~" file: every field, the last one too, followed by "~"; no quotes, no widths.
QString tildeLine(const QStringList& fields);

// Two decimals after a point, no digit before the point below 1 in magnitude: .00, .50, 1234.50, -12.50.
QString twoDecimals(double value);

// The folder the state files go to: the state report folder, else the data folder; ends with "/".
QString stateReportFolder(const Settings& settings);

// Option 100's code as stored: the windows read it rather than the working code, which holds the
// Special Reporting chooser's entry while a window opened through it is open.
QString configuredReportingCode(Session& session);

// The sales categories that a code lists after its first three characters ("MA 1.4." gives 1 and 4);
// text after the last "." is ignored. nullopt, with the entry at fault in `fault`, when an entry is
// empty or not a whole number from 0 to 12.
std::optional<std::array<bool, 13>> listedCategories(const QString& code, QString* fault = nullptr);

// The Customer rows of the customers with posted lines dated in the range, by number: one query for
// a whole run.
std::map<int, db::Row> customersOfPeriod(db::Database& main, const QString& linesTable, const QDate& start,
                                         const QDate& end);

// The two date boxes of a state window read as dates; a box that holds none is told ("Invalid Starting
// Date" or "Invalid Ending Date", titled "Invalid Entry"; the Florida window ends them with a full stop).
struct StatePeriod {
    QDate start;
    QDate end;
};
std::optional<StatePeriod> statePeriod(Interaction& ui, const QString& startText, const QString& endText,
                                       bool fullStop = false);

// Bound values of a date range, both ends included, for "Invoice_Date >= :start AND Invoice_Date < :after".
db::Params periodParams(const QDate& start, const QDate& end);

} // namespace kx::filings
