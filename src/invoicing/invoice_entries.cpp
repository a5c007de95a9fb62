/*
 * Carries the invoice entries dialog from opening to OK: starting values are gathered from the
 * settings, the screen configuration and the order, the typed boxes are checked and converted, and
 * the result is copied into the order context. The first two steps leave the order untouched, so a
 * refused OK changes nothing in it. Only applyInvoiceEntries writes to the context, and it expects
 * entries that acceptInvoiceEntries returned.
 */
#include "invoicing/invoice_entries.h"

#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/settings.h"

#include <algorithm>

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// Null, text that is not a number and zero all count as off; any other number is on, so 1 and -1
// both are. The numeric test comes before the conversion so that text never reaches it.
bool isSet(const QVariant& v)
{
    return !v.isNull() && value::isNumeric(v) && value::toDouble(v) != 0;
}

// Without a customer, or with a row that lacks the column, the flag reads as off.
bool customerFlag(const OrderContext& c, const char* field)
{
    const QString name = QString::fromLatin1(field);
    const auto& customer = c.customer();
    return customer && customer->contains(name) && isSet(customer->value(name));
}

} // namespace

InvoiceEntriesInput invoiceEntriesInput(const Settings& s, const OrderScreenConfig& config,
                                        const OrderContext& context)
{
    InvoiceEntriesInput in;
    in.formats << QStringLiteral("0: Standard");
    // A count of 1 gives "0: Standard" and "1: UPC"; a count of 3 gives "0: Standard" and then "1:
    // Format 1" to "3: Format 3".
    if (s.invoiceFormatCount == 1)
        in.formats << QStringLiteral("1: UPC");
    else
        for (int n = 1; n <= s.invoiceFormatCount; ++n)
            in.formats << QStringLiteral("%1: Format %1").arg(n);
    if (s.invoiceSortOptions != 0) {
        in.sorts << QStringLiteral("Sort by Class/Description")
                 << QStringLiteral("Sort by Line Number (Entry Order)");
        in.showFormats = true;
    }
    if (s.fixedInvoiceFormat) {
        in.formats.clear();
        // The position in the list is the format number, starting at 0: a count of 3 lists four
        // names, and a count of 12 stops at index 8 with nine.
        const int last = std::min(s.invoiceFormatCount, 8);
        for (int n = 0; n <= last; ++n)
            in.formats << config.invoiceFormatReports.at(static_cast<std::size_t>(n));
        in.showFormats = true;
    }

    const OrderState& o = context.order;
    in.showBreakPointNote = config.Delivery_Break_Points;
    in.deliveryCharge = o.overrideDeliveryCharge;
    in.deliveryAmount = value::numberText(o.overrideDeliveryAmount.toDouble());
    in.bundlesRequired = s.clearBundlesDefault;
    // An order with no bundles is offered 1. With clearBundlesDefault the box opens empty, and
    // acceptInvoiceEntries insists that it be filled.
    in.bundles = s.clearBundlesDefault ? QString() : QString::number(o.tBundles == 0 ? 1 : o.tBundles);
    in.message = o.header.Message.isEmpty() ? QStringLiteral(" ") : o.header.Message;
    in.showCash = config.allowCash;
    in.cash = config.allowCash && (customerFlag(context, "C_Field04") || isSet(s.posWorkstation));
    // A configured 7 selects index 4 and a negative number selects 0.
    in.copiesIndex = std::clamp(config.invoiceCopies, 0, 4);
    // A format the list does not hold (Null or past its end) selects the first entry.
    const auto& customer = context.customer();
    const int format = customer && customer->contains(QStringLiteral("C_InvoiceFormat"))
                           ? static_cast<int>(rowValue::number(*customer, QStringLiteral("C_InvoiceFormat")))
                           : 0;
    // Must follow the building of the list, whose final size sets the limit: with three entries,
    // format 2 stays and format 3 becomes 0.
    in.formatIndex = format >= 0 && format < in.formats.size() ? format : 0;
    if (s.bundlesReference) in.reference = QString::number(o.header.Order_Number);
    return in;
}

std::optional<InvoiceEntries> acceptInvoiceEntries(Interaction& ui, const Settings& s, bool allowCash,
                                                   InvoiceEntriesTyped& typed)
{
    if (s.clearBundlesDefault && typed.bundles.trimmed().isEmpty()) {
        ui.message(QStringLiteral("Bundle Entry Required"), QStringLiteral("Invalid Bundles"), Buttons::Ok);
        return std::nullopt;
    }
    if (!value::isNumeric(typed.deliveryAmount)) {
        ui.message(QStringLiteral("Non-numeric delivery charge - set to zero"),
                   QStringLiteral("Invalid Delivery Charge"), Buttons::Ok);
        typed.deliveryAmount = QStringLiteral("0");
    }
    InvoiceEntries e;
    e.tBundles = value::toLong(typed.bundles, 0);
    e.tMessage = typed.message.trimmed();
    e.tReference = typed.reference.trimmed();
    e.overrideCopies = static_cast<std::int16_t>(typed.copiesIndex);
    e.overrideInvoiceSort = typed.sortIndex;
    e.overrideInvoiceType = typed.formatIndex;
    // Three cases: cash not allowed forces false, a shown box gives its tick, and an allowed but
    // hidden box leaves the value empty so that the order keeps its own choice.
    if (!allowCash)
        e.cashInvoice = false;
    else if (typed.cashShown)
        e.cashInvoice = typed.cash;
    e.overrideDeliveryCharge = typed.deliveryCharge;
    // An amount typed while the delivery charge is off is dropped: "12.50" then gives zero.
    e.overrideDeliveryAmount = typed.deliveryCharge ? value::toCurrency(typed.deliveryAmount) : Currency();
    e.chosenInvoiceFormat = typed.formatIndex;
    return e;
}

void applyInvoiceEntries(OrderContext& context, const InvoiceEntries& e)
{
    OrderState& o = context.order;
    o.tBundles = e.tBundles;
    o.tMessage = e.tMessage;
    o.tReference = e.tReference;
    o.overrideCopies = e.overrideCopies;
    o.overrideInvoiceSort = e.overrideInvoiceSort;
    o.overrideInvoiceType = e.overrideInvoiceType;
    if (e.cashInvoice) o.cashInvoice = *e.cashInvoice;
    o.overrideDeliveryCharge = e.overrideDeliveryCharge;
    o.overrideDeliveryAmount = e.overrideDeliveryAmount;
    context.chosenInvoiceFormat = e.chosenInvoiceFormat;
}

} // namespace kx::invoicing
