/*
 * Adds a posted invoice's figures to running totals: sales and cost by category, sales tax by
 * state code, and tax stamps taken out of stock. Each function reads the invoice row and queues
 * additions with the run's deferred writes, keyed by the row they belong to. The stamp step also
 * shares a cache on the run, so that an item is looked up once for many invoices.
 */
#include "posting/posting_histories.h"

#include "common/money.h"
#include "invoicing/invoice_records.h"
#include "db/row_values.h"

namespace kx::posting
{

using namespace kx::invoicing;
using namespace kx::orders;

using namespace rowValue;

// The customer has month and year totals; the salesperson has week totals as well. All of them
// receive the same amount for a category.
void salesHistory(PostingRun& run, InvoicePosting& invoice)
{
    const db::Row& row = invoice.invoice;
    const QVariant customer = invoice.copies.cNumber;
    for (int k = 1; k <= 12; ++k) {
        // Not const, because the discount is added before the test for zero: a category 1 with no
        // sales but a discount of 5.00 still posts 5.00.
        Currency sales = money(row, categoryField("Sales", k));
        const Currency cost = money(row, categoryField("Cost", k));
        if (k == 1 && run.pricingOption == QLatin1String("OKL"))
            sales += money(row, QStringLiteral("Invoice_CigDiscount"));
        // Adding nothing leaves a row as it was.
        if (sales == Currency() && cost == Currency()) continue;
        const double s = sales.toDouble();
        const double c = cost.toDouble();
        const db::Row customerKey{{QStringLiteral("C_Number"), customer},
                                  {QStringLiteral("Sales_Category"), k}};
        for (const char* field : {"Sales_MTD", "Sales_YTD"})
            run.writes.add(QStringLiteral("Cust_Sales_History"), customerKey, QLatin1String(field), s);
        for (const char* field : {"Cost_MTD", "Cost_YTD"})
            run.writes.add(QStringLiteral("Cust_Sales_History"), customerKey, QLatin1String(field), c);
        const db::Row salespersonKey{{QStringLiteral("S_Number"), invoice.sNumber},
                                     {QStringLiteral("Sales_Category"), k}};
        for (const char* field : {"Sales_WTD", "Sales_MTD", "Sales_YTD"})
            run.writes.add(QStringLiteral("Salesman_Sales_History"), salespersonKey, QLatin1String(field), s);
        for (const char* field : {"Cost_WTD", "Cost_MTD", "Cost_YTD"})
            run.writes.add(QStringLiteral("Salesman_Sales_History"), salespersonKey, QLatin1String(field), c);
    }
}

// Takes the code from the run's copy and not from the invoice row, so a code that item tracking
// has turned from -5 into 5 is totalled under 5.
void taxTotals(PostingRun& run, InvoicePosting& invoice)
{
    // An invoice without a state code counts as code 0, as the item-tracking step makes it.
    const QVariant code = invoice.copies.stateCode;
    const double tax = money(invoice.invoice, QStringLiteral("Invoice_SalesTax")).toDouble();
    const db::Row key{{QStringLiteral("TaxCode"), qlonglong(code.isNull() ? 0 : value::toLong(code, 0))}};
    for (const char* field : {"TaxMTD", "TaxQTD", "TaxYTD"})
        run.writes.add(QStringLiteral("TaxRates"), key, QLatin1String(field), tax);
}

void taxStamps(PostingRun& run, InvoicePosting& invoice)
{
    // A changed invoice's replacement carries the same stamps, and a deleted one sold nothing: only a
    // posted invoice takes stamps out of stock.
    if (!run.session.settings.nyRatesOnlyForNy || !invoice.posted) return;
    // The codes are read from the invoice row here, where a missing one is still null. The run's
    // copy may already hold 0 for it, which would look for a stamp item of code 0.
    const db::Row& row = invoice.invoice;
    const std::pair<const char*, const char*> levels[] = {
        {"STATE", "SalesTax_Code"}, {"COUNTY", "CountyTax_Code"}, {"CITY", "CityTax_Code"}};
    // Each level has its own stamp item, so 40 packs of 20 on an invoice with a state and a city
    // code take 40 off each of two items.
    for (const auto& [level, codeField] : levels) {
        const QVariant code = row.value(QLatin1String(codeField));
        if (code.isNull()) continue; // no code, no stamp item to find
        for (const int pack : {10, 20, 25}) {
            const double count = number(row, QStringLiteral("Cig%1").arg(pack));
            if (count == 0) continue;
            // Several items of one level, code and pack: the lowest item number is the one relieved.
            const long codeNumber = value::toLong(code, 0);
            // State code 5 with packs of 20 gives STATE/5/20; the level must be part of the key
            // because the same number can be a county's or a city's code.
            const QString stampKey =
                QStringLiteral("%1/%2/%3").arg(QLatin1String(level)).arg(codeNumber).arg(pack);
            // The result is kept even when it is null, so a combination without a stamp item is
            // not queried again for the next invoice.
            auto found = run.stampItems.constFind(stampKey);
            if (found == run.stampItems.constEnd())
                found = run.stampItems.insert(
                    stampKey,
                    run.db.scalar(QStringLiteral("SELECT MIN(Item_Number) FROM Inventory WHERE "
                                                 "Vendor_ItemNumber = 99 AND UPPER(Section) = :level AND "
                                                 "Location = :code AND Cig_Pack = :pack"),
                                  {{QStringLiteral(":level"), QString::fromLatin1(level)},
                                   {QStringLiteral(":code"), qlonglong(codeNumber)},
                                   {QStringLiteral(":pack"), pack}}));
            // MIN over no rows yields null: there is no such stamp item, and no stock to change.
            if (found->isNull()) continue;
            // The count is negated because the write adds to the stock; a negative pack count
            // therefore puts stamps back.
            run.writes.add(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), *found}},
                           QStringLiteral("Inventory_Onhand"), -common::roundCents(count));
        }
    }
}

} // namespace kx::posting
