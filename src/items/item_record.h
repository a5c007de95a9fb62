#pragma once

#include "db/db.h"
#include "db/shown_record.h"
#include "session/settings.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace kx::items
{

// ---- Reading and writing one item row

// The item with that number; nothing when there is none.
std::optional<db::Row> loadItem(db::Database& main, std::int32_t itemNumber);
// The lowest-numbered item, which the item screen opens on; nothing when the table is empty.
std::optional<db::Row> firstItem(db::Database& main);
// Writes the given fields of an item. Values are the entries as the screen holds them (texts, yes/no
// as bool) and are turned into the field's stored type here: an empty entry stores null; a number
// field that holds no number fails with 3421 rather than storing text in it. Returns the rows written:
// 0 when the item is no longer there.
// With asRead (the item's row as the screen read it), a field that row holds is written only while the
// item still holds what was read for it; when another workstation changed one of them since, or removed
// the item, nothing is written (db::ChangedElsewhere).
int saveItemFields(db::Database& main, std::int32_t itemNumber, const QHash<QString, QVariant>& entries,
                   const db::Row* asRead = nullptr);
// The same for a screen that stays on the item, written over what it shows (the last price change's
// date is written whatever it holds): shown takes what was written, as the screen shows it now, and the
// next store compares with that. A caller that writes more in the same transaction passes a copy and
// keeps it once committed.
int saveItemFields(db::Database& main, std::int32_t itemNumber, const QHash<QString, QVariant>& entries,
                   db::ShownRecord& shown);
// Writes price levels of an item's expanded-price row (Price10 to Price19) the same way: an empty
// entry stores null, an entry that is no number fails with 3421. Returns the rows written.
int saveExpandedPrices(db::Database& main, std::int32_t itemNumber, const QHash<QString, QVariant>& entries,
                       const db::Row* asRead = nullptr);

// ---- Values as the item screen shows and keeps them

// Whether an item field holds a number (whatever the engine hands back for it).
bool isNumberField(const QString& field);

// "On Hand: 12" or, with loose units, "On Hand: 12 / 3".
QString onHandText(const QVariant& onHand, const QVariant& unitsOnHand);

// The item number a typed or read number names: any numeric text (blanks around, sign, decimals,
// exponent) with no fraction ("12.0" names 12); nothing for other text and numbers beyond a long.
std::optional<std::int32_t> itemNumberFromText(const QString& text);

// The number formed by a text's leading blanks, sign, digits and one decimal point; 0 when there is
// none ("12abc" gives 12, "-3.5x" gives -3.5, "abc" gives 0).
double leadingNumber(const QString& text);

// UPCs are stored as text of digits; two codes are the same when they stand for the same number, so
// "012345" finds "12345". Nothing for an empty code or one that is not all digits.
std::optional<std::uint64_t> upcKey(const QVariant& code);
bool sameUpc(const QVariant& a, const QVariant& b);
// A code column condition "field IN (...)" over every text one code number can be stored as (leading
// zeros up to the widest code column, 15 characters), with its bound values, so the index finds it.
std::pair<QString, db::Params> upcInCondition(const QString& field, std::uint64_t code);
// The texts of that condition: the code zero-padded to each width from its own up to 15.
QStringList upcTexts(std::uint64_t code);

// The steps run on the screen's entries before a row is written (entries keyed by field name; only
// those present are touched): number boxes take the text of their leading number, prices 1 to 4, the
// retails, unit price and upcharge are rounded to cents (prices 5 and 6 are kept as typed), markups
// that are not numbers become "0", and under option 224 a blank MSA description takes the description.
void applySavingSteps(QHash<QString, QVariant>& entries, const Settings& settings);

} // namespace kx::items

namespace kx::items
{
// The item's promotion row (at most one); nothing when it has none.
std::optional<db::Row> itemPromotion(db::Database& main, std::int32_t itemNumber);

// The promotion data the item screen shows beside the promotion type.
struct ItemPromotionFields {
    QString promotion;
    QString msaCode;
    bool msaComponent = false;
    bool operator==(const ItemPromotionFields&) const = default;
};
// Writes the fields into the item's promotion row, when it has one.
void saveItemPromotion(db::Database& main, std::int32_t itemNumber, const ItemPromotionFields& fields);
} // namespace kx::items
