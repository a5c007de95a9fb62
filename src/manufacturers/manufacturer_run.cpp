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

bool confirmWeek(Interaction& ui, const QString& programText, const QDate& start, const QDate& end)
{
    return ui.message(QStringLiteral("Processing  ") + programText +
                          QStringLiteral("  data for the week: \n\n") + weekText(start, end) +
                          QLatin1Char('\n'),
                      QStringLiteral("Date Range To Process"), Buttons::OkCancel) == Answer::Ok;
}

std::optional<db::RecordLock> holdOrTell(Interaction& ui, db::Database& main)
{
    try {
        return holdWorkTables(main);
    } catch (const Error& e) {
        if (e.number() != err::RecordLocked) throw;
        ui.message(QStringLiteral("A manufacturer file is being created on another workstation."),
                   QStringLiteral("Manufacturer File"), Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }
}

void tellNoData(Interaction& ui, const QString& programText, const QDate& start, const QDate& end)
{
    ui.message(QStringLiteral("No  ") + programText.trimmed().left(8) +
                   QStringLiteral(" data was found for the date range:\n\n") + weekText(start, end) +
                   QLatin1Char('\n'),
               QStringLiteral("No Records Found"), Buttons::Ok);
}

void tellFailure(Interaction& ui, const Error& e)
{
    ui.message(e.description(), QStringLiteral("ERROR: ") + QString::number(e.number()), Buttons::Ok,
               Icon::Critical);
}

} // namespace kx::manufacturers
