#pragma once

#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kx
{
class Session;
}

// Orders as purchase-order files for the purchase-order import: one order ("_Sales.po") or the item
// totals of the order summary's selection ("_SalesSummary.po"). Both share one fixed-column layout; the
// import reads the item number (1-6), description (9-38), quantity (61-68) and unit flag (69), so every
// field is cut to its columns and each cut is told, never shifting what follows.
namespace kx::picking
{

// The column heading of both files (96 characters).
QString poColumnHeading();

struct PoFile {
    QStringList lines;
    QStringList cuts; // "Item 000012: description cut to 30" and the like, in line order
};

// The order's file: its lines in line-number order whatever their quantities, each item's UPC and
// vendor item number from the item master (UPC 0 and no vendor item number for an unknown item).
PoFile orderPoFile(db::Database& db, std::int32_t order, std::int32_t customer, const QString& customerName,
                   const QString& distributorName, const QDate& today);

// The summary's file over the rows of the order summary's query (item, description, quantity ordered,
// delivery code, pack, price, UPC, vendor item number, on-hand cases and units, by category, description
// and item). Consecutive rows of one item add up, cases and units apart; with `deduct` the stock on hand
// is taken off and an item with nothing left has no line.
struct SummaryPoHeading {
    QString selections; // the selection without the dates
    QString dateRange;
    QString distributorName;
    QDate today;
};
PoFile orderSummaryPoFile(db::Database& db, const QString& sql, const db::Params& params,
                          const SummaryPoHeading& heading, bool deduct);

// 001234_045678_Sales.po and 20240305_142233_SalesSummary.po.
QString orderPoFileName(std::int32_t customer, std::int32_t order);
QString orderSummaryPoFileName(const QDateTime& now);

// "Create PO Export File" for the order on the screen: the file in `orderPoPath`, then "Created PO File: "
// with its path. A file that cannot be written is told by name and nothing is left half-written.
void createOrderPO(Session& session, std::int32_t order, std::int32_t customer);

// The order summary's file: asks whether to deduct the stock on hand, then writes it and tells its path.
// Throws kx::Error when the query or the file fails, for the order summary's print-error box.
void createOrderSummaryPO(Session& session, const QString& sql, const db::Params& params,
                          const QString& selections, const QString& dateRange);

} // namespace kx::picking
