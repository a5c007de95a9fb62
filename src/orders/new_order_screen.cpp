/*
 * Turns the order context, the settings and the pricing option into a plain value describing the
 * order screen, without touching a control or changing the context. Customer texts come from the
 * customer row, while the customer number, route, stop, dates and order numbers come from the
 * order header, so the header must be filled in before the call. Commands go into two lists: one
 * names those to switch on, the other pairs a command with the state the user's rights give it.
 * Optional members left unset carry meaning of their own for the screen.
 */
#include "orders/new_order_screen.h"

#include "common/text.h"
#include "orders/new_order.h"
#include "orders/order_context.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "session/settings.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{
QString shown(const db::Row& customer, const char* field)
{
    return value::toText(common::blankIfEmpty(customer.value(QString::fromLatin1(field))));
}
} // namespace

QString classOfTradeText(const QVariant& classOfTrade)
{
    // Only the first three characters count, so "0021" reads as "Other". Whatever does not start
    // with 001 or 002, blank and shorter codes included, is "Retail".
    const QString code = value::toText(classOfTrade).left(3).toUpper();
    if (code == QLatin1String("001")) return QStringLiteral("Distributor");
    if (code == QLatin1String("002")) return QStringLiteral("Other");
    return QStringLiteral("Retail");
}

QString orderTypeText(std::int32_t orderType)
{
    static const char* const texts[] = {"REGULAR ORDER", "PRE-BOOK", "BACKORDER", "DIRECT SHIP"};
    // The range is tested before the array is indexed: -1 or 4 gives an empty text. A new entry in
    // texts needs the 4 raised with it.
    return orderType >= 0 && orderType < 4 ? QString::fromLatin1(texts[orderType]) : QString();
}

NewOrderScreen newOrderScreen(const OrderContext& context, const QString& pricingOption, const Settings& s)
{
    NewOrderScreen out;
    const OrderHeader& h = context.order.header;
    // Without a customer an empty row stands in, so the customer labels turn blank while the
    // header's numbers are still shown.
    const db::Row customer = context.customer().value_or(db::Row{});
    auto field = [&](const char* name) {
        // A column missing from the row gives one space, which is why the phone and care-of texts
        // are trimmed before they are tested or joined.
        return customer.contains(QString::fromLatin1(name)) ? shown(customer, name) : QStringLiteral(" ");
    };

    out.CLabel[0] = field("C_Name") + QStringLiteral(" : ") + QString::number(h.C_Number);
    QString phone = QStringLiteral("Phone: ") + field("C_Phone").trimmed();
    if (!field("C_CoName").trimmed().isEmpty())
        phone += QStringLiteral("   C/O: ") + field("C_CoName").trimmed();
    out.CLabel[1] = phone;
    out.CLabel[2] = field("C_Address");
    out.CLabel[3] = field("C_City");
    out.CLabel[4] = field("C_State");
    out.CLabel[11] = field("C_Zip");
    out.CLabel[5] = h.C_Truck;
    out.CLabel[6] = QString::number(h.C_Stop);
    out.CLabel[7] = QString::number(h.Order_Number);
    out.CLabel[8] = value::formatDate(h.Order_Date, QStringLiteral("m/d/yyyy"));
    // The header may still hold the real number here; the flag takes precedence over it.
    out.CLabel[9] = context.order.invoiceReopened ? QStringLiteral("-1") : QString::number(h.Invoice_Number);

    // Unless both settings hold, balanceSummary stays unset, which is different from false: false
    // is an instruction to uncheck the balance menus.
    if (s.printBalanceOnInvoice && s.invoiceBalanceMode == 0)
        out.balanceSummary = field("C_Status").compare(QLatin1String("BAL"), Qt::CaseInsensitive) == 0;

    out.switchOn = {QStringLiteral("mnuInvoice"), QStringLiteral("Command8"), QStringLiteral("mnuCreateX"),
                    QStringLiteral("mnuOrderInfo"), QStringLiteral("mnuPick")};
    // A command whose setting is missing is just not named; this list has no way to switch one
    // off.
    if (!s.orderLabelReport.isEmpty()) out.switchOn << QStringLiteral("mnuOLabels");
    if (!s.productLabelReport.isEmpty()) out.switchOn << QStringLiteral("mnuProdLabels");
    if (s.rmaEnabled) out.switchOn << QStringLiteral("mnuRMA");
    if (s.orderConfirmation)
        out.switchOn << QStringLiteral("mnuViewAll") << QStringLiteral("mnuViewC")
                     << QStringLiteral("mnuViewU");
    out.switchOn << QStringLiteral("mnuLineDetail") << QStringLiteral("mnuOrderMessage")
                 << QStringLiteral("mnuSort") << QStringLiteral("Command6") << QStringLiteral("Command4")
                 << QStringLiteral("mnuSubT") << QStringLiteral("mnuCustInfo");
    // Builds mnu01 to mnu10; the width of 2 with a zero as fill supplies the leading zero.
    for (int i = 1; i <= 10; ++i)
        out.switchOn << QStringLiteral("mnu%1").arg(i, 2, 10, QLatin1Char('0'));
    out.switchOn << QStringLiteral("mnuQuick") << QStringLiteral("mnuFkey")
                 << QStringLiteral("mnuSectionLabelsCO");
    const OrderRights& r = context.rights;
    // These entries are listed even when false, so that a missing right switches the command off.
    // Deleting an order needs both the right and restrictOrderMenus at 0.
    out.set = {{QStringLiteral("mnuChangeLine"), r.allowChangeLine},
               {QStringLiteral("mnuPay"), r.allowPayments},
               {QStringLiteral("mnuDeleteLine"), r.allowDeleteLine},
               {QStringLiteral("mnuDelete"), r.allowOrderDelete && s.restrictOrderMenus == 0}};
    out.set.emplace_back(QStringLiteral("mnuOpenPromo"), r.allowChangeLine);

    out.orderTypeText = orderTypeText(h.Order_Type);
    // A row without C_ClassOfTrade passes an empty value, so the line then ends in "Retail".
    out.salesmanLine = QStringLiteral("Salesman: ") + QString::number(h.S_Number) + QStringLiteral("  ") +
                       h.S_Name + QStringLiteral("      ") +
                       classOfTradeText(customer.contains(QStringLiteral("C_ClassOfTrade"))
                                            ? customer.value(QStringLiteral("C_ClassOfTrade"))
                                            : QVariant());
    out.pricingBasis = pricingBasisText(pricingOption, h);
    const std::int32_t unfair = context.customerContext.unfairOptions;
    // A negative basis leaves the text unset, 0 gives "MIN" and any positive value gives
    // "MIN=ALT".
    if (unfair >= 0) out.minimumPrice = unfair == 0 ? QStringLiteral("MIN") : QStringLiteral("MIN=ALT");
    return out;
}

} // namespace kx::orders
