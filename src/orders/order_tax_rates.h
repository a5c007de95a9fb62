#pragma once

#include "orders/order_header.h"
#include "db/db.h"

#include <QString>

namespace kx::orders
{

class LookupCache;

// The tax rates of an order: its state, county and city rates and the descriptions the invoice
// prints beside them. The invoice totals tax with them and the text layouts print them.
struct OrderTaxRates {
    double currentTaxRate = 0;
    double currentTaxRateCounty = 0;
    double currentTaxRateCity = 0;
    QString stateTaxDescription;
    QString countyTaxDescription;
    QString cityTaxDescription;
    bool operator==(const OrderTaxRates&) const = default;
};

// The rates of the order from the rows of its three tax codes (nullptr: the code has no row). A state
// code with a row is taxed at the header's own TaxRate (what the order was created with), one without
// a row at defaultSalesTaxRate; county and city take their row's rate or 0. The descriptions are the
// rows' TaxDescription, or under a "MU" company pricing option the row's current rate as a percentage,
// six blanks when there is no row.
OrderTaxRates getTaxRates(const OrderHeader& header, const db::Row* stateRow, const db::Row* countyRow,
                          const db::Row* cityRow, double defaultSalesTaxRate,
                          const QString& settingsPricingOption);
OrderTaxRates getTaxRates(const OrderHeader& header, const LookupCache& lookups,
                          const QString& settingsPricingOption);
// The same from the tables as they stand, for a run without the screen's look-ups.
OrderTaxRates getTaxRates(const OrderHeader& header, db::Database& db, const QString& settingsPricingOption);

// A rate as the "MU" layouts print it: the percentage with two decimals, right-aligned in six
// characters with its "%" (0.0725 gives " 7.25%", 0 gives "  .00%").
QString percentTaxDescription(double rate);

} // namespace kx::orders
