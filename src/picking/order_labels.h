#pragma once

#include "picking/label_prompt.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx
{
class Session;
namespace report
{
class ReportControl;
}
namespace orders
{
struct OrderContext;
}
} // namespace kx

// Bundle labels ("Print Bundle Labels") and product labels ("Print Product Labels") of the order on
// screen, printed through the distributor's label reports with the label's number (and the run's
// total) as formulas. While the invoice of a recalled order has changes not printed again, both only
// say so.
namespace kx::picking
{

struct LabelRunHooks {
    // "Order Labels": the count to print; nullopt after Cancel.
    std::function<std::optional<LabelPromptResult>(const LabelPromptInput&)> labelOrderPrompt;
    // Runs the label report; by default report::ReportControl::run().
    std::function<void(report::ReportControl&)> run;
};

// The form of a bundle-label report by its name: the copies form prints one run of the same label
// (labelCount=0) that many times; the other form one run per label with labelTotal and labelCount.
bool bundleCopiesForm(const QString& orderLabelReport);

// mnuOLabels_Click: as many bundle labels as the user asks for, with orderLabelReport. A failure is
// told with its description, titled "Label Print".
void printBundleLabels(Session& session, report::ReportControl& labelRpt, const orders::OrderContext& context,
                       const LabelRunHooks& hooks);

// mnuProdLabels_Click: for every line of the screen's line list (its view and sort) whose sales
// category is flagged, one label per unit ordered (one for a line sold in units, "U"), numbered from
// 1, one copy each, with productLabelReport. A line whose category has no flag (outside 0 to 12, or
// empty) is skipped like an unflagged one.
void printProductLabels(Session& session, report::ReportControl& labelRpt,
                        const orders::OrderContext& context,
                        const std::array<std::int32_t, 13>& productLabelCategories,
                        const LabelRunHooks& hooks);

} // namespace kx::picking
