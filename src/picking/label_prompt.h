#pragma once

#include "db/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx::picking
{

// A price-label definition: a report of group 3 of the report list.
struct LabelDefinition {
    QString title;      // Report_Title, as the list shows it
    QString reportName; // Report_Name, the report's file name ending in ".rpt"
};
// Every price-label definition, in Report_Title order.
std::vector<LabelDefinition> priceLabelDefinitions(db::Database& db);

// "Order Labels": fromWhere "Orders" (bundle labels of the order on screen) or "Item" (pricing labels
// of the item on screen, with the choice of a definition and the caption the item screen sets).
struct LabelPromptInput {
    QString fromWhere;
    QString caption;                          // empty keeps "Order Labels"
    std::vector<LabelDefinition> definitions; // read for the item screen only
};
struct LabelPromptResult {
    std::int32_t labelsToPrint = 0;
    std::optional<QString> pricingReport; // item screen: the definition's report name without ".rpt"
};

bool forItemScreen(const LabelPromptInput& input);

// The label count as typed: the count, or the refusal's text (titled "Invalid Entry").
struct LabelCount {
    std::optional<std::int32_t> count;
    QString refusal;
};
LabelCount labelCount(const QString& typed);

// The setting pricingReport for a chosen definition: its report name without the last four characters.
QString pricingReportOf(const LabelDefinition& definition);

} // namespace kx::picking
