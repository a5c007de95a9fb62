/*
 * Ties the price list windows to the registry, so that a caller opens them by key and the two
 * dialogs take a typed request and give back an optional typed result. Both dialog handlers run
 * CPList through the session's interaction and read its answer after it closes. The customer
 * handler then goes on to run the list, while the inventory handler just returns the options to
 * its caller.
 */
#include "pricelists/ui/price_list_windows.h"

#include "common/session_report.h"
#include "customers/price_list_request.h"
#include "pricelists/customer_price_list.h"
#include "pricelists/ui/CPList.h"
#include "pricelists/ui/cigarette_price_list.h"
#include "session/session.h"

#include <QRadioButton>

namespace kx::pricelists
{

namespace
{
// The customer screen's price list and "NO SHOW" order form: the options dialog, then the run, sent
// straight to the workstation's printer.
std::optional<customers::CustomerPriceListResult>
customerPriceList(QWidget* parent, Session& session, const customers::CustomerPriceListInput& input)
{
    const bool prepaid = offersPrepaidTax(session.mainDb(), session.settings, input.customer);
    report::ReportControl report = common::reportControl(session);
    report.setDestination(report::Destination::Printer);
    // Starts as the caller's own flags, so a run that ends without calling askOptions hands them
    // back unchanged.
    common::SelectionFlags flags = input.flags;
    const auto askOptions = [&]() -> std::optional<CustomerListOptions> {
        CPList dialog(session, input.noShow ? OptionsUse::NoShowForm : OptionsUse::CustomerList, prepaid,
                      parent, input.flags);
        session.interaction().exec(dialog);
        // The dialog is gone when this lambda returns, so its flags are copied out first, whether
        // or not it gave any options.
        flags = dialog.selectionFlags();
        return dialog.customerOptions();
    };
    const PriceListOutcome outcome = runCustomerPriceList(
        session, {input.customer, input.noShow, priceListRunKey(session.settings)}, askOptions, report);
    // A cancelled run gives no result, so changed flags are dropped with it. Any other outcome
    // returns them, with the first field true just for Printed.
    if (outcome == PriceListOutcome::Cancelled) return std::nullopt;
    return customers::CustomerPriceListResult{outcome == PriceListOutcome::Printed, flags};
}

// The options dialog in its inventory mode, for the count grids' reports.
std::optional<common::InventoryReportOptions> inventoryOptions(QWidget* parent, Session& session,
                                                               const common::InventoryOptionsRequest& request)
{
    CPList dialog(session, request.use, false, parent);
    // Checked before exec, so the dialog opens with this basis already chosen.
    if (request.avgCost) dialog.valueOptions[2]->setChecked(true);
    session.interaction().exec(dialog);
    return dialog.inventoryOptions();
}
} // namespace

void registerPriceListWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("cigtPriceList"), printCigaretteList);
    registry.addDialog<customers::CustomerPriceListInput, customers::CustomerPriceListResult>(
        customers::customerPriceListWindow, &customerPriceList);
    registry.addDialog<common::InventoryOptionsRequest, common::InventoryReportOptions>(
        QStringLiteral("CPList"), &inventoryOptions);
}

} // namespace kx::pricelists
