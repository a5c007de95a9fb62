#pragma once

#include "posting/daily_update.h"

// The per-invoice stages of the posting loop that close the posted order: the picker-log row, the
// removal of the order with its shipping reference, and the order's picking files.
namespace kx::posting
{

// Into the picker log (run.pickLogPath), when picker logging is on.
void pickerLog(PostingRun& run, InvoicePosting& invoice);
// The picker log's rows held by the run, into the picker log (with the run's commit).
void sendPickLogRows(PostingRun& run);
void removeOrder(PostingRun& run, InvoicePosting& invoice);
// The files of the order the run last took a header of, deleted once the run is committed so that a
// run that fails keeps its orders' files with its orders.
void epickFiles(PostingRun& run, InvoicePosting& invoice);

// What the names of an order's picking files hold: the order number of at least six digits, "." and
// the order date as yyyymmdd. An empty date stands for the zero date.
QString epickKey(long orderNumber, const QDate& orderDate);
// Queues, for deletion once db's transaction is committed, the files of folder whose names match
// "*." + key + "*.*" (letter case aside) for each key. The folder is listed once, so the work grows
// with the files and the keys, not with their product. Returns the messages a missing folder gives,
// one per key, to be told under epickFileTitle() once the run is committed.
QStringList queueEpickFiles(db::Database& db, const QString& folder, const QStringList& keys);
inline QString epickFileTitle()
{
    return QStringLiteral("UPDATE - Delete ePick File");
}

} // namespace kx::posting
