/*
 * Takes a report list from one database group's rows and turns to a text file only when those rows
 * come to nothing. The file's text passes through a line parser that can also be used alone, and
 * both sources end in the same cut to the entry limit.
 */
#include "reports/custom_report_list.h"

#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QRegularExpression>

namespace kx::reports
{

std::vector<CustomReportEntry> customReportEntries(const QString& text, int fields)
{
    std::vector<CustomReportEntry> out;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineEnd, Qt::SkipEmptyParts)) {
        const QStringList items = files::commaItems(line);
        // Two items are needed even when fields is below 2, because title and file are read by
        // position.
        if (items.size() < fields || items.size() < 2) continue;
        out.push_back({items.at(0), items.at(1), fields > 2 ? items.at(2) : QString()});
    }
    return out;
}

std::optional<std::vector<CustomReportEntry>> customReportList(db::Database& main, const QString& dataFolder,
                                                               const CustomReportSource& source)
{
    std::vector<CustomReportEntry> out;
    if (source.group)
        for (const db::Row& r : main.rows(QStringLiteral("SELECT Report_Title, Report_Name FROM report "
                                                         "WHERE Group_ID = :g ORDER BY Report_Title"),
                                          {{QStringLiteral(":g"), *source.group}}))
            out.push_back({r.value(QStringLiteral("Report_Title")).toString(),
                           r.value(QStringLiteral("Report_Name")).toString(), QString()});
    // A source without a group and a group without rows both arrive here with an empty list.
    if (out.empty()) {
        const auto path =
            source.listFile.isEmpty() ? std::nullopt : files::findFile(dataFolder, source.listFile);
        if (!path) return std::nullopt;
        try {
            out = customReportEntries(files::readText(*path, dataFolder), source.fields);
        } catch (const Error&) {
            return std::nullopt;
        }
    }
    // With a limit of 25, a group of 30 rows keeps its first 25 by title.
    if (int(out.size()) > source.mostEntries) out.resize(std::size_t(source.mostEntries));
    return out;
}

} // namespace kx::reports
