#pragma once

#include <QString>

// The GL code plan of GL_Summary: one row per code, each naming the QuickBooks account of its amount.
namespace kx::accounting::gl
{

inline QString summaryTable()
{
    return QStringLiteral("GL_Summary");
}

// Six rows per sales category from here, in the order of the second grouping 1 to 6.
constexpr int categoryBlockStart = 9000001;
constexpr int salesTax = 9000073;
constexpr int deposits = 9000074;
constexpr int delivery = 9000075;
constexpr int otherCharge = 9000076;
constexpr int nysPrepaid = 9000077;
constexpr int arPayments = 9000090;
constexpr int arAdjustments = 9000091;
constexpr int arReturnCheck = 9000092;
constexpr int accountsReceivable = 9000093;
constexpr int poFreight = 9000094;
constexpr int poOther = 9000095;
constexpr int cashInvoices = 9000096;
constexpr int poOther2 = 9000149;
constexpr int poDiscounts = 9000150;
constexpr int poPrepaidTaxes = 9000151;
// Rows of the payment batches and adjustment types a run adds: the first is one above.
constexpr int firstRunRow = 9100000;
constexpr int specialSales = 10000000;
constexpr int specialCogs = 11000000;
constexpr int specialInventory = 12000000;

constexpr int inventoryAdjustment(int category)
{
    return 9000100 + category;
}
constexpr int taxesSales(int category)
{
    return 9000112 + category;
}
constexpr int taxesCogs(int category)
{
    return 9000112 + 12 + category;
}
constexpr int taxesInventory(int category)
{
    return 9000112 + 24 + category;
}

// Second groupings of the category rows.
enum Kind {
    Sales = 1,
    Cogs = 2,
    Retail = 3,
    Taxes = 4,
    Purchases = 5,
    Inventory = 6,
    InventoryAdj = 7,
    TaxSales = 8,
    TaxCogs = 9,
    TaxInventory = 10,
    PrepaidTax = 11
};

} // namespace kx::accounting::gl
