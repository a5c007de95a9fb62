/*
 * Serves the label prompt: it lists the price-label definitions, checks the typed count and
 * derives the pricing report's name from a definition.
 */
#include "picking/label_prompt.h"

#include "platform/convert.h"

namespace kx::picking
{

std::vector<LabelDefinition> priceLabelDefinitions(db::Database& db)
{
    std::vector<LabelDefinition> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Report_Title, Report_Name FROM report "
                                                   "WHERE Group_ID = 3 ORDER BY Report_Title")))
        out.push_back({value::toText(r.value(QStringLiteral("Report_Title"))),
                       value::toText(r.value(QStringLiteral("Report_Name")))});
    return out;
}

bool forItemScreen(const LabelPromptInput& input)
{
    return input.fromWhere == QLatin1String("Item");
}

LabelCount labelCount(const QString& typed)
{
    // Blank input is tested first to get its own message. Zero and negative numbers are accepted
    // as counts; printBundleLabels prints nothing for them.
    if (typed.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("Please enter 'Number of Labels' to print.")};
    const auto number = value::toNumber(typed);
    if (!number) return {std::nullopt, QStringLiteral("Non-Numeric Data")};
    return {value::toLong(*number), {}};
}

QString pricingReportOf(const LabelDefinition& definition)
{
    // "Shelf.rpt" gives "Shelf". The ending itself is not checked, and a name of four characters
    // or fewer becomes empty.
    return definition.reportName.chopped(std::min<qsizetype>(4, definition.reportName.size()));
}

} // namespace kx::picking
