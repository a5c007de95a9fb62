#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace kx
{
class Interaction;
}

namespace kx::accounting
{

// Making a pending QuickBooks bill from a purchase order: the order's checks, its totals per sales
// category with the tax stamps apart, the bill-entry boxes and the one write into the bills database.

inline QString billNotAllowedTitle()
{
    return QStringLiteral("QB Invoice Not Allowed");
}

// The first reason the order gets no bill, or nullopt: it must be released (status not 0), its vendor
// must have a QuickBooks name and its bill must not be posted yet (QB_Reference 0).
std::optional<QString> billRefusal(int poStatus, const QString& vendorQbName, int qbReference);

// One line of the order as the purchase-order screen lists it.
struct BillLine {
    std::int32_t item = 0;
    double recd = 0;
    double cost = 0;
    double pack = 0;
};

struct CategoryTotals {
    std::array<double, 13> purchases{}; // slots 1 to 12: the received purchases of the category
    double special = 0;                 // the tax-stamp items
    QString specialAccount;             // purchases account of the last tax-stamp line
};
struct CategoryTotalsResult {
    CategoryTotals totals;
    std::optional<QString> refusal; // a line that cannot be placed: the bill would lose its amount
};
// Received amount (Recd x Cost x Pack, unrounded) by the item's Sales_Category. An item numbered 99 by
// its vendor with a purchases account in Inventory_GL is a tax stamp and counts apart under that
// account. A missing item, or a category outside 1 to 12, refuses the whole bill naming the item.
CategoryTotalsResult categoryTotals(db::Database& main, const std::vector<BillLine>& lines);

// "01: GROCERY" ... by Sales_Category (index 0 is category 1); a category without a row shows its
// number only.
std::array<QString, 12> categoryCaptions(db::Database& main);

// The bill-entry window's boxes, as typed.
struct BillForm {
    std::array<QString, 12> catCost; // the bill's category amounts
    std::array<QString, 12> poCost;  // the order's own, kept for comparison
    QString invoiceNumber, invoiceDate, dueDate, discountDate;
    QString freight, other1, special, other2, discount, prepaid;
    QString specialAccount;
    bool specialShown = false; // the order has a tax-stamp amount: its frame is shown
    QString vendorName;
    std::int32_t po = 0;
};
// The boxes of a fresh form for an order: its totals, its charges and its invoice, dates as mm/dd/yyyy.
BillForm billFormFor(std::int32_t po, const QString& vendorName, const CategoryTotals& totals,
                     const db::Row& header, const QDate& today);

// Sum of the amount boxes, the discount taken off, rounded to cents; a box that holds no number is
// set to "0" and counts nothing.
double billTotal(BillForm& form);

enum class BillBox {
    CatCost,
    Freight,
    Other1,
    Special,
    Other2,
    Discount,
    Prepaid,
    InvoiceDate,
    DueDate,
    DiscountDate
};
struct BillFormFailure {
    QString message;
    QString title;
    BillBox box;
    int index = 0; // of the category box
};
// The checks of "Create Invoice" in their order; an empty category box becomes ".00" on the way.
std::optional<BillFormFailure> checkBillForm(BillForm& form);

struct BillRefusal {
    QString text;
    QString title;
};

// ---- Bill of the purchase order on screen ("Current PO")

// A PO_Detail row as a bill line.
BillLine billLine(const db::Row& poDetail);
struct CurrentOrderBill {
    std::int32_t po = 0;
    QString vendorQbName;        // the screen's QuickBooks name of the order's vendor
    std::vector<BillLine> lines; // the lines the screen lists (its confirmation view)
};
// The order's refusal (billRefusal's, then a line that cannot be placed) or its fresh form: the
// listed lines' totals and the header's charges and invoice.
std::variant<BillRefusal, BillForm> currentOrderBill(db::Database& main, const CurrentOrderBill& order,
                                                     const QDate& today);

// The QB_Invoices row of a checked form.
db::Row billRow(const BillForm& form, std::int32_t reference, double total, const QDate& today);

// Whether the order has a bill row (pending or reset) in the bills database.
bool hasBill(const QString& billsPath, std::int32_t po);
// Writes the bill in one transaction of the bills database, which also deletes the order's earlier
// row: a stop halfway leaves the old bill, and the order never has two.
void saveBill(const QString& billsPath, const db::Row& row);

// ---- Bills of posted ("updated") purchase orders

// "Get PO": the refusal when neither a vendor (0: none chosen) nor a PO number is given.
std::optional<QString> updatedOrderSearchRefusal(std::int32_t vendor, const QString& poText);
// The posted orders of the vendor and/or the number typed (letters count as no number). The vendor is
// the chosen entry's own number, not text read back from the entry.
std::vector<db::Row> updatedOrders(db::Database& main, std::int32_t vendor, const QString& poText);

// "OK" on a posted order: its vendor must exist and have a QuickBooks name, its bill must not be
// posted; the form carries the order's amounts as posted, the tax stamps under the stamp item's
// purchases account ("INVALID ITEM MAPPING" when the item has no Inventory_GL row).
std::variant<BillRefusal, BillForm> updatedOrderBill(db::Database& main, std::int32_t po, const QDate& today);
inline QString invalidItemMapping()
{
    return QStringLiteral("INVALID ITEM MAPPING");
}

QString existingBillQuestion();
inline QString existingBillTitle()
{
    return QStringLiteral("QB Invoice ADD");
}
QString billCreatedText(const QString& vendorName, double total);

} // namespace kx::accounting
