/*
 * Turns the worked-out totals of an order into display text and lists the order's cigarettes by
 * brand family. totalsLine picks one figure from the input and gives its label, its text and
 * whether it shows, so a dialog can fill itself by asking for each TotalsFigure in turn.
 * discountText and discountOverride are opposite directions of one conversion between the stored
 * override and the discount box, both flipping the sign. brandTotalsText alone reads the database;
 * the others depend on nothing but their arguments.
 */
#include "invoicing/order_totals_display.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/format.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace kx::invoicing
{

TotalsLine totalsLine(const OrderTotalsInput& input, TotalsFigure figure)
{
    const OrderTotalsFigures& f = input.figures;
    // An unfilled count reads "0", just as a count of 0 does, so the text does not tell the two
    // apart.
    const auto count = [](const std::optional<double>& v) {
        return v ? value::numberText(*v) : QStringLiteral("0");
    };
    const auto money = [](const std::optional<Currency>& v) {
        return value::formatNumber(v.value_or(Currency()), QStringLiteral("###0.00"));
    };
    const bool full = input.command == TotalsCommand::DisplaySubtotal;
    // Under "Display &Subtotal" the optional figures show only when they are not 0; the buttons fill
    // and show or hide only the short set and leave the others as they stand.
    const auto optional = [full](const std::optional<Currency>& v, bool inShortSet) {
        // An unfilled figure counts as 0 here. With nothing filled, the deposit is hidden under
        // both commands, while the other charge is hidden under DisplaySubtotal but shown as
        // "0.00" under SubtotalsButton.
        if (full || inShortSet) return v.value_or(Currency()) != Currency();
        return true;
    };
    const bool ny = input.pricingOption.startsWith(QLatin1String("NY"));
    switch (figure) {
    case TotalsFigure::Pieces:
        return {QStringLiteral("Total Pieces:"), count(f.totalPieces)};
    case TotalsFigure::Cartons:
        return {QStringLiteral("Total Cartons:"), count(f.totalCartons)};
    case TotalsFigure::Other:
        return {QStringLiteral("Total Other:"), count(f.totalOther)};
    case TotalsFigure::Subtotal:
        return {QStringLiteral("Subtotal:"), money(f.subtotal)};
    case TotalsFigure::SalesTax:
        return {QStringLiteral("Sales Tax:"), money(f.salesTax)};
    case TotalsFigure::Deposit:
        return {QStringLiteral("Deposit:"), money(f.deposit), optional(f.deposit, true)};
    case TotalsFigure::NysCigTax:
        // Needs both a pricing option starting with "NY", in capitals, and an amount other than 0.
        return {QStringLiteral("NYS Cig Sales Tax:"), money(f.nysCigSalesTax),
                ny && optional(f.nysCigSalesTax, true)};
    case TotalsFigure::CategoryTax:
        return {QStringLiteral("Sales Tax (Category Tax):"), money(f.categorySalesTax),
                optional(f.categorySalesTax, false)};
    case TotalsFigure::OtherCharge:
        return {QStringLiteral("Other Charge / Prepaid Tax:"), money(f.otherCharge),
                optional(f.otherCharge, false)};
    case TotalsFigure::DeliveryCharge:
        return {QStringLiteral("Delivery/Fuel Charge:"), money(f.deliveryCharge),
                optional(f.deliveryCharge, false)};
    case TotalsFigure::InvoiceTotal:
        return {QStringLiteral("INVOICE TOTAL:"), QStringLiteral("$ ") + money(f.invoiceTotal)};
    }
    // Reached only by a value outside the enumerators; the empty line it gives still has shown set
    // to true.
    return {};
}

std::optional<Currency> discountOverride(const QString& text)
{
    // Blank must be tested before the number is read: it means no discount, whereas nullopt means
    // the text is refused.
    if (text.trimmed().isEmpty()) return Currency();
    const auto number = value::toNumber(text);
    if (!number) return std::nullopt;
    return -value::toCurrency(common::roundCents(*number));
}

QString discountText(Currency depositOverride)
{
    // An override of -12.35 appears as 12.35, and discountOverride turns that back into -12.35.
    if (depositOverride == Currency()) return {};
    return value::numberText((-depositOverride).toDouble());
}

QString brandTotalsText(db::Database& db, std::int32_t orderNumber)
{
    // Summed here rather than grouped by the engine, so that brand families differing only in case
    // and every blank family fall together on both engines.
    struct Brand {
        QString name;
        double sum = 0;
    };
    const QString kNoBrand = QStringLiteral("N/A");
    std::vector<Brand> brands;
    double total = 0;
    // The inner join drops lines whose item number is not in Inventory, so they are missing from
    // the total as well.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Inventory.Brand_Family, Order_Detail.Quantity_Shipped "
                                "FROM Order_Detail INNER JOIN Inventory "
                                "ON Order_Detail.Item_Number = Inventory.Item_Number "
                                "WHERE Order_Detail.Sales_Category = 1 "
                                "AND Order_Detail.Order_Number = :o"),
                 {{QStringLiteral(":o"), orderNumber}})) {
        QString name = value::toText(r.value(QStringLiteral("Brand_Family"))).trimmed();
        // Done before the search, so that blank names, and those of spaces only, meet in one
        // group.
        if (name.isEmpty()) name = kNoBrand;
        const double quantity = value::toDouble(r.value(QStringLiteral("Quantity_Shipped")));
        total += quantity;
        // The first spelling met names the group: "Alpha" with 10 and then "ALPHA" with 5 give one
        // entry, "Alpha = 15".
        auto it = std::find_if(brands.begin(), brands.end(), [&](const Brand& b) {
            return b.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == brands.end())
            brands.push_back({name, quantity});
        else
            it->sum += quantity;
    }
    // In brand order, the items without a family first, as grouping lists them.
    std::stable_sort(brands.begin(), brands.end(), [&](const Brand& a, const Brand& b) {
        const bool aBlank = a.name == kNoBrand, bBlank = b.name == kNoBrand;
        // When just one of the two is the blank group it goes first; otherwise the names decide,
        // ignoring case as the grouping does.
        if (aBlank != bBlank) return aBlank;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    QString text = QStringLiteral("Cigarette Brand Family Totals:\n\n");
    for (const Brand& b : brands)
        text += b.name + QStringLiteral(" = ") + value::numberText(b.sum) + QLatin1Char('\n');
    return text + QStringLiteral("\nCIGARETTE TOTAL= ") + value::numberText(total);
}

} // namespace kx::invoicing
