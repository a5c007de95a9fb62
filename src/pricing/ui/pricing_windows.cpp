#include "pricing/ui/pricing_windows.h"

#include "customers/ui/CustMain.h"
#include "items/quick_grid_jobs.h"
#include "items/ui/InvMaint.h"
#include "platform/convert.h"
#include "pricing/contract_prices.h"
#include "pricing/ui/CP_Form.h"
#include "pricing/ui/CigInfo.h"
#include "pricing/ui/CompPricing.h"
#include "pricing/ui/InvExpand.h"
#include "pricing/ui/InvPromoMoney.h"
#include "pricing/ui/InvQtyDisc.h"
#include "pricing/ui/PromoDesc.h"
#include "pricing/ui/Q_CPMaint.h"
#include "pricing/ui/Q_PromoPricing.h"
#include "pricing/ui/avgCostSetup.h"
#include "pricing/ui/classification_windows.h"
#include "pricing/ui/customer_promotion_windows.h"
#include "pricing/ui/exclusion_windows.h"
#include "pricing/ui/extDeposits.h"
#include "pricing/ui/frmSubclass.h"
#include "pricing/ui/invFuture.h"
#include "pricing/ui/itemPriceCalc.h"
#include "pricing/ui/itemPriceFormulas.h"
#include "pricing/ui/open_promotion_windows.h"
#include "pricing/ui/padPricing.h"
#include "pricing/ui/promotion_windows.h"
#include "pricing/ui/unfairTrade.h"
#include "session/session.h"

#include <QLineEdit>

namespace kx::pricing
{

using common::AfterWindow;
using common::showModal;

namespace
{
// The item screen's exclusion windows act on the item it shows.
template <typename Window> AfterWindow itemExclusions(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<items::InvMaint*>(parent);
    if (!screen) return AfterWindow::Nothing;
    Window window(session,
                  {screen->currentItem().value_or(0), screen->box(QStringLiteral("Description"))->text()},
                  parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

AfterWindow vendorExclusions(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<customers::CustMain*>(parent);
    if (!screen) return AfterWindow::Nothing;
    vendor_exclusions window(
        session, {static_cast<std::int32_t>(screen->currentCustomer()), screen->C_NAME->text()}, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

// The customer screen's "&Price Adjustments", for the customer it shows (stored before it opens us). The
// contract-only flag the contract window hands back is stored with the customer, whom the screen then
// shows afresh.
AfterWindow priceAdjustments(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<customers::CustMain*>(parent);
    if (!screen) return AfterWindow::Nothing;
    const auto customer =
        adjustmentCustomer(session.mainDb(), static_cast<std::int32_t>(screen->currentCustomer()));
    if (!customer) return AfterWindow::Nothing;
    CP_Form window(session, *customer, parent);
    session.interaction().exec(window);
    if (window.authorizedOnly())
        setAuthorizedOnly(session.mainDb(), customer->number, *window.authorizedOnly());
    return AfterWindow::Nothing;
}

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
// A promotion window of the item the item screen shows, with its number, description and size: the
// item special and the customer item promotions.
template <typename Window> common::AfterWindow showForPromoItem(QWidget* parent, Session& session)
{
    auto* item = qobject_cast<items::InvMaint*>(parent);
    if (!item || !item->currentItem()) return common::AfterWindow::Nothing;
    Window window(session,
                  {*item->currentItem(), item->box(QStringLiteral("Description"))->text(),
                   item->box(QStringLiteral("Size"))->text()},
                  parent);
    session.interaction().exec(window);
    return common::AfterWindow::Nothing;
}
// The item promotions given to the customer the customer screen shows.
AfterWindow customerPromotions(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<customers::CustMain*>(parent);
    if (!screen) return AfterWindow::Nothing;
    frmSpecialXC window(
        session, {static_cast<std::int32_t>(screen->currentCustomer()), screen->C_NAME->text()}, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}
// The components of the shipper the item screen shows, from the items of its sales category.
common::AfterWindow showComponents(QWidget* parent, Session& session)
{
    auto* item = qobject_cast<items::InvMaint*>(parent);
    if (!item || !item->currentItem()) return common::AfterWindow::Nothing;
    CompPricing window(session,
                       {*item->currentItem(), item->box(QStringLiteral("Description"))->text(),
                        value::toLong(QVariant(item->box(QStringLiteral("Sales_Category"))->text()), 0)},
                       parent);
    session.interaction().exec(window);
    return common::AfterWindow::Nothing;
}
// The cigarette fields of the item the item screen shows, written by their own window: the item is
// saved before and shown afresh after it.
common::AfterWindow showCigInfo(QWidget* parent, Session& session)
{
    auto* item = qobject_cast<items::InvMaint*>(parent);
    if (!item || !item->currentItem() || !item->saveRecord()) return common::AfterWindow::Nothing;
    const std::int32_t number = *item->currentItem();
    CigInfo window(session, number, item->box(QStringLiteral("Description"))->text().trimmed(), parent);
    if (session.interaction().exec(window) == QDialog::Accepted) item->showItem(number);
    return common::AfterWindow::Nothing;
}
} // namespace

void registerPricingWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuSetupSales"), showModal<SalesCat>);
    registry.add(QStringLiteral("mnuSetupTerms"), showModal<InvTerms>);
    registry.add(QStringLiteral("mnuSetupCig"), showModal<CigTotals>);
    registry.add(QStringLiteral("mnuSetupPrice"), showModal<PriceClass>);
    registry.add(QStringLiteral("InvMaint/mnuExclState"), itemExclusions<itemExclusions_State>);
    registry.add(QStringLiteral("InvMaint/mnuExclZip"), itemExclusions<itemExclusions_Zip>);
    registry.add(QStringLiteral("cust_vendorExclusions"), vendorExclusions);
    registry.add(QStringLiteral("mnuUnfair"), showModal<unfairTrade>);
    registry.add(QStringLiteral("avgCostSetup"), showModal<avgCostSetup>);
    registry.add(QStringLiteral("CP_Form"), priceAdjustments);
    registry.add(QStringLiteral("mnuCPDup"), showModal<Q_CPMaint>);
    // The item screen's windows for the item it shows.
    registry.add(QStringLiteral("InvMaint/mnuExpanded"), showForItem<InvExpand>);
    registry.add(QStringLiteral("InvMaint/mnuQtyDisc"), showForItem<InvQtyDisc>);
    // Promotions: definitions, subclasses, item specials and open-stock promotions.
    registry.add(QStringLiteral("mnuPromoDef"), showModal<PromoDef>);
    registry.add(QStringLiteral("mnuQPromo"), showModal<Q_PromoPricing>);
    registry.add(QStringLiteral("mnuSetupSubclass"), showModal<frmSubclass>);
    registry.add(QStringLiteral("mnuOpenPromo"), showModal<PromoCode1>);
    registry.add(QStringLiteral("InvMaint/mnuPromo"), showForPromoItem<InvPromo>);
    registry.add(QStringLiteral("InvMaint/mnuCustPromo"), showForPromoItem<frmSpecialXI>);
    registry.add(QStringLiteral("frmSpecialXC"), customerPromotions);
    registry.add(QStringLiteral("mnuPCF"), showModal<itemPriceFormulas>);
    // The item screen's price calculators and future prices, with their typed hand-off.
    registry.addDialog<items::ItemPriceCalcInput, items::ItemPriceCalcResult>(items::priceCalcWindow,
                                                                              &itemPriceCalc::run);
    registry.addDialog<items::PadPricingInput, items::PadPricingResult>(items::pricePadWindow,
                                                                        &padPricing::run);
    registry.addDialog<items::InvFutureInput, items::InvFutureResult>(items::futurePricingWindow,
                                                                      &invFuture::run);
    registry.add(QStringLiteral("InvMaint/cmdExtDeposit"), showForItem<extDeposits>);
    registry.add(QStringLiteral("InvMaint/mnuPromoMoney"), showForItem<InvPromoMoney>);
    registry.add(QStringLiteral("InvMaint/mnuComponents"), showComponents);
    registry.add(QStringLiteral("InvMaint/mnuCigInfo"), showCigInfo);
    registry.addDialog<items::PromoDescInput, items::PromoDescResult>(items::promoDescWindow,
                                                                      &PromoDesc::run);
    // The quick grid's markdown terms for many items.
    registry.addDialog<items::MarkdownSetupInput, items::MarkdownTerms>(
        items::markdownSetupWindow,
        [](QWidget* parent, Session& session,
           const items::MarkdownSetupInput& input) -> std::optional<items::MarkdownTerms> {
            const auto setup = promoSetup::ask(session, {input.fromWhere, input.subtract}, parent);
            if (!setup) return std::nullopt;
            return markdownTerms(*setup);
        });
}

} // namespace kx::pricing
