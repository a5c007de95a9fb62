/*
 * Compares shipped quantities with stock, restates order lines and invoice totals to the items'
 * current average cost, and lists the items whose average differs. The three public functions
 * share one FROM and WHERE text, kInvoicedLines, and bind its cut-off through cutoffParam, so they
 * look at the same body of invoiced lines. The restatement and the discrepancy list narrow it by
 * the same further condition, AvgCostCompare <> AvgCost. checkStock and averageCostDiscrepancies
 * only read; restateAverageCosts works everything out in memory and writes at the end.
 */
#include "posting/update_costs.h"

#include "common/money.h"
#include "db/batch_rows.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/currency.h"
#include "platform/error.h"
#include "platform/format.h"

#include <QHash>
#include <array>
#include <optional>

namespace kx::posting
{

namespace
{

using rowValue::needed;

constexpr int errSubscript = 9;
constexpr int errDivisionByZero = 11;

// The lines both the stock check and the cost restatement take: of orders invoiced on an invoice
// dated up to the cut-off, of items on file. The cut-off is the one bound value ":d".
const char* const kInvoicedLines = "FROM Order_Detail d "
                                   "JOIN Order_Header h ON h.Order_Number = d.Order_Number "
                                   "JOIN Invoices i ON i.Invoice_Number = h.Invoice_Number "
                                   "JOIN Inventory v ON v.Item_Number = d.Item_Number "
                                   "WHERE h.Invoice_Number <> 0 AND i.Invoice_Date <= :d";

// The name must match the ":d" in kInvoicedLines. The comparison there is <=, so an invoice dated
// on the cut-off day itself is included.
db::Params cutoffParam(const QDate& cutoff)
{
    return {{QStringLiteral(":d"), cutoff.toString(Qt::ISODate)}};
}

// Units over the pack, in cases; an empty pack counts the units as none.
double inCases(double units, const QVariant& pack, const QString& item)
{
    if (pack.isNull()) return 0;
    const double p = value::toDouble(pack);
    // Tested before dividing, and whatever the units are, so a pack of 0 is refused even for an
    // item with no loose units.
    if (p == 0)
        throw Error(errDivisionByZero,
                    QStringLiteral("Division by zero: item ") + item + QStringLiteral(" has a pack of 0"));
    return common::roundCents(units / p);
}

QString categoryField(const char* prefix, int category)
{
    // Pads the number to two digits: "Cost" with 3 gives Cost03, and with 12 gives Cost12.
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(category, 2, 10, QLatin1Char('0'));
}

} // namespace

// One grouped query adds up the shipments, and the loop turns both sides into cases. A line with
// an empty Delivery_Code fails the test for 'U' and so counts as cases. With a pack of 12, sales
// of 10 cases and 6 units make 10.5; stock of 10 cases and 5 units makes 10 + 0.42 = 10.42, so the
// item is reported as short.
StockCheck checkStock(db::Database& db, const QDate& cutoff)
{
    // Per item, cases and single units shipped, with the item's stock; the description is the
    // lines' own.
    const auto items = db.rows(
        QStringLiteral("SELECT d.Item_Number, MAX(d.Description) AS Description, "
                       "SUM(CASE WHEN d.Delivery_Code = 'U' THEN 0 ELSE d.Quantity_Shipped END) AS cases, "
                       "SUM(CASE WHEN d.Delivery_Code = 'U' THEN d.Quantity_Shipped ELSE 0 END) AS units, "
                       "v.Inventory_Onhand, v.Inventory_UnitsOnhand, v.Pack ") +
            QLatin1String(kInvoicedLines) +
            QStringLiteral(" GROUP BY d.Item_Number, v.Inventory_Onhand, v.Inventory_UnitsOnhand, v.Pack "
                           "ORDER BY d.Item_Number"),
        cutoffParam(cutoff));
    StockCheck check;
    for (const db::Row& r : items) {
        const QString item = value::toText(r.value(QStringLiteral("Item_Number")));
        const double cases = rowValue::number(r, QStringLiteral("cases"));
        const double units = rowValue::number(r, QStringLiteral("units"));
        const QVariant pack = r.value(QStringLiteral("Pack"));
        const double sales = cases + inCases(units, pack, item);
        // Worked out before the test for an empty stock figure, and inCases refuses a pack of 0,
        // so such an item stops the check even when its Inventory_Onhand is empty.
        const double loose =
            inCases(rowValue::number(r, QStringLiteral("Inventory_UnitsOnhand")), pack, item);
        // An empty stock figure compares as nothing: the item is not reported.
        if (r.isNull(QStringLiteral("Inventory_Onhand"))) continue;
        const double onHand = rowValue::number(r, QStringLiteral("Inventory_Onhand")) + loose;
        // Sales equal to the stock are not short; only a greater figure is reported.
        if (!(sales > onHand)) continue;
        // Sales are shown as cases, with "/units" added when there are some, while the stock is
        // shown as one decimal number of cases.
        QString sold = value::numberText(cases);
        if (units != 0) sold += QLatin1Char('/') + value::numberText(units);
        check.shortItems << QStringLiteral("Item: ") + item + QLatin1Char(' ') +
                                rowValue::text(r, QStringLiteral("Description")) +
                                QStringLiteral(" - Sales= ") + sold + QStringLiteral("  On Hand= ") +
                                value::numberText(onHand);
    }
    return check;
}

void restateAverageCosts(db::Database& db, const QDate& cutoff,
                         const std::function<void(long)>& missingInvoice)
{
    // In SQL an empty average on either side makes <> unknown, so such a line is not selected. The
    // order by invoice number is needed below, where the lines of one invoice are taken as one
    // run.
    const auto lines = db.rows(
        QStringLiteral(
            "SELECT d.Order_Number, d.Line_Number, d.Item_Number, d.Delivery_Code, d.Sales_Category, "
            "d.Quantity_Shipped, d.Cost, d.AvgCost, h.Invoice_Number, v.AvgCost AS ItemAvg, v.Pack ") +
            QLatin1String(kInvoicedLines) +
            QStringLiteral(" AND d.AvgCostCompare <> v.AvgCost "
                           "ORDER BY h.Invoice_Number, d.Sales_Category, d.Item_Number, d.Line_Number"),
        cutoffParam(cutoff));
    // This order, Cost01 to Cost12 and then Retail01 to Retail12, is also the order in which
    // applyTo fills its values; the two must change together.
    QStringList fields;
    for (const char* prefix : {"Cost", "Retail"})
        for (int k = 1; k <= 12; ++k)
            fields << categoryField(prefix, k);
    // Every invoice's totals read before the first line is taken, a few hundred invoices a read: nothing
    // below changes them before its own write, which goes with the others at the end.
    QHash<qlonglong, db::Row> totalsOf;
    {
        std::vector<QVariant> invoices;
        std::optional<qlonglong> previous;
        for (const db::Row& line : lines) {
            const qlonglong invoice = rowValue::whole(line, QStringLiteral("Invoice_Number"));
            // Comparing with the previous number is enough to drop repeats, because the lines come
            // sorted by invoice.
            if (previous == invoice) continue;
            invoices.emplace_back(invoice);
            previous = invoice;
        }
        // Both arguments are put in by a single arg call, so the "%1" that replaces %2 is not
        // itself filled. It stays in the text as the place for each batch of invoice numbers.
        db::forEachRowIn(
            db,
            QStringLiteral("SELECT Invoice_Number, %1 FROM Invoices WHERE Invoice_Number IN (%2)")
                .arg(fields.join(QStringLiteral(", ")), QStringLiteral("%1")),
            invoices, [&](const db::Row& r) {
                // Of an invoice number given twice, the first row's totals count.
                const qlonglong number = rowValue::whole(r, QStringLiteral("Invoice_Number"));
                if (!totalsOf.contains(number)) totalsOf.insert(number, r);
            });
    }
    std::vector<QVariantList> restatedLines, restatedTotals;

    // Slot 0 gathers category 0, which has no total of its own.
    std::array<Currency, 13> difference{};
    std::optional<long> current;
    const auto applyTo = [&](long invoice) {
        const auto found = totalsOf.constFind(qlonglong(invoice));
        if (found == totalsOf.constEnd()) {
            if (missingInvoice) missingInvoice(invoice);
            return;
        }
        // The invoice number comes first as the key, followed by the 24 totals.
        QVariantList row{qlonglong(invoice)};
        // The same difference goes on both totals of a category: difference[3] is added to Cost03
        // and to Retail03.
        for (const char* prefix : {"Cost", "Retail"})
            for (int k = 1; k <= 12; ++k)
                row << (rowValue::money(*found, categoryField(prefix, k)) + difference[k]).toVariant();
        restatedTotals.push_back(std::move(row));
    };
    for (const db::Row& line : lines) {
        const long invoice = rowValue::whole(line, QStringLiteral("Invoice_Number"));
        if (current && *current != invoice) {
            applyTo(*current);
            for (int k = 1; k <= 12; ++k)
                difference[k] = Currency();
        }
        const QString what = QStringLiteral("line %1 of order %2")
                                 .arg(value::toText(line.value(QStringLiteral("Line_Number"))),
                                      value::toText(line.value(QStringLiteral("Order_Number"))));
        const Currency cost = value::toCurrency(needed(line, "Cost", what));
        const Currency avgCost = value::toCurrency(needed(line, "AvgCost", what));
        const double quantity = value::toDouble(needed(line, "Quantity_Shipped", what));
        const long category = value::toLong(needed(line, "Sales_Category", what), 0);
        // The category is used as an index into the 13 slots of difference, so it has to be
        // checked before that.
        if (category < 0 || category > 12)
            throw Error(
                errSubscript,
                QStringLiteral("Subscript out of range: sales category %1 on %2").arg(category).arg(what));
        const Currency itemAvg = rowValue::money(line, QStringLiteral("ItemAvg"));
        Currency newAvg = itemAvg;
        if (rowValue::text(line, QStringLiteral("Delivery_Code")) == QLatin1String("U")) {
            const QVariant pack = line.value(QStringLiteral("Pack"));
            // Without a pack there is no unit average to restate to: the line is left as it is.
            if (pack.isNull()) continue;
            const double p = value::toDouble(pack);
            if (p == 0)
                throw Error(errDivisionByZero, QStringLiteral("Division by zero: the item of ") + what +
                                                   QStringLiteral(" has a pack of 0"));
            // ItemAvg is the average of a whole case, while a "U" line is costed by the unit:
            // 12.00 with a pack of 24 gives 0.500.
            newAvg = Currency::fromDouble(common::roundMills(itemAvg.toDouble() / p));
        }
        // Only the average inside the cost is exchanged; what the cost holds above it is kept. A
        // cost of 10.50 with an average of 10.00 becomes 10.70 when the new average is 10.20.
        const Currency newCost = Currency::fromDouble(common::roundMills(cost - avgCost + newAvg));
        // Old minus new is subtracted, so a rise in the average raises the total: (10.00 - 10.20)
        // * 5 is -1.00, and the slot grows by 1.00. The quantity is in the same measure as the
        // average, units for a "U" line and cases otherwise.
        difference[category] -= value::toCurrency((avgCost - newAvg).toDouble() * quantity);
        // Two key values, then the values for Cost, AvgCost and New_AVG_Cost in the order
        // updateMany is given them; the last two get the same figure.
        restatedLines.push_back({line.value(QStringLiteral("Order_Number")),
                                 line.value(QStringLiteral("Line_Number")), newCost.toVariant(),
                                 newAvg.toVariant(), newAvg.toVariant()});
        current = invoice;
    }
    if (current) applyTo(*current);
    // Sent once every line is taken: a refusal above has written nothing.
    db.updateMany(QStringLiteral("Order_Detail"),
                  QStringList{QStringLiteral("Order_Number"), QStringLiteral("Line_Number")},
                  {QStringLiteral("Cost"), QStringLiteral("AvgCost"), QStringLiteral("New_AVG_Cost")},
                  restatedLines);
    db.updateMany(QStringLiteral("Invoices"), QStringLiteral("Invoice_Number"), fields, restatedTotals);
}

QStringList averageCostDiscrepancies(db::Database& db, const QDate& cutoff)
{
    // Sorting by item first puts an item's lines next to each other, which the look-ahead below
    // relies on. Within an item the highest invoice number comes last, so of lines on invoices 100
    // and 105 the one on 105 is shown.
    const auto lines =
        db.rows(QStringLiteral("SELECT d.Item_Number, d.Description, d.AvgCostCompare, v.AvgCost ") +
                    QLatin1String(kInvoicedLines) +
                    QStringLiteral(" AND d.AvgCostCompare <> v.AvgCost "
                                   "ORDER BY d.Item_Number, h.Invoice_Number, d.Line_Number"),
                cutoffParam(cutoff));
    QStringList out;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const db::Row& r = lines[n];
        const QVariant item = r.value(QStringLiteral("Item_Number"));
        // An item's line is written at its last line, with that line's values.
        if (n + 1 < lines.size() && lines[n + 1].value(QStringLiteral("Item_Number")) == item) continue;
        // Both figures are per case as stored; unlike in the restatement, the average is not
        // divided by the pack for a "U" line.
        out << value::toText(item) + QLatin1Char(' ') + rowValue::text(r, QStringLiteral("Description")) +
                   QStringLiteral(" Entered Avg: ") +
                   value::formatNumber(rowValue::money(r, QStringLiteral("AvgCostCompare")),
                                       QStringLiteral(".000")) +
                   QStringLiteral(" New Avg: ") +
                   value::formatNumber(rowValue::money(r, QStringLiteral("AvgCost")), QStringLiteral(".000"));
    }
    return out;
}

} // namespace kx::posting
