#pragma once

#include "orders/daily_update.h"

// The per-invoice stages of the posting loop that close the posted order: the picker-log row, the
// removal of the order with its shipping reference, and the order's picking files.
namespace kx::orders::posting
{

// Into run.pickLogTable, when the run joined the picker-log database.
void pickerLog(PostingRun& run, InvoicePosting& invoice);
void removeOrder(PostingRun& run, InvoicePosting& invoice);
// The files of the order the run last took a header of, deleted once the run is committed so that a
// run that fails keeps its orders' files with its orders.
void epickFiles(PostingRun& run, InvoicePosting& invoice);

// What the names of an order's picking files hold: the order number of at least six digits, "." and
// the order date as yyyymmdd. An empty date stands for the zero date.
QString epickKey(long orderNumber, const QDate& orderDate);
// For each key in turn, deletes the files of folder whose names match "*." + key + "*.*" (letter case
// aside), in name order. The folder is listed once, so the work grows with the files and the keys,
// not with their product. A failure (a missing folder, a file that cannot go) is told under
// "UPDATE - Delete ePick File" and ends that key's deletion; it never stops the caller.
void deleteEpickFiles(Interaction& ui, const QString& folder, const QStringList& keys);

} // namespace kx::orders::posting
