/*
 * Holds the dialogue around a manufacturer run: it asks for the week, takes the work tables and
 * reports what went wrong or was left out. The functions keep no state of their own; the week's
 * wording comes from weekText throughout, so question, empty-week message and summary title name
 * it alike. Expected stops come back as values, such as false or nullopt, for the caller to act
 * on.
 */
#include "manufacturers/manufacturer_run.h"

#include "manufacturers/extraction.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"

namespace kx::manufacturers
{

QString weekText(const QDate& start, const QDate& end)
{
    return value::formatDate(start, QStringLiteral("Long Date")) + QStringLiteral(" thru ") +
           value::formatDate(end, QStringLiteral("Long Date"));
}

QString amountText(double v)
{
    return value::formatNumber(v, QStringLiteral("0.00"));
}

bool confirmWeek(Interaction& ui, const QString& programText, const QDate& start, const QDate& end,
                 const QString& more)
{
    // Any answer other than OK counts as a refusal.
    return ui.message(QStringLiteral("Processing  ") + programText +
                          QStringLiteral("  data for the week: \n\n") + weekText(start, end) +
                          QLatin1Char('\n') + more,
                      QStringLiteral("Date Range To Process"), Buttons::OkCancel) == Answer::Ok;
}

std::optional<db::RecordLock> holdOrTell(Interaction& ui, db::Database& main)
{
    try {
        return holdWorkTables(main);
    } catch (const Error& e) {
        // Only a lock held elsewhere is an expected outcome; any other database error goes on to
        // the caller, so nullopt always means that the user has been told about the other run.
        if (e.number() != err::RecordLocked) throw;
        ui.message(QStringLiteral("A manufacturer file is being created on another workstation."),
                   QStringLiteral("Manufacturer File"), Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
}

void tellNoData(Interaction& ui, const QString& program, const QDate& start, const QDate& end)
{
    ui.message(QStringLiteral("No  ") + program + QStringLiteral(" data was found for the date range:\n\n") +
                   weekText(start, end) + QLatin1Char('\n'),
               QStringLiteral("No Records Found"), Buttons::Ok);
}

QString summaryTitle(const QString& programText, const QDate& start, const QDate& end)
{
    return programText + QStringLiteral(" data summary for:  \n\n") + weekText(start, end);
}

common::ManufacturerSummary failedWriter(Interaction& ui, const Error& e, const QString& title)
{
    // The Error ends here as a message box and is not thrown again, so a caller goes on with the
    // returned summary. Its freeLine is what marks the failure there; the fields not set below
    // keep their defaults.
    ui.message(e.description(), QStringLiteral("ERROR: ") + QString::number(e.number()), Buttons::Ok,
               Icon::Critical);
    common::ManufacturerSummary summary;
    summary.title = title;
    summary.freeLine = QStringLiteral("File NOT created");
    return summary;
}

void tellNonReported(Interaction& ui, db::Database& main)
{
    const auto left = nonReportedCustomers(main);
    // With nobody to list, no box interrupts the run.
    if (left.empty()) return;
    QString text = QStringLiteral("The following customers will not be reported (status='NR'):\n\n");
    for (const auto& [number, name] : left)
        text += QString::number(number) + QStringLiteral(" : ") + name + QLatin1Char('\n');
    ui.message(text, QStringLiteral("Non Reported Customers"), Buttons::Ok, Icon::Exclamation);
}

} // namespace kx::manufacturers
