#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kx::accounting
{

// The support tool that compares bills with their posted purchase orders: each bill's compare fields
// (PurchasesPO_nn) take the posted order's category purchases.

// Bills with an invoice date on or after `start`, by PO_Number then QB_InvoiceDate.
std::vector<db::Row> billsToCompare(const QString& billsPath, const QDate& start);

inline QString compareHeading()
{
    return QStringLiteral("PO # / QB $ / PO $ / DIFF $\r\n");
}

// Sets the compare fields of the bills named (by QB_Reference, in this order) from PO_Header_Updated,
// all in one transaction of the bills database, and returns the discrepancy report: the heading, then a
// line per bill whose category total differs from its order's, or whose order is not posted (or not
// found at all). The orders are read before the transaction opens.
QString setCompareFields(db::Database& main, const QString& billsPath,
                         const std::vector<std::int32_t>& references);

} // namespace kx::accounting
