#pragma once

#include "db/db.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kx
{
class Session;
namespace report
{
class ReportControl;
}
} // namespace kx

namespace kx::items
{

// What the item screen asks of the label-count prompt (a window of the picking area, reached through
// the registry as `pricingLabelPrompt`) and what it answers: how many labels and which price-label
// definition's report (its name without ".rpt") prints them.
struct PricingLabelRequest {
    QString caption; // "Pricing Labels: " and the item's description
};
struct PricingLabelChoice {
    std::int32_t labelsToPrint = 0;
    std::optional<QString> pricingReport;
};
inline const QString pricingLabelPrompt = QStringLiteral("pricingLabelPrompt");

// Inventory_Labels of labels.mdb: one row per pricing label, copied from the item's row. Every row
// carries the workstation that wrote it and the report selects on it, so two workstations printing
// at once each print their own.
db::TableDef inventoryLabelsTableDef();
// Whether the data folder has its label database (it comes with the data; the entry needs it).
bool hasLabelsDatabase(const QString& dataFolder);
// Opens the data folder's labels.mdb (3024 when there is none: it comes with the data) and gives it
// Inventory_Labels, or the workstation field, when an older file lacks them.
std::unique_ptr<db::Database> openInventoryLabels(Session& session);

// Replaces this workstation's rows by `count` copies of the item; the other workstations' rows stay.
// Returns the rows written (0 when the item is not on file).
int fillInventoryLabels(Session& session, db::Database& labels, std::int32_t itemNumber, int count);

// The report's file: the data folder and the chosen definition, or "pricingLabels8167.rpt" without one.
QString pricingLabelsReportFile(const QString& dataFolder, const QString& pricingReport);
// The report's selection of this workstation's rows.
QString inventoryLabelsSelection(std::int32_t workstation);

// "Print Pricing Labels" after the prompt: this workstation's rows, then the report over them (shown
// by name first under the support switch). Any failure is told titled "Pricing Labels Error: " and
// its number. `run` runs the report; by default ReportControl::run().
void printPricingLabels(Session& session, std::int32_t itemNumber, const PricingLabelChoice& choice,
                        const std::function<void(report::ReportControl&)>& run = {});

} // namespace kx::items
