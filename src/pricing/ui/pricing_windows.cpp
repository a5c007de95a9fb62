#include "pricing/ui/pricing_windows.h"

#include "pricing/ui/classification_windows.h"
#include "pricing/ui/avgCostSetup.h"
#include "pricing/ui/unfairTrade.h"

namespace kx::pricing
{

using common::showModal;

void registerPricingWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuSetupSales"), showModal<SalesCat>);
    registry.add(QStringLiteral("mnuSetupTerms"), showModal<InvTerms>);
    registry.add(QStringLiteral("mnuSetupCig"), showModal<CigTotals>);
    registry.add(QStringLiteral("mnuSetupPrice"), showModal<PriceClass>);
    registry.add(QStringLiteral("mnuUnfair"), showModal<unfairTrade>);
    registry.add(QStringLiteral("avgCostSetup"), showModal<avgCostSetup>);
}

} // namespace kx::pricing
