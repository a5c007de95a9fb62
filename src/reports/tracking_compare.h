#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace kx::db
{
class Database;
}

// The support tool's compare file: for every posted invoice of a date range, its item-tracking lines'
// velocity total beside the posted total less tax, deposit, delivery and other charges.
namespace kx::reports
{

// "iCompare20240131154502.txt" in the data folder, named by the moment the run started.
QString compareFilePath(const QString& dataFolder, const QDateTime& started);

// Writes the compare file of the range (both days included) and answers its path: the header, then
// one line per run of item-tracking rows of one invoice number in date and invoice order. A group
// without a posted invoice leaves the posted total, the product-only total and the variance empty.
// `progress` hears each group's date and invoice number as it closes.
QString writeCompareFile(db::Database& db, const QString& dataFolder, const QDate& from, const QDate& to,
                         const QDateTime& started,
                         const std::function<void(const QString&)>& progress = {});

} // namespace kx::reports
