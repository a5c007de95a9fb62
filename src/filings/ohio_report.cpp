/*
 * Writes the Ohio sales file: a heading line, then one "~" line per customer number with posted
 * invoices in the period. runOhioReport checks the two dates through statePeriod, sums the twelve
 * sales columns per customer in one grouped query, takes name and address from a map keyed by
 * customer number, and writes the collected lines at the end. The category names in the heading
 * are passed in by the caller, in the form ohioCategoryNames returns.
 */
#include "filings/ohio_report.h"

#include "filings/state_file_format.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::filings
{

namespace rv = rowValue;

std::array<QString, 13> ohioCategoryNames(db::Database& main)
{
    std::array<QString, 13> names;
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category"))) {
        const int n = rv::whole(r, QStringLiteral("Sales_Category"));
        // A category outside 0 to 12 is passed over, since it would index past the thirteen names.
        // Entry 0 may be filled, but the report uses 1 to 12.
        if (n >= 0 && n <= 12) names[n] = rv::text(r, QStringLiteral("Category_Desc")).trimmed();
    }
    return names;
}

OhioOutcome runOhioReport(Session& session, const QString& startText, const QString& endText,
                          const std::array<QString, 13>& categoryNames,
                          const std::function<void(const QString&)>& status)
{
    Interaction& ui = session.interaction();
    const auto period = statePeriod(ui, startText, endText);
    if (!period) return {};
    const QDate start = period->start, end = period->end;
    db::Database& main = session.mainDb();
    QStringList sums;
    // Column numbers have two digits: c = 3 gives "SUM(Sales03) AS Sum03", an alias the row loop
    // builds again to fetch the sum.
    for (int c = 1; c <= 12; ++c)
        sums << QStringLiteral("SUM(Sales%1) AS Sum%1").arg(c, 2, 10, QLatin1Char('0'));
    const std::vector<db::Row> rows =
        main.rows(QStringLiteral("SELECT C_Number, %1 FROM Invoices_Updated "
                                 "WHERE Invoice_Date >= :start AND Invoice_Date < :after "
                                 "GROUP BY C_Number ORDER BY C_Number")
                      .arg(sums.join(QStringLiteral(", "))),
                  periodParams(start, end));
    // Leaving here keeps `written` false and the file name empty; nothing has been put on disk
    // yet.
    if (rows.empty()) {
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return {};
    }
    const std::map<int, db::Row> customers =
        customersOfPeriod(main, QStringLiteral("Invoices_Updated"), start, end);
    QStringList heading{QStringLiteral("Tax Number"), QStringLiteral("Name"),  QStringLiteral("Address"),
                        QStringLiteral("City"),       QStringLiteral("State"), QStringLiteral("Zip")};
    for (int c = 1; c <= 12; ++c)
        heading << categoryNames[c];
    QStringList file{tildeLine(heading)};
    for (const db::Row& r : rows) {
        const int number = rv::whole(r, QStringLiteral("C_Number"));
        if (status) status(QStringLiteral("Processing customer: ") + QString::number(number));
        // A customer without a row still gets its line with its sums: the name reads "N/A" and the
        // other five fields are empty.
        const auto it = customers.find(number);
        const auto field = [&](const char* name) {
            return it == customers.end() ? QString()
                                         : rv::text(it->second, QString::fromLatin1(name)).trimmed();
        };
        QStringList fields{
            field("C_SalesTaxNumber"), it == customers.end() ? QStringLiteral("N/A") : field("C_Name"),
            field("C_Address"),        field("C_City"),
            field("C_State"),          field("C_Zip")};
        for (int c = 1; c <= 12; ++c)
            fields << twoDecimals(
                rv::money(r, QStringLiteral("Sum%1").arg(c, 2, 10, QLatin1Char('0'))).toDouble());
        file << tildeLine(fields);
    }
    OhioOutcome out;
    // The name carries only the end date: a period ending 31 March 2024 gives "20240331_OHIO.txt",
    // whatever its start.
    out.file = stateReportFolder(session.settings) + end.toString(QStringLiteral("yyyyMMdd")) +
               QStringLiteral("_OHIO.txt");
    files::writeLines(out.file, file, files::Access::Default, stateReportFolder(session.settings));
    out.written = true;
    ui.message(QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + out.file, programTitle());
    return out;
}

} // namespace kx::filings
