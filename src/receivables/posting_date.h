#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx::receivables
{

// The references of the batch definitions, in reference order; the first character is the code.
QStringList batchDefinitions(db::Database& db);
// The list entry the dialog opens on: the last definition (counted from 1) whose code is the current
// batch, or 0 ("Batch Select").
int batchEntryFor(const QStringList& definitions, const QString& currentBatch);

// What "O&K" gives the receivables screen to apply.
struct PostingDateAnswer {
    QDate postingDate;
    QString batch;
    bool resetBatchTotal = false;
};
// Nothing when the date text is no date ("Invalid Date Entry").
std::optional<PostingDateAnswer> postingDateAnswer(const QString& dateText, const QString& batch,
                                                   bool resetBatchTotal);

} // namespace kx::receivables
