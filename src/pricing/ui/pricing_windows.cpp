#include "pricing/ui/pricing_windows.h"

#include "items/ui/InvMaint.h"
#include "pricing/ui/InvExpand.h"
#include "pricing/ui/InvQtyDisc.h"
#include "pricing/ui/avgCostSetup.h"
#include "pricing/ui/classification_windows.h"
#include "pricing/ui/unfairTrade.h"
#include "session/session.h"

#include <QLineEdit>

namespace kx::pricing
{

using common::showModal;

namespace
{
// A window of the item the item screen shows, with its trimmed description.
template <typename Window> common::AfterWindow showForItem(QWidget* parent, Session& session)
{
    auto* item = qobject_cast<items::InvMaint*>(parent);
    if (!item || !item->currentItem()) return common::AfterWindow::Nothing;
    Window window(session, *item->currentItem(), item->box(QStringLiteral("Description"))->text().trimmed(),
                  parent);
    session.interaction().exec(window);
    return common::AfterWindow::Nothing;
}
} // namespace

void registerPricingWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuSetupSales"), showModal<SalesCat>);
    registry.add(QStringLiteral("mnuSetupTerms"), showModal<InvTerms>);
    registry.add(QStringLiteral("mnuSetupCig"), showModal<CigTotals>);
    registry.add(QStringLiteral("mnuSetupPrice"), showModal<PriceClass>);
    registry.add(QStringLiteral("mnuUnfair"), showModal<unfairTrade>);
    registry.add(QStringLiteral("avgCostSetup"), showModal<avgCostSetup>);
    // The item screen's windows for the item it shows.
    registry.add(QStringLiteral("InvMaint/mnuExpanded"), showForItem<InvExpand>);
    registry.add(QStringLiteral("InvMaint/mnuQtyDisc"), showForItem<InvQtyDisc>);
}

} // namespace kx::pricing
