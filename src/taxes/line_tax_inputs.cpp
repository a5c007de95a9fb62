/*
 * Reads an item's tax fields from a database row and rounds tax amounts to cents by the company's
 * setting.
 */
#include "taxes/line_tax_inputs.h"

#include "common/money.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::taxes
{

namespace rv = rowValue;

TaxItem TaxItem::fromRow(const db::Row& r)
{
    TaxItem i;
    i.Sales_Category = rv::whole(r, QStringLiteral("Sales_Category"));
    i.Pack = rv::number(r, QStringLiteral("Pack"));
    i.UnitOunces = rv::number(r, QStringLiteral("UnitOunces"));
    i.SpecialTaxUnits = rv::number(r, QStringLiteral("SpecialTaxUnits"));
    i.Cig_Sticks = rv::number(r, QStringLiteral("Cig_Sticks"));
    i.Retail1 = rv::number(r, QStringLiteral("Retail1"));
    // Text that is no number counts as 0, which the option-5026 calculation takes as no share,
    // leaving the tax unscaled.
    i.Vendor_ItemNumber = value::toNumber(r.value(QStringLiteral("Vendor_ItemNumber"))).value_or(0);
    i.NetCost = rv::money(r, QStringLiteral("NetCost"));
    i.AvgCost = rv::money(r, QStringLiteral("AvgCost"));
    i.Size = rv::text(r, QStringLiteral("Size"));
    return i;
}

double roundTax(double value, const Settings& settings)
{
    // An addend of 0 means none is set, so the ordinary cent rounding applies.
    return settings.roundingAddend != 0 ? common::roundCentsAdjusted(value, settings.roundingAddend)
                                        : common::roundCents(value);
}

} // namespace kx::taxes
