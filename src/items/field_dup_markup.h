#pragma once

#include "items/field_dup_run.h"
#include "db/db.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>

// The item markup-field screen's two jobs: set the markup levels of the selected items, or price them
// from their own levels; and the expanded-price screen's SET run.
namespace kx::items
{

inline constexpr int markupLevelCount = 6;

struct MarkupLevelEntry {
    QString amount = QStringLiteral("0");
    bool percent = true; // the level's "%" box
};
struct MarkupSetRun {
    ItemSelection selection;
    std::map<int, MarkupLevelEntry> ticked; // by level, 1 to 6
};
// Writes the ticked levels' amounts (to cents; a text that is no number sets 0) and flags; no price and
// no date. The roll-back set is the price copy with origin "MU".
DupBatchOutcome runMarkupSet(db::Database& main, const MarkupSetRun& run, const DupRunContext& context);

struct MarkupCalcSettings {
    bool fromNetCost = false; // markupFromNetCost
    bool markupNotGp = false;
};
// One item's prices from its levels: a level of amount 0 (or none), or one that gives exactly 0, keeps its
// price; so does one that gives no price (a gross profit of 100 % or more) or a negative one, which is
// then named in `refused` ("P2").
struct MarkupPrices {
    std::array<QVariant, markupLevelCount> prices;
    QStringList refused;
};
MarkupPrices pricesFromMarkups(const db::Row& item, const MarkupCalcSettings& settings);

struct MarkupCalcOutcome {
    DupBatchOutcome batch;
    int count = 0;    // every item gone through, changed or not
    QStringList kept; // "123 COLA: P2", items with a price kept because its level gives none
};
// Prices 1 to 6 of every selected item in description order, with the price roll-back set (origin "MU"),
// in one transaction. Date_LastChange is left as it is.
MarkupCalcOutcome runPricesFromMarkups(db::Database& main, const ItemSelection& selection,
                                       const MarkupCalcSettings& settings, const DupRunContext& context);
QString markupCalcCompleteText(int count); // "Processing Complete. Total Items Updated: 3"
inline QString markupCalcTitle()
{
    return QStringLiteral("Price Set From Item Markup Values");
}
QString markupKeptText(const QStringList& kept);

// The expanded-price screen: rows 0 to 3 are Price 1 to 4 of the item, 4 to 13 its expanded Price 10
// to 19.
inline constexpr int expandedRowCount = 14;
struct ExpandedSetRun {
    ItemSelection selection; // without a description
    std::map<int, QString> ticked;
};
struct ExpandedSetOutcome {
    int items = 0;    // items whose prices 1 to 4 were set
    int expanded = 0; // expanded-price rows set
};
// Values to cents (a text that is no number sets 0). Only existing expanded-price rows change; prices
// 1 to 4 stamp Date_LastChange. Both statements are one transaction, without a roll-back set.
ExpandedSetOutcome runExpandedSet(db::Database& main, const ExpandedSetRun& run,
                                  const DupRunContext& context);

} // namespace kx::items
