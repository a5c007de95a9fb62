/*
 * Turns the section totals of a processed return into rows of the picking log. ePickLogRows joins
 * the order's header data with each section's text fields; the time and number conversions throw
 * on text they cannot read, and it hands back the rows built so far together with that failure.
 * processEPickLog writes such rows to the log database in one transaction and tells a failure
 * last, while processEPickReturn calls ePickLogRows itself and queues the rows with its own
 * commit.
 */
#include "picking/epick_log.h"

#include "common/money.h"
#include "picking/epick_files.h"
#include "picking/epick_returns.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::picking
{

using data::textField;
using data::typedField;
using db::FieldType;

db::TableDef ePickOrdersTableDef()
{
    // Start_Time and End_Time are text of eight characters, the length of the "hh:mm:ss" that
    // ePickLogRows writes.
    return db::TableDef{QStringLiteral("ePick_Orders"),
                        {typedField("Order_Number", FieldType::Long),
                         typedField("Order_Date", FieldType::Date), typedField("Pick_Date", FieldType::Date),
                         typedField("C_Number", FieldType::Long), textField("C_Name", 50),
                         textField("Section", 2), typedField("User_Number", FieldType::Long),
                         typedField("Bundles", FieldType::Double), typedField("Lines", FieldType::Double),
                         typedField("Qty", FieldType::Double), textField("Start_Time", 8),
                         textField("End_Time", 8), typedField("totalMinutes", FieldType::Double)},
                        {data::indexOn("Order_Number", "Order_Number")}};
}

QTime ePickTime(const QString& hhmmss)
{
    // "093015" is read as "09:30:15".
    const QTime t = QTime::fromString(hhmmss.left(2) + QLatin1Char(':') + hhmmss.mid(2, 2) +
                                          QLatin1Char(':') + hhmmss.right(2),
                                      QStringLiteral("hh:mm:ss"));
    // The length is tested too because the three cuts overlap on shorter text: "12345" would give
    // "12:34:45", a valid time.
    if (hhmmss.size() < 6 || !t.isValid()) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    return t;
}

double ePickMinutes(const QTime& start, const QTime& end)
{
    int seconds = start.secsTo(end);
    // From 23:50:00 to 00:10:00 secsTo gives -85200; a day's 86400 seconds added make 1200, which
    // is 20 minutes. Equal times stay 0.
    if (seconds < 0) seconds += 24 * 60 * 60;
    return common::roundCents(seconds / 60.0);
}

std::vector<db::Row> ePickLogRows(db::Database& main, std::int32_t order, const EPickTotals& totals,
                                  std::optional<Error>& failure)
{
    std::vector<db::Row> rows;
    try {
        // The LEFT JOIN keeps the header's date and customer number when the customer record is
        // missing. An order that is not found leaves h an empty row and is not a failure.
        const db::Row h =
            main.first(QStringLiteral("SELECT h.Order_Date, h.C_Number, c.C_Name FROM Order_Header h LEFT JOIN "
                                      "Customer c ON c.C_Number = h.C_Number WHERE h.Order_Number = :o"),
                       {{QStringLiteral(":o"), order}})
                .value_or(db::Row{});
        const std::pair<const char*, const QStringList*> sections[] = {{"01", &totals.section1},
                                                                       {"02", &totals.section2}};
        for (const auto& [section, fields] : sections) {
            // value(0) of an empty list is an empty string, so a section whose total record was
            // not in the file is passed over here without an error.
            if (fields->value(0).isEmpty()) continue;
            const QTime start = ePickTime(fields->value(5));
            const QTime end = ePickTime(fields->value(6));
            // An empty field is logged as null, while text that is no number fails. The throw
            // comes while the row is still being built, so no partly filled row reaches the list.
            const auto number = [](const QString& t) {
                if (t.isEmpty()) return QVariant();
                if (!value::isNumeric(t)) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
                return QVariant(value::toDouble(t));
            };
            rows.push_back({{QStringLiteral("Order_Number"), order},
                            {QStringLiteral("Order_Date"), h.value(QStringLiteral("Order_Date"))},
                            {QStringLiteral("Pick_Date"), QDate::currentDate()},
                            {QStringLiteral("C_Number"), h.value(QStringLiteral("C_Number"))},
                            {QStringLiteral("C_Name"), h.value(QStringLiteral("C_Name"))},
                            {QStringLiteral("Section"), QString::fromLatin1(section)},
                            {QStringLiteral("User_Number"), number(fields->value(1))},
                            {QStringLiteral("Bundles"), number(fields->value(2))},
                            {QStringLiteral("Lines"), number(fields->value(3))},
                            {QStringLiteral("Qty"), number(fields->value(4))},
                            {QStringLiteral("Start_Time"), start.toString(QStringLiteral("hh:mm:ss"))},
                            {QStringLiteral("End_Time"), end.toString(QStringLiteral("hh:mm:ss"))},
                            {QStringLiteral("totalMinutes"), ePickMinutes(start, end)}});
        }
    } catch (const Error& e) {
        // The rows already pushed are still returned: with a bad time in section 02, the row of
        // section 01 is there to be written and the failure says why the second is missing.
        failure = e;
    }
    return rows;
}

void processEPickLog(Session& session, std::int32_t order, const EPickTotals& totals)
{
    std::optional<Error> failure;
    try {
        // Through the data layer: a file of the data folder, or its schema when the folder is on a server.
        const auto log = db::Database::open(session.settings.dataFolder + ePickLogFileName());
        // A section that cannot be read does not throw here; it comes back in failure, and the
        // rows before it are still written below.
        const std::vector<db::Row> rows = ePickLogRows(session.mainDb(), order, totals, failure);
        // The sections read before a failure, together: a stop in between leaves none of them.
        db::Transaction t(*log);
        for (const db::Row& r : rows)
            log->insert(QStringLiteral("ePick_Orders"), r);
        t.commit();
    } catch (const Error& e) {
        // A failure to open or write the log replaces one from reading the totals, so the user
        // sees a single message.
        failure = e;
    }
    if (failure) tellEPickError(session.interaction(), *failure, QStringLiteral("Write ePick LOG Entry"));
}

} // namespace kx::picking
