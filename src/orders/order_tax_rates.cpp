/*
 * Works out the state, county and city tax rates of an order and the text shown beside each. Two
 * of the getTaxRates overloads only gather rows, one from the LookupCache and one by querying the
 * tables, and pass them to the first overload, which holds the rules. A rule changed there
 * therefore applies to both sources.
 */
#include "orders/order_tax_rates.h"

#include "common/text.h"
#include "orders/lookup_cache.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::orders
{

namespace
{

bool isMarkupOption(const QString& pricingOption)
{
    return pricingOption.left(2) == QLatin1String("MU");
}

} // namespace

QString percentTaxDescription(double rate)
{
    // A rate of 0.125 becomes "12.50", which already fills the five places, and then "12.50%".
    const QString text =
        common::padLeft(value::formatNumber(rate * 100, QStringLiteral(".00")), 5) + QLatin1Char('%');
    return text.right(6);
}

OrderTaxRates getTaxRates(const OrderHeader& header, const db::Row* stateRow, const db::Row* countyRow,
                          const db::Row* cityRow, double defaultSalesTaxRate,
                          const QString& settingsPricingOption)
{
    const bool markup = isMarkupOption(settingsPricingOption);
    OrderTaxRates r;
    // Six blanks are as wide as a formatted percentage, so a missing row keeps the column's width.
    const QString none = markup ? QStringLiteral("      ") : QString();
    r.stateTaxDescription = r.countyTaxDescription = r.cityTaxDescription = none;
    // Under markup this reads the row's present rate, even for the state, whose tax uses the
    // header's: with 0.06 in the header and 0.07 in the row, currentTaxRate is 0.06 and the text
    // is " 7.00%".
    const auto describe = [markup](const db::Row& row) {
        return markup ? percentTaxDescription(rowValue::number(row, QStringLiteral("TaxRate")))
                      : rowValue::text(row, QStringLiteral("TaxDescription"));
    };
    if (stateRow) {
        // The order keeps the rate it was created with, even when the code's rate has changed since.
        r.currentTaxRate = header.TaxRate;
        r.stateTaxDescription = describe(*stateRow);
    } else {
        r.currentTaxRate = defaultSalesTaxRate;
    }
    if (countyRow) {
        r.currentTaxRateCounty = rowValue::number(*countyRow, QStringLiteral("TaxRate"));
        r.countyTaxDescription = describe(*countyRow);
    }
    if (cityRow) {
        r.currentTaxRateCity = rowValue::number(*cityRow, QStringLiteral("TaxRate"));
        r.cityTaxDescription = describe(*cityRow);
    }
    return r;
}

OrderTaxRates getTaxRates(const OrderHeader& header, const LookupCache& lookups,
                          const QString& settingsPricingOption)
{
    using Level = LookupCache::TaxLevel;
    return getTaxRates(header, lookups.taxRate(Level::State, header.TaxCode),
                       lookups.taxRate(Level::County, header.countyCode),
                       lookups.taxRate(Level::City, header.cityCode), lookups.defaultSalesTaxRate,
                       settingsPricingOption);
}

OrderTaxRates getTaxRates(const OrderHeader& header, db::Database& db, const QString& settingsPricingOption)
{
    // A table name cannot be a bound parameter, so it is put into the SQL text; the calls below
    // pass literals.
    const auto rowOf = [&db](const char* table, std::int32_t code) {
        return db.first(QStringLiteral("SELECT TaxRate, TaxDescription FROM %1 WHERE TaxCode = :c")
                            .arg(QLatin1String(table)),
                        {{QStringLiteral(":c"), code}});
    };
    const auto state = rowOf("TaxRates", header.TaxCode);
    const auto county = rowOf("TaxRates_County", header.countyCode);
    const auto city = rowOf("TaxRates_City", header.cityCode);
    // Code 1 of TaxRates supplies the default rate, or 0 when it has no row.
    const auto codeOne = rowOf("TaxRates", 1);
    const double defaultRate = codeOne ? rowValue::number(*codeOne, QStringLiteral("TaxRate")) : 0;
    return getTaxRates(header, state ? &*state : nullptr, county ? &*county : nullptr,
                       city ? &*city : nullptr, defaultRate, settingsPricingOption);
}

} // namespace kx::orders
