#include "picking/ui/picking_windows.h"

#include "items/pricing_labels.h"
#include "picking/ui/labelOrderPrompt.h"

namespace kx::picking
{

void registerPickingWindows(common::WindowRegistry& registry)
{
    registry.addDialog<items::PricingLabelRequest, items::PricingLabelChoice>(
        items::pricingLabelPrompt,
        [](QWidget*, Session& session,
           const items::PricingLabelRequest& request) -> std::optional<items::PricingLabelChoice> {
            LabelPromptInput input;
            input.fromWhere = QStringLiteral("Item");
            input.caption = request.caption;
            input.definitions = priceLabelDefinitions(session.mainDb());
            const auto answer = labelOrderPrompt::ask(session.interaction(), input);
            if (!answer) return std::nullopt;
            return items::PricingLabelChoice{answer->labelsToPrint, answer->pricingReport};
        });
}

} // namespace kx::picking
