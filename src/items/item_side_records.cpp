/*
 * Reads and writes the small tables kept beside an item: its message, its substitutes, its
 * additional UPC codes and its ledger account names. The functions work on the database passed in
 * and keep nothing between calls. None of them opens a transaction, so a caller whose changes must
 * stand or fall together has to provide one. Message and account rows are made by an add function
 * and later changed by the matching save function, which updates and does not insert. The last
 * functions translate special codes to list positions and back without the database.
 */
#include "items/item_side_records.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"

namespace kx::items
{

namespace
{
const QString kMessages = QStringLiteral("Inventory_Message");
// The spelling is the table's name in the database, as its definition and the queries below have
// it; all of them must agree letter for letter.
const QString kSubstitutes = QStringLiteral("Inventory_Substututes");
const QString kAliases = QStringLiteral("Inventory_UPC_Alias");
} // namespace

// No result means the item has no row; an empty text means it has a row whose message is empty.
// addItemMessage relies on this difference.
std::optional<QString> itemMessage(db::Database& main, std::int32_t item)
{
    const auto row = main.first(
        QStringLiteral("SELECT Item_Number, Item_Message FROM Inventory_Message WHERE Item_Number = :n"),
        {{QStringLiteral(":n"), item}});
    if (!row) return std::nullopt;
    return value::toText(row->value(QStringLiteral("Item_Message")));
}

void addItemMessage(db::Database& main, std::int32_t item)
{
    // The index on this table's Item_Number is not unique, so this look-up is what keeps a second
    // row from being added.
    if (itemMessage(main, item)) return;
    main.insert(kMessages,
                {{QStringLiteral("Item_Number"), item}, {QStringLiteral("Item_Message"), QString()}});
}

void saveItemMessage(db::Database& main, std::int32_t item, const QString& text)
{
    // The cut matches the field's width of 100. The row must exist already, so addItemMessage
    // comes first for a new message.
    main.update(kMessages, {{QStringLiteral("Item_Number"), item}},
                {{QStringLiteral("Item_Message"), text.left(100)}});
}

void deleteItemMessage(db::Database& main, std::int32_t item)
{
    main.remove(kMessages, {{QStringLiteral("Item_Number"), item}});
}

// The inner join drops substitutes that have no Inventory row; their substitute rows stay in the
// table and are just not listed. The sort by substitute number is needed for more than display: it
// puts equal numbers next to each other, so comparing with the last one kept is enough. Rows 12,
// 12, 15 give 12, 15.
std::vector<SubstituteRow> substitutes(db::Database& main, std::int32_t item)
{
    std::vector<SubstituteRow> out;
    for (const db::Row& r : main.rows(
             QStringLiteral("SELECT Inventory_Substututes.Item_Number_Substitute, Inventory.Description, "
                            "Inventory.Size, Inventory.Pack FROM Inventory_Substututes INNER JOIN "
                            "Inventory ON Inventory_Substututes.Item_Number_Substitute = "
                            "Inventory.Item_Number WHERE Inventory_Substututes.Item_Number = :n "
                            "ORDER BY Inventory_Substututes.Item_Number_Substitute"),
             {{QStringLiteral(":n"), item}})) {
        SubstituteRow s;
        s.substitute = value::toLong(r.value(QStringLiteral("Item_Number_Substitute")), 0);
        s.description = value::toText(r.value(QStringLiteral("Description")));
        s.size = value::toText(r.value(QStringLiteral("Size")));
        s.pack = value::toLong(r.value(QStringLiteral("Pack")), 0);
        // The join gives one row per substitute row; a substitute is kept once.
        if (out.empty() || out.back().substitute != s.substitute) out.push_back(s);
    }
    return out;
}

bool addSubstitute(db::Database& main, std::int32_t item, std::int32_t substitute)
{
    const db::Row key{{QStringLiteral("Item_Number"), item},
                      {QStringLiteral("Item_Number_Substitute"), substitute}};
    // No unique index guards the pair, so the table is searched before the insert.
    if (main.first(QStringLiteral("SELECT Item_Number FROM Inventory_Substututes WHERE Item_Number = :i AND "
                                  "Item_Number_Substitute = :s"),
                   {{QStringLiteral(":i"), item}, {QStringLiteral(":s"), substitute}}))
        return false;
    main.insert(kSubstitutes, key);
    return true;
}

// The pair has a direction: removing 12 as a substitute of 10 leaves 10 as a substitute of 12.
void removeSubstitute(db::Database& main, std::int32_t item, std::int32_t substitute)
{
    main.remove(kSubstitutes, {{QStringLiteral("Item_Number"), item},
                               {QStringLiteral("Item_Number_Substitute"), substitute}});
}

QString upcTypeText(int status)
{
    if (status == 0) return QStringLiteral("PRIMARY");
    if (status == 1) return QStringLiteral("CASE");
    // Takes in every status other than 0 and 1, not just UpcStatus::Pack.
    return QStringLiteral("RETAIL (Pack)");
}

std::vector<UpcAlias> upcAliases(db::Database& main, std::int32_t item)
{
    std::vector<UpcAlias> out;
    // Sorting by Status gives the order of the kinds because their numbers run 0, 1, 2;
    // renumbering UpcStatus would change the order of the list.
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Item_Number, UPC_Number, Status FROM "
                                                     "Inventory_UPC_Alias WHERE Item_Number = :n ORDER BY "
                                                     "Status, UPC_Number"),
                                      {{QStringLiteral(":n"), item}}))
        out.push_back({value::toLong(r.value(QStringLiteral("Item_Number")), 0),
                       r.value(QStringLiteral("UPC_Number")).toLongLong(),
                       value::toLong(r.value(QStringLiteral("Status")), 0)});
    return out;
}

// Requiring digits alone also rules out signs and decimal points. Size is not judged here: a code
// of twenty nines passes and then fails in addUpcAlias with Overflow.
QString upcEntryRefusal(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty()) return QStringLiteral("Please enter a UPC number");
    if (!common::isAllDigits(code)) return QStringLiteral("Please enter a Numeric UPC number");
    return {};
}

void addUpcAlias(db::Database& main, std::int32_t item, const QString& digits, UpcStatus status)
{
    bool ok = false;
    const qlonglong code = digits.trimmed().toLongLong(&ok);
    // The field is a Double: whole numbers beyond 2^53 would lose their last digits.
    constexpr qlonglong kWhole = 9007199254740992LL;
    // ok is false for a text that is no whole number as well as for one too long for 64 bits, so
    // both end as Overflow. 9007199254740992 is still accepted and 9007199254740993 is not. The
    // check stands before the insert, so a refused code writes nothing.
    if (!ok || code < 0 || code > kWhole) throw Error(err::Overflow, QStringLiteral("Overflow"));
    main.insert(kAliases, {{QStringLiteral("Item_Number"), item},
                           {QStringLiteral("UPC_Number"), code},
                           {QStringLiteral("Status"), static_cast<int>(status)},
                           {QStringLiteral("Priority"), 0}});
}

void removeUpcAlias(db::Database& main, std::int32_t item, std::int64_t code)
{
    main.remove(kAliases, {{QStringLiteral("Item_Number"), item},
                           {QStringLiteral("UPC_Number"), static_cast<qlonglong>(code)}});
}

} // namespace kx::items

namespace kx::items
{
namespace
{
const QString kGl = QStringLiteral("Inventory_GL");
// The order sales, inventory, cogs, purchases is shared by the names array in glValues and by the
// members of ItemGlAccounts that itemGlAccounts fills by index. Changing it in one place would
// store or show accounts under the wrong heading.
const char* const kGlFields[] = {"GL_AccountName_SALES", "GL_AccountName_INVENTORY", "GL_AccountName_COGS",
                                 "GL_AccountName_PURCHASES"};

// Leaves Item_Number out, so saveItemGlAccounts can use the row as the new values without touching
// the key; addItemGlAccounts sets the number itself. Names are trimmed before the cut, so outer
// blanks do not use up the 100 characters the fields hold.
db::Row glValues(const ItemGlAccounts& a)
{
    const QString names[] = {a.sales, a.inventory, a.cogs, a.purchases};
    db::Row row;
    for (int i = 0; i < 4; ++i)
        row.set(QString::fromLatin1(kGlFields[i]), names[i].trimmed().left(100));
    return row;
}
} // namespace

std::optional<ItemGlAccounts> itemGlAccounts(db::Database& main, std::int32_t item)
{
    const auto row = main.first(QStringLiteral("SELECT GL_AccountName_SALES, GL_AccountName_INVENTORY, "
                                               "GL_AccountName_COGS, GL_AccountName_PURCHASES "
                                               "FROM Inventory_GL WHERE Item_Number = :n"),
                                {{QStringLiteral(":n"), item}});
    if (!row) return std::nullopt;
    auto text = [&](int i) { return value::toText(row->value(QString::fromLatin1(kGlFields[i]))); };
    return ItemGlAccounts{text(0), text(1), text(2), text(3)};
}

void addItemGlAccounts(db::Database& main, std::int32_t item, const ItemGlAccounts& accounts)
{
    // Item_Number is unique in this table, so a second insert would fail; returning early keeps
    // the stored names instead.
    if (itemGlAccounts(main, item)) return;
    db::Row row = glValues(accounts);
    row.set(QStringLiteral("Item_Number"), item);
    main.insert(kGl, row);
}

// Writes all four names together, so an empty member of accounts replaces the stored name. Pass
// the complete set, not just the changed one.
void saveItemGlAccounts(db::Database& main, std::int32_t item, const ItemGlAccounts& accounts)
{
    main.update(kGl, {{QStringLiteral("Item_Number"), item}}, glValues(accounts));
}

void deleteItemGlAccounts(db::Database& main, std::int32_t item)
{
    main.remove(kGl, {{QStringLiteral("Item_Number"), item}});
}

// The positions in this list are what specialCodePosition returns and specialCodeOfPosition takes;
// a new entry or another order must be carried into both.
QStringList specialCodeEntries()
{
    return {QStringLiteral("No Special Selection"), QStringLiteral("70 - % Charge On Total"),
            QStringLiteral("71 - % Discount On Total"), QStringLiteral("99 - Stamp Item")};
}

int specialCodePosition(const QString& codeText)
{
    // The code is compared as a number, so blanks around it do not matter. Empty, non-numeric and
    // unlisted codes all show as position 0.
    const auto n = value::toNumber(codeText.trimmed());
    if (!n) return 0;
    if (*n == 70) return 1;
    if (*n == 71) return 2;
    if (*n == 99) return 3;
    return 0;
}

std::optional<QString> specialCodeOfPosition(int position)
{
    switch (position) {
    case 1: return QStringLiteral("70");
    case 2: return QStringLiteral("71");
    case 3: return QStringLiteral("99");
    // Position 0 and anything outside the list give no code, and the caller then leaves the item's
    // code alone. An item with code 12 shows at position 0 and so keeps its 12, which returning
    // "0" here would overwrite.
    default: return std::nullopt;
    }
}
} // namespace kx::items
