#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::items
{

// ---- Extended item message: at most one row per item

std::optional<QString> itemMessage(db::Database& main, std::int32_t item);
// Adds the item's row with an empty message (nothing when it has one already).
void addItemMessage(db::Database& main, std::int32_t item);
// Writes the message (at most 100 characters) into the item's row.
void saveItemMessage(db::Database& main, std::int32_t item, const QString& text);
void deleteItemMessage(db::Database& main, std::int32_t item);

// ---- Substitute items

struct SubstituteRow {
    std::int32_t substitute = 0;
    QString description;
    QString size;
    std::int32_t pack = 0;
};
// The substitutes of an item that still exist as items, by number.
std::vector<SubstituteRow> substitutes(db::Database& main, std::int32_t item);
// Adds a substitute once: false (and nothing written) when the item already has it. An item may be
// its own substitute.
bool addSubstitute(db::Database& main, std::int32_t item, std::int32_t substitute);
void removeSubstitute(db::Database& main, std::int32_t item, std::int32_t substitute);

// ---- Additional UPCs

enum class UpcStatus { Primary = 0, Case = 1, Pack = 2 };
struct UpcAlias {
    std::int32_t item = 0;
    std::int64_t upc = 0;
    int status = 0;
};
// "PRIMARY", "CASE" or "RETAIL (Pack)".
QString upcTypeText(int status);
// The item's codes: primary codes first, then case codes, then pack codes, each by code.
std::vector<UpcAlias> upcAliases(db::Database& main, std::int32_t item);

// Why the code box's text (trimmed) cannot be added: "Please enter a UPC number" when empty, "Please
// enter a Numeric UPC number" when not all digits (both titled "Invalid Entry"); empty when it can.
QString upcEntryRefusal(const QString& text);

// Adds a code of digits to an item. A code that another item (or this one) carries already fails with
// 3022 from the unique index and adds nothing; a code beyond what the field (a Double) holds whole,
// 2^53, fails with 6 (Overflow).
void addUpcAlias(db::Database& main, std::int32_t item, const QString& digits, UpcStatus status);
void removeUpcAlias(db::Database& main, std::int32_t item, std::int64_t code);

} // namespace kx::items

namespace kx::items
{
// ---- An item's own QuickBooks accounts

struct ItemGlAccounts {
    QString sales;
    QString inventory;
    QString cogs;
    QString purchases;
    bool operator==(const ItemGlAccounts&) const = default;
};
std::optional<ItemGlAccounts> itemGlAccounts(db::Database& main, std::int32_t item);
// Adds the item's row with these names (trimmed) unless it has one already, which is then kept.
void addItemGlAccounts(db::Database& main, std::int32_t item, const ItemGlAccounts& accounts);
void saveItemGlAccounts(db::Database& main, std::int32_t item, const ItemGlAccounts& accounts);
void deleteItemGlAccounts(db::Database& main, std::int32_t item);

// The special (non-merchandise) codes the GL window offers, by list position; position 0 keeps the
// item's code as it is.
QStringList specialCodeEntries();
int specialCodePosition(const QString& codeText);
std::optional<QString> specialCodeOfPosition(int position);
} // namespace kx::items
