/*
 * Turns uploaded pairs of scanned code and keyed value into UPC changes on Inventory, or into a
 * listing of what each code finds. The update path sorts each valid line into a rejection message
 * or a pending code, then writes the pending codes in one batch; a preview takes the same path
 * without the transaction and the write. The listing path sends each code through the item lookup
 * and writes nothing. Both build their report as text with running counts and end it with a
 * summary that adds a warning when lines were rejected.
 */
#include "items/upc_maintenance.h"

#include "common/text.h"
#include "db/batch_rows.h"
#include "items/item_record.h"
#include "platform/convert.h"

#include <QSet>
#include <cmath>

namespace kx::items
{

namespace
{

const QString kUpcLineEnd = QStringLiteral("\r\n");

// Gives the Inventory column for a kind. The name is joined into SQL text as it stands, so it must
// come from these fixed literals and not from input.
const char* upcFieldOf(UpcKind kind)
{
    switch (kind) {
    case UpcKind::Case:
        return "CaseUPC";
    case UpcKind::Pack:
        return "RetailUPC";
    case UpcKind::Primary:
        break;
    }
    return "Upc_Number";
}

// The result carries kind 0 and no alias mark, which suits a lookup by number; the alias path in
// GetItem takes only the description from it.
std::optional<FoundItem> upcRunItem(db::Database& main, std::int32_t number)
{
    const auto row =
        main.first(QStringLiteral("SELECT Item_Number, Description FROM Inventory WHERE Item_Number = :n"),
                   {{QStringLiteral(":n"), number}});
    if (!row) return std::nullopt;
    return FoundItem{value::toLong(row->value(QStringLiteral("Item_Number")), 0),
                     row->value(QStringLiteral("Description")).toString(),
                     0,
                     {}};
}

QString upcRunWarning(int count)
{
    return count > 0 ? QStringLiteral("  WARNING: Items not processed: %1").arg(count) : QString();
}

} // namespace

QString upcKindWord(UpcKind kind)
{
    switch (kind) {
    case UpcKind::Case:
        return QStringLiteral("CASE");
    case UpcKind::Pack:
        return QStringLiteral("PACK/RETAIL");
    case UpcKind::Primary:
        break;
    }
    return QStringLiteral("PRIMARY");
}

std::optional<FoundItem> GetItem(db::Database& main, const QString& key, GetItemWay way)
{
    if (way == GetItemWay::ByNumber) {
        const auto n = itemNumberFromText(key.trimmed());
        return n ? upcRunItem(main, *n) : std::nullopt;
    }
    const auto code = upcKey(key);
    if (!code) return std::nullopt;
    // The alias query binds the code as a signed 64-bit value. A code above 9223372036854775807
    // would turn negative in the cast, so it skips the aliases and goes straight to the Inventory
    // fields.
    if (*code <= static_cast<std::uint64_t>(INT64_MAX)) {
        const auto alias = main.first(QStringLiteral("SELECT Item_Number, Status FROM Inventory_UPC_Alias "
                                                     "WHERE UPC_Number = :c ORDER BY Item_Number"),
                                      {{QStringLiteral(":c"), static_cast<qlonglong>(*code)}});
        if (alias) {
            FoundItem f;
            f.number = value::toLong(alias->value(QStringLiteral("Item_Number")), 0);
            f.kind = value::toLong(alias->value(QStringLiteral("Status")), 0);
            f.aliasMark = QStringLiteral(" ALT");
            // An alias whose item is gone still counts as found, so confirmUPC lists it with "N/A"
            // and adds it to the processed lines.
            const auto item = upcRunItem(main, f.number);
            f.description = item ? item->description : QStringLiteral("N/A");
            return f;
        }
    }
    // The first field with a match ends the search: a code that is one item's primary UPC and
    // another's case UPC gives the primary one. Within a field the lowest item number wins.
    for (const UpcKind kind : {UpcKind::Primary, UpcKind::Case, UpcKind::Pack}) {
        const auto [condition, params] = upcInCondition(QString::fromLatin1(upcFieldOf(kind)), *code);
        const auto row = main.first(QStringLiteral("SELECT Item_Number, Description FROM Inventory WHERE ") +
                                        condition + QStringLiteral(" ORDER BY Item_Number"),
                                    params);
        if (row)
            return FoundItem{value::toLong(row->value(QStringLiteral("Item_Number")), 0),
                             row->value(QStringLiteral("Description")).toString(),
                             static_cast<int>(kind),
                             {}};
    }
    return std::nullopt;
}

QString upcUpdateQuestion(UpcKind kind)
{
    return QStringLiteral("Update Item UPC Numbers (for items found)\r\n\r\nUPC to Update: ") +
           upcKindWord(kind) + QStringLiteral("\r\n\r\nOK to process ?");
}

UpcRunResult processUPC(db::Database& main, const UpcRunInput& input, bool update)
{
    UpcRunResult r;
    std::optional<db::Transaction> tx;
    // Opened before the items are read, so the existence check and the writes share one
    // transaction. A preview leaves it empty.
    if (update) tx.emplace(main);
    // The items the lines name, read a few hundred to a statement, and their codes set so: on a
    // server each statement waits on the network.
    QSet<std::int32_t> present;
    {
        std::vector<QVariant> keys;
        // The value is trimmed and parsed just as in the main loop below; if the two differed, an
        // existing item could be reported as not found.
        for (const common::UploadLine& line : input.lines)
            if (const auto n = itemNumberFromText(common::trimBlanks(line.value).trimmed()); line.valid && n)
                keys.push_back(*n);
        db::forEachRowIn(main, QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number IN (%1)"),
                         keys, [&](const db::Row& row) {
                             present.insert(
                                 std::int32_t(value::toLong(row.value(QStringLiteral("Item_Number")), 0)));
                         });
    }
    std::vector<QVariantList> codes;
    for (const common::UploadLine& line : input.lines) {
        // Lines marked invalid enter neither count and leave no message.
        if (!line.valid) continue;
        const QString code = common::applyUpcTrim(line.code, input.upcTrim);
        const QString value = common::trimBlanks(line.value);
        const QString tail = value + QStringLiteral("  UPC: ") + code + kUpcLineEnd;
        if (!value::isNumeric(value)) {
            r.text += QStringLiteral("Invalid (non-numeric) Item Data: ") + tail;
            ++r.notProcessed;
            continue;
        }
        const auto item = itemNumberFromText(value.trimmed());
        // Numeric text that gives no item number ends here too, with the same message as a number
        // absent from Inventory.
        if (!item || !present.contains(*item)) {
            r.text += QStringLiteral("Item Not Found: ") + tail;
            ++r.notProcessed;
            continue;
        }
        // Checked last, so a line with both an unknown item and a bad code reports only the item
        // and is counted once. The parsed number serves only as a test; the trimmed text is what
        // gets stored.
        if (!upcKey(code)) {
            r.text += QStringLiteral("Invalid UPC Number - Not Updated: ") + tail;
            ++r.notProcessed;
            continue;
        }
        ++r.processed;
        // Key first, then the new value, matching the key column and the single field passed to
        // updateMany.
        if (update) codes.push_back({*item, code});
    }
    if (!codes.empty())
        main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"),
                        {QString::fromLatin1(upcFieldOf(input.kind))}, codes);
    if (tx) tx->commit();
    // With two good lines and one rejected, an update closes with "Process Complete.  Items
    // Updated: 2  WARNING: Items not processed: 1".
    r.text += kUpcLineEnd +
              (update ? QStringLiteral("Process Complete.  Items Updated: ")
                      : QStringLiteral("Process Complete.  Items Processed: ")) +
              QString::number(r.processed) + upcRunWarning(r.notProcessed);
    return r;
}

UpcRunResult confirmUPC(db::Database& main, const std::vector<common::UploadLine>& lines, int upcTrim)
{
    UpcRunResult r;
    for (const common::UploadLine& line : lines) {
        if (!line.valid) continue;
        const QString code = common::applyUpcTrim(common::trimBlanks(line.code), upcTrim);
        const QString value = common::trimBlanks(line.value);
        const auto item = GetItem(main, code, GetItemWay::ByUpc);
        if (!item) {
            r.text +=
                QStringLiteral("Item Not Found.  UPC: ") + code + QLatin1Char(' ') + value + kUpcLineEnd;
            ++r.notProcessed;
            continue;
        }
        // For an alias the kind is its Status, so Status 2 ends the line with " *Pack ALT"; values
        // other than 1 and 2 add no kind mark.
        const QString kindMark = item->kind == 1   ? QStringLiteral(" *Case")
                                 : item->kind == 2 ? QStringLiteral(" *Pack")
                                                   : QString();
        // Description and value are filled in by one call, so a "%4" inside a description stays as
        // text and is not replaced by the value.
        r.text += QStringLiteral("UPC: %1 Item: %2 %3 %4")
                      .arg(code)
                      .arg(item->number)
                      .arg(item->description, value) +
                  kindMark + item->aliasMark + kUpcLineEnd;
        ++r.processed;
    }
    r.text += kUpcLineEnd + QStringLiteral("Confirmation Complete.  Items Not Found: ") +
              QString::number(r.notProcessed) + upcRunWarning(r.notProcessed);
    return r;
}

} // namespace kx::items
