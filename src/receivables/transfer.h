#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace kx::receivables
{

// The log of one transfer in the data folder: "AR_XFER", the date as yyyymmdd, the time on the 24-hour
// clock as hhmmss, ".txt".
QString transferLogName(const QDateTime& started);
// Its first four lines: when, the source, the destination, the beginning.
QStringList transferLogStart(const QDateTime& started, std::int32_t source, std::int32_t destination);

struct ReceivableTransfer {
    std::int32_t source = 0;      // the customer of the receivables screen, whose lock it holds
    std::int32_t destination = 0; // 0: none chosen, nothing happens
    QString dataFolder;
    QString archivePath;
    QDateTime started;
};
enum class TransferOutcome { NothingChosen, DestinationLocked, Moved };
// Moves every receivable row of the source to the destination: Cust_Receivables, AR_Log and AR_Updated
// of the main database and AR_Details of the archive, in one transaction, while the destination's
// receivables are held for this workstation (DestinationLocked, nothing done, when another holds them).
// The log gets its first four lines before the move and "Process Complete." once it has committed; a
// failure rolls everything back and leaves the log without that line. progress is told each table's
// text as its turn comes.
TransferOutcome transferReceivables(db::Database& main, const ReceivableTransfer& transfer,
                                    const std::function<void(const QString&)>& progress = {});

} // namespace kx::receivables
