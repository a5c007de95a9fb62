#include "posting/posting_stock.h"

#include "db/row_values.h"

#include <cmath>

namespace kx::posting
{

namespace
{

using namespace rowValue;

void writeUnsaleableReturn(PostingRun& run, const InvoicePosting& invoice, const db::Row& line, bool inUnits,
                           double quantity)
{
    // With the run's rows; the database stamps the day and time of insertion.
    static const QStringList fields{
        QStringLiteral("Item_Number"), QStringLiteral("Receiving_Code"),  QStringLiteral("Date_Received"),
        QStringLiteral("PO_Number"),   QStringLiteral("Reference"),       QStringLiteral("Units_Received"),
        QStringLiteral("BrokenUnitsRecd"), QStringLiteral("Entered_As_Units"), QStringLiteral("BaseCost"),
        QStringLiteral("NetCost"),     QStringLiteral("AvgCost"),         QStringLiteral("Invoice_Cost"),
        QStringLiteral("UserNumber")};
    run.writes.insert(QStringLiteral("Receiving_Updated"), fields,
                      {line.value(QStringLiteral("Item_Number")), QStringLiteral("M"),
                       invoice.copies.invoiceDate.toString(Qt::ISODate), invoice.copies.invoiceNumber,
                       QStringLiteral("RETURN: UNSALEABLE"), inUnits ? 0.0 : quantity, inUnits ? quantity : 0.0, -1,
                       money(line, QStringLiteral("BaseCost")).toDouble(),
                       money(line, QStringLiteral("NetCost")).toDouble(),
                       money(line, QStringLiteral("AvgCost")).toDouble(), number(line, QStringLiteral("Invoice_Cost")),
                       run.session.settings.signedOnUserNumber});
}

void addStatistics(PostingRun& run, const db::Row& line, const PostedLine& posted, bool inUnits, bool toStock)
{
    const double q = posted.quantity;
    const db::Row key{{QStringLiteral("Item_Number"), line.value(QStringLiteral("Item_Number"))}};
    const auto add = [&](const char* field, double delta) {
        run.writes.add(QStringLiteral("Inventory_History"), key, QLatin1String(field), delta);
    };
    if (inUnits) {
        for (const char* field : {"Units_Week01", "Broken_Units_WTD", "Broken_Units_MTD", "Broken_Units_YTD"})
            add(field, q);
        return;
    }
    // An off-invoice allowance comes off the price and the cost, never below nothing.
    const double offAmount = number(line, QStringLiteral("OffInvoice_Amount"));
    const double offCost = number(line, QStringLiteral("OffInvoice_Cost"));
    double price = posted.price.toDouble();
    double cost = money(line, QStringLiteral("Cost")).toDouble();
    if (offAmount != 0 || offCost != 0) {
        price = std::max(0.0, price - offAmount);
        cost = std::max(0.0, cost - offCost);
    }
    add("Week01", q);
    add("Units_Ytd", q);
    add("Sales_MTD", price * q);
    add("Sales_YTD", price * q);
    add("Cost_MTD", cost * q);
    add("Cost_YTD", cost * q);
    add("Month_Sales", q > 0 ? q : 0);
    add("Month_Returns", q <= 0 && toStock ? std::abs(q) : 0);
}

// The item's entry in the run's stock list; nullptr when the item is not there.
PostingRun::ItemUnits* stockItem(PostingRun& run, const QVariant& item)
{
    if (!run.stockItems) {
        run.stockItems.emplace();
        db::Statement all(run.db,
                          QStringLiteral("SELECT Item_Number, Pack, Inventory_UnitsOnhand FROM Inventory"));
        all.exec();
        while (all.next()) {
            const db::Row r = all.row();
            run.stockItems->insert(
                r.value(QStringLiteral("Item_Number")).toLongLong(),
                {number(r, QStringLiteral("Pack")), number(r, QStringLiteral("Inventory_UnitsOnhand"))});
        }
    }
    bool ok = false;
    const double n = item.toDouble(&ok);
    if (!ok || std::floor(n) != n) return nullptr;
    const auto found = run.stockItems->find(qlonglong(n));
    return found == run.stockItems->end() ? nullptr : &*found;
}

// Adds delta to one stock figure of the item, with the run's writes; false when the item is not there.
bool addStock(PostingRun& run, const QVariant& item, const QString& field, double delta)
{
    PostingRun::ItemUnits* stock = stockItem(run, item);
    if (!stock) return false;
    if (field == QLatin1String("Inventory_UnitsOnhand")) stock->loose += delta;
    run.writes.add(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), item}}, field, delta);
    return true;
}

void relieveStock(PostingRun& run, InvoicePosting& invoice, const db::Row& line, const PostedLine& posted,
                  bool inUnits, bool toStock)
{
    const QVariant item = line.value(QStringLiteral("Item_Number"));
    // A cigarette line sold in units carries cartons as its posting quantity; its stock moves by the
    // units it shipped, against the loose units, as any other line in units.
    const bool cigaretteUnits = inUnits && whole(line, QStringLiteral("Sales_Category")) == 1;
    const double units = cigaretteUnits ? number(line, QStringLiteral("Quantity_Shipped")) : posted.quantity;
    if (posted.quantity <= 0) {
        const QString field =
            toStock
                ? (inUnits ? QStringLiteral("Inventory_UnitsOnhand") : QStringLiteral("Inventory_Onhand"))
                : (inUnits ? QStringLiteral("Unsaleable_UnitsOnhand") : QStringLiteral("Unsaleable_Onhand"));
        addStock(run, item, field, -units);
        return;
    }
    if (!inUnits) {
        if (addStock(run, item, QStringLiteral("Inventory_Onhand"), -units)) ++invoice.pickedLines;
        return;
    }
    PostingRun::ItemUnits* stock = stockItem(run, item);
    if (!stock) return;
    ++invoice.pickedLines;
    const UnitSale sale = sellUnits(stock->loose, stock->pack, units);
    addStock(run, item, QStringLiteral("Inventory_Onhand"), -sale.casesOpened);
    addStock(run, item, QStringLiteral("Inventory_UnitsOnhand"), sale.looseUnits - stock->loose);
}

} // namespace

UnitSale sellUnits(double loose, double pack, double units)
{
    if (loose >= units || pack <= 0) return UnitSale{0, loose - units};
    // 0.99 rather than 1: a shortfall of exactly n cases opens n, not n + 1.
    const double cases = std::floor((units - loose) / pack + 0.99);
    return UnitSale{cases, loose + pack * cases - units};
}

void lineStock(PostingRun& run, InvoicePosting& invoice, const PostedLine& posted)
{
    const db::Row& line = *posted.line;
    const Settings& s = run.session.settings;
    const QString code = text(line, QStringLiteral("Delivery_Code")).toUpper();
    const bool inUnits = code == QLatin1String("U");
    const QVariant returnToStock = line.value(QStringLiteral("Credit_ReturnToStock"));
    const bool toStock = flag(line, QStringLiteral("Credit_ReturnToStock"));
    // An empty return flag sends the goods to unsaleable stock but logs no movement.
    if (s.useAvgCost && !returnToStock.isNull() && !toStock && posted.quantity < 0)
        writeUnsaleableReturn(run, invoice, line, inUnits, posted.quantity);
    addStatistics(run, line, posted, inUnits, toStock);
    // Direct shipments and, unless every code posts, delivered ("D") and mailed ("M") lines never
    // passed through the warehouse.
    const bool warehouseCode =
        s.postAllDeliveryCodes || (code != QLatin1String("D") && code != QLatin1String("M"));
    if (warehouseCode && invoice.orderType != 3) relieveStock(run, invoice, line, posted, inUnits, toStock);
}

} // namespace kx::posting
