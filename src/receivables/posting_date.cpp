/*
 * Supplies the posting date dialog with its batch list and opening entry, and turns its input into
 * an answer.
 */
#include "receivables/posting_date.h"

#include "platform/convert.h"

namespace kx::receivables
{

QStringList batchDefinitions(db::Database& db)
{
    QStringList out;
    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT AR_Ref FROM ADJ_Definitions WHERE UPPER(AR_Type) = 'B' ORDER BY AR_Ref")))
        out << value::toText(r.value(QStringLiteral("AR_Ref")));
    return out;
}

int batchEntryFor(const QStringList& definitions, const QString& currentBatch)
{
    int entry = 0;
    // The loop does not stop at a match, so with "A1", "B1", "B2" and batch "B" the result is 3.
    // Empty definitions are skipped because they would otherwise match an empty batch.
    for (int i = 0; i < definitions.size(); ++i)
        if (!definitions[i].isEmpty() && definitions[i].left(1) == currentBatch) entry = i + 1;
    return entry;
}

std::optional<PostingDateAnswer> postingDateAnswer(const QString& dateText, const QString& batch,
                                                   bool resetBatchTotal)
{
    const auto date = value::toDate(dateText);
    if (!date) return std::nullopt;
    // An empty batch is passed on as "0".
    return PostingDateAnswer{*date, batch.isEmpty() ? QStringLiteral("0") : batch, resetBatchTotal};
}

} // namespace kx::receivables
