#pragma once

#include "data/catalogue.h"
#include "db/db.h"

#include <QDate>

namespace kx::posting
{

// The posted receivable journal the daily update moves its journal into (the stock movement log and the
// payment logs are their owners' tables).
void addPostingLogTables(data::Catalogue& c);

// The receiving log up to the cut-off into the posted movements (counted rows are only deleted),
// then deleted.
void clearReceivingLog(db::Database& db, const QDate& cutoff);
// The receivable journal up to the cut-off into the posted journal, then deleted; the point-of-sale
// payment log up to the cut-off deleted.
void clearPaymentLogs(db::Database& db, const QDate& cutoff);

} // namespace kx::posting
