#pragma once

#include "items/field_dup_run.h"
#include "db/db.h"

#include <QString>
#include <map>
#include <optional>

// The ADJUST run of the price screen: every ticked field moves by an amount or a percentage from a
// base column of the same item, in one statement, and the fields it moved are rounded after it.
namespace kx::items
{

// A reserved word at the start of an entry names another cost or price of the item as the base.
struct ReservedWord {
    QString field;     // the base column, "Price1"
    QString remainder; // the entry after its two letters, blanks included
};
std::optional<ReservedWord> checkSpecial(const QString& entry);

enum class AdjustBy { Dollars, Markup, GrossProfit };

struct PriceAdjustRun {
    ItemSelection selection;
    std::map<PriceRow, QString> ticked; // the entry text of each ticked row
    AdjustBy by = AdjustBy::Dollars;
    QString before;           // "ADJ Amount ($) Before Calc:", percent modes only
    QString after;            // "ADJ Amount ($) After Calc:"
    bool retailByPack = true; // "Retail Calculation Divide by Pack"
    bool roundUp = true;      // "Calculations: Always Round Up"
};

// Why a run is refused before it starts: an entry of fields 1 to 10 that is no number or that gives
// no price (a gross profit of 100 % or more), or Retail 1 to be divided by a pack of 0. `row` is the
// box whose entry is at fault.
struct AdjustRefusal {
    QString text;
    PriceRow row = PriceRow::Price1;
};
inline QString invalidEntryTitle()
{
    return QStringLiteral("Invalid Entry");
}
std::optional<AdjustRefusal> adjustRefusal(db::Database& main, const PriceAdjustRun& run);

// The SET part of the statement and its bound values, fields in the run's order. An entry of Retail 2,
// Retail 3 or the unit price that is no number fails with 13 (Type mismatch).
struct AdjustStatement {
    QString sql;
    db::Params params;
    std::vector<QString> adjusted; // the columns written, Date_LastChange left out
    bool pricesChanged = false;
};
AdjustStatement adjustStatement(db::Database& main, const PriceAdjustRun& run, const QDate& today);

// The rounding of one field after an adjustment: with the round-up switch every field is raised to the
// next cent from a tenth of a cent; without it costs go half away from zero to tenths of a cent and
// prices and retails to cents. Null stays Null.
QVariant roundedField(const QString& field, const QVariant& value, bool roundUp);

struct PriceAdjustOutcome {
    DupBatchOutcome batch;
    bool pricesChanged = false;
    int rounded = 0; // items gone over by the rounding pass
};
// The refusals are the caller's to ask first; a run that is refused here fails with 5. The roll-back set,
// the statement and the rounding pass are one transaction.
PriceAdjustOutcome runPriceAdjust(db::Database& main, const PriceAdjustRun& run,
                                  const DupRunContext& context);

} // namespace kx::items
