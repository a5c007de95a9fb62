/*
 * Builds the text of state filing records and gathers what those filings read first: the dates,
 * the reporting code, its categories and the customers of a period. CommaRecord grows one line
 * through chained calls, each ending in add, which places the commas; its numbers go through
 * plainNumber. periodParams supplies the bounds that customersOfPeriod binds.
 */
#include "filings/state_file_format.h"

#include "platform/convert.h"
#include "platform/currency.h"
#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"

#include <cmath>

namespace kx::filings
{

QString plainNumber(double value)
{
    // Zero must leave before the logarithm below, which has no finite value for it; infinities and
    // NaN are written as 0 as well.
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    const double v = decimal15(value);
    // 15 significant digits: as many decimals as the magnitude leaves, trailing zeros dropped.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // 1234.5 has magnitude 3 and gets 11 decimals, 15 digits in all. From magnitude 14 upwards
    // there are no decimals, and very small values stop at 30.
    const int decimals = std::clamp(14 - magnitude, 0, 30);
    QString t = QString::number(v, 'f', decimals);
    // Zeros are dropped only behind a point; without this test a large whole number would lose its
    // own final zeros.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // A negative value too small for 30 decimals has shrunk to "-0" by now.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

void CommaRecord::add(const QString& field)
{
    if (!m_first) m_line += QLatin1Char(',');
    m_first = false;
    m_line += field;
}

CommaRecord& CommaRecord::text(const QString& value)
{
    add(QLatin1Char('"') + value + QLatin1Char('"'));
    return *this;
}

CommaRecord& CommaRecord::number(double value)
{
    add(plainNumber(value));
    return *this;
}

CommaRecord& CommaRecord::whole(long long value)
{
    add(QString::number(value));
    return *this;
}

CommaRecord& CommaRecord::value(const QVariant& value)
{
    if (value.isNull()) {
        add(QStringLiteral("#NULL#"));
        return *this;
    }
    if (const auto n = rowValue::storedNumber(value)) return number(*n);
    return text(value.toString());
}

// Unlike value(), this does not try the value as a number, so a code made of digits still goes out
// in quotes.
CommaRecord& CommaRecord::textOrNull(const QVariant& value)
{
    if (value.isNull()) {
        add(QStringLiteral("#NULL#"));
        return *this;
    }
    return text(value.toString());
}

QString tildeLine(const QStringList& fields)
{
    QString line;
    for (const QString& f : fields)
        line += f + QLatin1Char('~');
    return line;
}

QString twoDecimals(double value)
{
    return value::formatNumber(value, QStringLiteral(".00"));
}

QString stateReportFolder(const Settings& settings)
{
    return files::withSlash(settings.specialReportPath.isEmpty() ? settings.dataFolder
                                                                 : settings.specialReportPath);
}

QString configuredReportingCode(Session& session)
{
    const auto row = session.mainDb().first(
        QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 100"));
    return row ? rowValue::text(*row, QStringLiteral("Option_Value")) : QString();
}

// Each "." closes an entry. "MA 1..4." fails at the second point, because an empty entry is no
// number, and `fault` is then empty. "MA 1.4" gives only 1, since the 4 is never closed. A code of
// three characters or fewer gives a result with no category set, not nullopt.
std::optional<std::array<bool, 13>> listedCategories(const QString& code, QString* fault)
{
    std::array<bool, 13> flags{};
    QString entry;
    for (const QChar ch : code.mid(3)) {
        if (ch != QLatin1Char('.')) {
            entry += ch;
            continue;
        }
        bool ok = false;
        const int n = entry.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > 12) {
            if (fault) *fault = entry;
            return std::nullopt;
        }
        flags[n] = true;
        entry.clear();
    }
    return flags;
}

std::optional<StatePeriod> statePeriod(Interaction& ui, const QString& startText, const QString& endText,
                                       bool fullStop)
{
    const QString stop = fullStop ? QStringLiteral(".") : QString();
    // The start is checked first and a failure returns at once, so the user gets one message even
    // when both boxes are wrong.
    const auto start = value::toDate(startText.trimmed());
    if (!start) {
        ui.message(QStringLiteral("Invalid Starting Date") + stop, QStringLiteral("Invalid Entry"));
        return std::nullopt;
    }
    const auto end = value::toDate(endText.trimmed());
    if (!end) {
        ui.message(QStringLiteral("Invalid Ending Date") + stop, QStringLiteral("Invalid Entry"));
        return std::nullopt;
    }
    return StatePeriod{*start, *end};
}

db::Params periodParams(const QDate& start, const QDate& end)
{
    // The upper bound is the day after the end, to be compared with "<": an end of 2024-03-31
    // binds 2024-04-01, which keeps times of day on the 31st in the range.
    return {{QStringLiteral(":start"), start.toString(Qt::ISODate)},
            {QStringLiteral(":after"), end.addDays(1).toString(Qt::ISODate)}};
}

std::map<int, db::Row> customersOfPeriod(db::Database& main, const QString& linesTable, const QDate& start,
                                         const QDate& end)
{
    // The table name is put into the query text because a name cannot be a bound value. The number
    // is read before emplace moves the row into the map, and a second row with the same number is
    // dropped.
    std::map<int, db::Row> out;
    for (db::Row& r :
         main.rows(QStringLiteral("SELECT * FROM Customer WHERE C_Number IN (SELECT C_Number FROM %1 "
                                  "WHERE Invoice_Date >= :start AND Invoice_Date < :after)")
                       .arg(linesTable),
                   periodParams(start, end)))
        out.emplace(rowValue::whole(r, QStringLiteral("C_Number")), std::move(r));
    return out;
}

QStringList reportingPeriods()
{
    // The position carries the meaning: 1 to 12 are the months, 13 to 16 the quarters, and 0 is
    // the prompt.
    return {QStringLiteral("Select A Period"), QStringLiteral("January"),     QStringLiteral("February"),
            QStringLiteral("March"),           QStringLiteral("April"),       QStringLiteral("May"),
            QStringLiteral("June"),            QStringLiteral("July"),        QStringLiteral("August"),
            QStringLiteral("September"),       QStringLiteral("October"),     QStringLiteral("November"),
            QStringLiteral("December"),        QStringLiteral("1st Quarter"), QStringLiteral("2nd Quarter"),
            QStringLiteral("3rd Quarter"),     QStringLiteral("4th Quarter")};
}

} // namespace kx::filings
