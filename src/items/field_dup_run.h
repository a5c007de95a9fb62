#pragma once

#include "items/field_dup.h"
#include "items/field_dup_rollback.h"
#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>

// The runs of the item mass updates: each a batch job that keeps its roll-back set and changes its rows
// in one transaction.
namespace kx::items
{

// What every run is given besides its own values.
struct DupRunContext {
    QDateTime now = QDateTime::currentDateTime(); // the set's stamp and the date of a price change
    int user = 0;                                 // signedOnUserNumber
    std::optional<QString> rollbackPath;          // roll-back on: the set goes into this database
    ProgressLine progress;
};

struct DupBatchOutcome {
    int changed = 0;
    int kept = 0;  // rows of the roll-back set
    QString stamp; // of the set, when one was written
};
// Runs a change of many rows as one batch: the roll-back set (when roll-back is on and a copy is given)
// and then the change, in one transaction on the main database, so a failure anywhere leaves neither.
// `change` returns the rows it changed. No window may be shown from inside it.
DupBatchOutcome runDupBatch(db::Database& main, const DupRunContext& context, const RollbackCopy* copy,
                            const std::function<int()>& change);

// The value rows of the price screen, top to bottom.
enum class PriceRow {
    Price1,
    Price2,
    Price3,
    Price4,
    Price5,
    Price6,
    BaseCost,
    NetCost,
    Retail1,
    Retail2,
    Retail3,
    Unit,
    MfgCost,
};
inline constexpr int priceRowCount = 13;

// A SET run of the price screen: the entry text of each ticked row, the Unit choice and the items.
struct PriceSetRun {
    ItemSelection selection;
    std::map<PriceRow, QString> ticked;
    bool unitUpcharge = false;
};
struct PriceSetOutcome {
    DupBatchOutcome batch;
    bool pricesChanged = false; // a price 1 to 6 was set, so Date_LastChange was stamped
};
// Prices and retails are set rounded to cents, costs and the unit value as entered (a text that is
// no number sets 0); any price stamps the item's Date_LastChange with the run's day.
PriceSetOutcome runPriceSet(db::Database& main, const PriceSetRun& run, const DupRunContext& context);

inline QString processingCompleteText()
{
    return QStringLiteral("Processing Complete");
}
inline QString priceDuplicationTitle()
{
    return QStringLiteral("Price Duplication");
}

} // namespace kx::items
