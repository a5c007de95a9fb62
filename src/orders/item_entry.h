#pragma once

#include "orders/order_context.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace kx
{
class Interaction;
class Settings;
} // namespace kx

namespace kx::orders
{

struct OrderScreenConfig;

// ---- Codes typed or scanned into the item box

// The settings that decide how a code is searched.
struct CodeSearch {
    std::int32_t upcTrimMode = 0; // 0 keeps the last ten digits, 1 drops the check digit first, 2 whole
    bool upcNumberLookup = false;
    bool caseUpcScan = false;
    bool caseUpcLookup = false;
    bool packUpcScan = false;
    bool packUpcLookup = false;
    bool upcAliasLookup = false;

    static CodeSearch from(const Settings& settings);
};

// How line entry shortens a code longer than ten characters: mode 0 keeps its last ten, mode 1 drops
// its last character (the check digit) and keeps the last ten of the rest, mode 2 leaves it whole.
// The item pickers shorten codes by a rule of their own; the two are kept apart on purpose.
QString trimUpcForLineEntry(const QString& code, std::int32_t upcTrimMode);

// The item rows line entry may sell (not inactive, vendor item number not 99, with the expanded price
// levels 10 to 19), found through the indexes: by number, by each code column compared as a number
// (the codes are text of digits, so "012345" is the same code as "12345"), and through the alias table.
// Each lookup reads the item's sale row once (the fields a sale reads, not all of the item's):
// line creation takes that row as it is.
class SaleItems
{
public:
    explicit SaleItems(db::Database& db) : m_db(db) {}

    std::optional<db::Row> byNumber(std::int64_t itemNumber);
    // The sale row of an item with its price levels 10 to 19 (Null without an expanded-price row):
    // the fields line creation, pricing and the order screen read, and what the lookups give.
    std::optional<db::Row> wholeRow(std::int64_t itemNumber);
    // Whether a row is such a sale row (one of an item number alone is not).
    static bool isWholeRow(const db::Row& row);
    enum class Code { Upc, Case, Pack };
    std::optional<db::Row> byCode(Code column, std::uint64_t code);
    // The rows of many items at once, a few hundred a statement, as a batch job looks them up: each
    // number finds what byNumber finds, each UPC what byCode(Code::Upc) finds. Keys that find no row
    // are not in the answer.
    std::map<std::int64_t, db::Row> byNumbers(const std::vector<std::int64_t>& itemNumbers);
    std::map<std::uint64_t, db::Row> byUpcs(const std::vector<std::uint64_t>& codes);
    // The first alias row of a code: its item number and status (1 case code, 2 pack code).
    struct Alias {
        std::int32_t itemNumber = 0;
        std::int32_t status = 0;
    };
    std::optional<Alias> alias(std::uint64_t code);
    // The item whose alternate code is the text (as a value, never part of the query).
    std::optional<std::int32_t> byAltDesc(const QString& text);

    db::Database& database() { return m_db; }

private:
    std::optional<db::Row> firstItem(const QString& where, const db::Params& params);
    db::Database& m_db;
};

// What a search by code found: the item row and how it was found.
struct FoundItem {
    db::Row item;
    std::int32_t case_qty = 0; // the case count when found by a case code under case scanning
    bool isPack = false;
    bool isCase = false;
    bool caseQuantityShown = false; // the case count goes into the quantity box
};

// The last alias row used by any lookup of this process, as the handheld import reads it back.
struct LastAlias {
    std::int32_t aliasItemNumber = 0;
    std::int32_t aliasStatus = 0;
};
LastAlias& lastAlias();

// The search of an entry of digits shared by the full item lookup and the plain one: item number or
// UPC for six characters or fewer, the UPC (shortened, then whole with upcNumberLookup) for longer
// codes, then the case code, the pack code and the alias table as the settings allow. The entry must
// be digits only (the callers refuse other text first).
std::optional<FoundItem> findByCode(SaleItems& items, const QString& digits, const CodeSearch& search);

// ---- The full lookup of the order screen's item box

// Whether an entry is a number the lookups take: digits only, at most 19 of them. Blanks, signs,
// decimal points, thousands separators and exponents are not part of a code.
bool isItemCode(const QString& entry);

// The reason the order's customer may not buy the item, or nothing when the sale is allowed. Sets
// draft.Cust_Cat_Taxable as the customer's category character says under taxableCategories.
// An expired licence bars its category whatever taxableCategories says.
std::optional<QString> saleRefusal(db::Database& db, const db::Row& item, const OrderContext& context,
                                   bool taxableCategories, LineDraft& draft);

// The texts the input area shows for a found item.
struct ItemDisplay {
    QString sizeText;    // "Pack / Size"
    QString description; // MSA description or description
    QString infoLine;    // "Case Count: ..." line with the stock text and the item message
    bool descriptionEditable = false;
    bool priceBoxShown = false; // a temporary item: its price is typed
};
ItemDisplay itemDisplay(db::Database& db, const db::Row& item, const Settings& settings,
                        const OrderScreenConfig& config, LineDraft& draft);

struct EntryNotNumeric {};
struct EntryNotFound {
    bool offerAdd = false; // the user asked for the quick item addition window
};
struct EntryRefused {};
struct EntrySelected {
    FoundItem found;
    ItemDisplay display;
};
using GetItemOutcome = std::variant<EntryNotNumeric, EntryNotFound, EntryRefused, EntrySelected>;

// The item box's lookup: finds the entry's item, checks the sale, shows the refusals and questions
// through the Interaction and fills the line draft (case_qty, isPack, Cust_Cat_Taxable, itemSelect,
// tempItemFlag, keyIgnore, pending quantities). The window follows the outcome with its boxes.
GetItemOutcome GetItem(db::Database& db, Interaction& ui, const Settings& settings,
                       const OrderScreenConfig& config, OrderContext& context, const QString& entry);

// ---- The small lookups beside it

// The handheld import's test of a scanned code: no sale checks, no messages.
struct PlainFind {
    std::optional<db::Row> item;
    std::int32_t case_qty = 0;
    bool isCase = false;
    bool isPack = false;
    bool okWandItem() const { return item.has_value(); }
};
PlainFind GetItemOnly(db::Database& db, const Settings& settings, const QString& code);

// An entry read as an alternate item code, then as an item number, UPC or alias. The item number
// found, or nothing; altAlphaSearch says whether the text should go to the description search.
struct AltFind {
    std::optional<std::int32_t> itemNumber;
    bool altAlphaSearch = false;
};
AltFind GetAltItem(db::Database& db, const Settings& settings, const QString& text);

// Quantities of the item on open orders, in full units and in single units ("U" lines). Lines
// delivered earlier or by the manufacturer's representative ("D", "M") and direct-ship orders are
// left out; a line without a code counts in full units.
struct Pending {
    double pendingFull = 0;
    double pendingBroken = 0;
};
Pending getPending(db::Database& db, std::int32_t itemNumber);

// Whether the number is one of the temporary items of the sales categories.
bool checkArray(const OrderScreenConfig& config, std::int32_t itemNumber);

} // namespace kx::orders
