/*
 * Wording and small decisions shared by the manufacturer runs: the week's date text, the question
 * before a run, the hold on the work tables and the reports of an empty or failed run. weekText
 * builds the date range that askDateRange puts into its question; tellNoRecords takes that text
 * ready-made from its caller.
 */
#include "manufacturers/run_support.h"

#include "manufacturers/extraction.h"
#include "platform/error.h"
#include "platform/format.h"
#include "session/session.h"

namespace kx::manufacturers
{

QString weekText(const QDate& start, const QDate& end)
{
    return value::formatDate(start, QStringLiteral("Long Date")) + QStringLiteral(" thru ") +
           value::formatDate(end, QStringLiteral("Long Date"));
}

bool askDateRange(Interaction& ui, const QString& program, const QDate& start, const QDate& end)
{
    // Only an explicit OK counts; any other answer returns false.
    return ui.message(QStringLiteral("Processing  ") + program + QStringLiteral("  data for the week: \n\n") +
                          weekText(start, end) + QLatin1Char('\n'),
                      QStringLiteral("Date Range To Process"), Buttons::OkCancel) == Answer::Ok;
}

std::optional<db::RecordLock> holdWorkTablesOrTell(Session& session)
{
    try {
        return holdWorkTables(session.mainDb());
    } catch (const Error& e) {
        // Only the lock conflict becomes a message and an empty result; every other database error
        // goes on to the caller.
        if (e.number() != err::RecordLocked) throw;
        session.interaction().message(QStringLiteral("A manufacturer file is being created on another workstation."),
                                      QStringLiteral("Manufacturer File"), Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
}

void tellNoRecords(Interaction& ui, const QString& program, const QString& week)
{
    ui.message(QStringLiteral("No  ") + program + QStringLiteral(" data was found for the date range:\n\n") + week +
                   QLatin1Char('\n'),
               QStringLiteral("No Records Found"), Buttons::Ok);
}

common::ManufacturerSummary failedWriter(Interaction& ui, const Error& e, const QString& title)
{
    ui.message(e.description(), QStringLiteral("ERROR: ") + QString::number(e.number()), Buttons::Ok,
               Icon::Critical);
    // Just the title and the free line are set, so the summary carries no totals of a file that
    // was not made.
    common::ManufacturerSummary summary;
    summary.title = title;
    summary.freeLine = QStringLiteral("File NOT created");
    return summary;
}

} // namespace kx::manufacturers
