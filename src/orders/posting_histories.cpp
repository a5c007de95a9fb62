/*
 * Carries one invoice's figures into running totals: sales and cost per category for the customer
 * and the salesman, sales tax per state code, and tax stamps taken from inventory. Each step reads
 * the invoice row held by InvoicePosting and writes through SQL updates that add to or subtract
 * from what is stored. Running a step twice for the same invoice therefore counts it twice.
 */
#include "orders/posting_histories.h"

#include "common/money.h"
#include "orders/invoice_records.h"
#include "orders/row_values.h"

namespace kx::orders::posting
{

using namespace rowValue;

// The updates insert nothing, so a customer or salesman needs an existing row for a category
// before its figures can be recorded. COALESCE makes a Null total start at 0; without it Null plus
// an amount would stay Null.
void salesHistory(PostingRun& run, InvoicePosting& invoice)
{
    const db::Row& row = invoice.invoice;
    const QVariant customer = invoice.copies.cNumber;
    for (int k = 1; k <= 12; ++k) {
        Currency sales = money(row, categoryField("Sales", k));
        const Currency cost = money(row, categoryField("Cost", k));
        // Added before the zero test, so the discount counts even when the category has no other
        // sales: sales of 0 and a discount of 5 give 5 and the row is updated.
        if (k == 1 && run.pricingOption == QLatin1String("OKL"))
            sales += money(row, QStringLiteral("Invoice_CigDiscount"));
        // Adding nothing leaves a row as it was.
        if (sales == Currency() && cost == Currency()) continue;
        const double s = sales.toDouble();
        const double c = cost.toDouble();
        run.db.execute(
            QStringLiteral(
                "UPDATE Cust_Sales_History SET Sales_MTD = COALESCE(Sales_MTD, 0) + :s, "
                "Sales_YTD = COALESCE(Sales_YTD, 0) + :s1, Cost_MTD = COALESCE(Cost_MTD, 0) + :c, "
                "Cost_YTD = COALESCE(Cost_YTD, 0) + :c1 WHERE C_Number = :n AND Sales_Category = :k"),
            {{QStringLiteral(":s"), s},
             {QStringLiteral(":s1"), s},
             {QStringLiteral(":c"), c},
             {QStringLiteral(":c1"), c},
             {QStringLiteral(":n"), customer},
             {QStringLiteral(":k"), k}});
        // The salesman's row also keeps week-to-date totals, which the customer's update does not
        // have.
        run.db.execute(
            QStringLiteral(
                "UPDATE Salesman_Sales_History SET Sales_WTD = COALESCE(Sales_WTD, 0) + :s, "
                "Sales_MTD = COALESCE(Sales_MTD, 0) + :s1, Sales_YTD = COALESCE(Sales_YTD, 0) + :s2, "
                "Cost_WTD = COALESCE(Cost_WTD, 0) + :c, Cost_MTD = COALESCE(Cost_MTD, 0) + :c1, "
                "Cost_YTD = COALESCE(Cost_YTD, 0) + :c2 WHERE S_Number = :n AND Sales_Category = :k"),
            {{QStringLiteral(":s"), s},
             {QStringLiteral(":s1"), s},
             {QStringLiteral(":s2"), s},
             {QStringLiteral(":c"), c},
             {QStringLiteral(":c1"), c},
             {QStringLiteral(":c2"), c},
             {QStringLiteral(":n"), invoice.sNumber},
             {QStringLiteral(":k"), k}});
    }
}

// Adds the same tax to the month, quarter and year totals of one TaxRates row. A negative amount
// lowers all three, and a code without a row changes nothing.
void taxTotals(PostingRun& run, InvoicePosting& invoice)
{
    // An invoice without a state code counts as code 0, as the item-tracking step makes it.
    const QVariant code = invoice.copies.stateCode;
    const double tax = money(invoice.invoice, QStringLiteral("Invoice_SalesTax")).toDouble();
    run.db.execute(QStringLiteral("UPDATE TaxRates SET TaxMTD = COALESCE(TaxMTD, 0) + :t, "
                                  "TaxQTD = COALESCE(TaxQTD, 0) + :t1, TaxYTD = COALESCE(TaxYTD, 0) + :t2 "
                                  "WHERE TaxCode = :k"),
                   {{QStringLiteral(":t"), tax},
                    {QStringLiteral(":t1"), tax},
                    {QStringLiteral(":t2"), tax},
                    {QStringLiteral(":k"), code.isNull() ? 0 : value::toLong(code, 0)}});
}

void taxStamps(PostingRun& run, InvoicePosting& invoice)
{
    // A changed invoice's replacement carries the same stamps, and a deleted one sold nothing: only a
    // posted invoice takes stamps out of stock.
    if (!run.session.settings.nyRatesOnlyForNy || !invoice.posted) return;
    const db::Row& row = invoice.invoice;
    // Pairs the Section text of a stamp item with the invoice field that holds its code. The text
    // must be upper case, as the query compares it with UPPER(Section).
    const std::pair<const char*, const char*> levels[] = {
        {"STATE", "SalesTax_Code"}, {"COUNTY", "CountyTax_Code"}, {"CITY", "CityTax_Code"}};
    for (const auto& [level, codeField] : levels) {
        const QVariant code = row.value(QLatin1String(codeField));
        if (code.isNull()) continue; // no code, no stamp item to find
        // The pack size names the invoice field, Cig10, Cig20 or Cig25, and also selects the item
        // by Cig_Pack. With Cig20 at 300 and no city code, 300 leaves both the state and the
        // county item.
        for (const int pack : {10, 20, 25}) {
            const double count = number(row, QStringLiteral("Cig%1").arg(pack));
            // Nothing to relieve for this pack size. For other counts, a missing stamp item makes
            // the subquery Null, which matches no row, and stock may go below 0, as no quantity is
            // checked.
            if (count == 0) continue;
            // Several items of one level, code and pack: the lowest item number is the one relieved.
            run.db.execute(
                QStringLiteral("UPDATE Inventory SET Inventory_Onhand = COALESCE(Inventory_Onhand, 0) - :n "
                               "WHERE Item_Number = (SELECT MIN(Item_Number) FROM Inventory WHERE "
                               "Vendor_ItemNumber = 99 AND UPPER(Section) = :level AND Location = :code AND "
                               "Cig_Pack = :pack)"),
                {{QStringLiteral(":n"), common::roundCents(count)},
                 {QStringLiteral(":level"), QString::fromLatin1(level)},
                 {QStringLiteral(":code"), value::toLong(code, 0)},
                 {QStringLiteral(":pack"), pack}});
        }
    }
}

} // namespace kx::orders::posting
