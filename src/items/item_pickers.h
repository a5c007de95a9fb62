#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "session/settings.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::items
{

// A box the pickers show: its text and its title.
struct Notice {
    QString text;
    QString title;
    bool operator==(const Notice&) const = default;
};

// ---- Description patterns

// The bound LIKE pattern for an alpha pattern (the alpha prompt's text with apostrophes doubled, "*"
// for everything): the apostrophes are single again, "*" and "?" stay wildcards, every other
// character stands for itself (a "%" or "_" typed is escaped with "\"), and "*" is appended so the
// description only has to begin with it.
QString descriptionLikePattern(const QString& alphaPattern);

// One item as the description pickers list it.
struct ItemEntry {
    std::int32_t number = 0;
    QString description;
    QString size{};
    Currency retail1{};
    int cigPromoCode = 0;
    QString promotion{}; // the item's promotion text; empty when it has none
};

// The items whose description matches the alpha pattern, in description order (then by number); an
// empty pattern lists every item.
std::vector<ItemEntry> itemsByDescription(db::Database& main, const QString& alphaPattern);
// One item with its size, first retail and promotion; nothing when there is no such item.
std::optional<ItemEntry> itemEntry(db::Database& main, std::int32_t itemNumber);

// "1234 | COLA 12OZ": how a chosen substitute is named in the question that offers it.
QString itemLabel(const ItemEntry& item);

// ---- Numeric lookup

enum class LookupBy { ItemNumber, Upc, Alt, VendorItem };

// The option the numeric lookup starts on: with ALT numbers in use the one of `itemLookupDefault`.
LookupBy initialLookupBy(const Settings& settings);

// The UPC the numeric lookup searches first: under trim mode 1 the entry less its last character,
// then its last ten characters; otherwise the entry as typed. (Scans at line entry are trimmed by a
// rule of their own.)
QString trimUpcForPicker(const QString& entry, int upcTrimMode);

// The item carrying a UPC in one of the item's code fields (Upc_Number, RetailUPC, CaseUPC); codes
// compare as numbers, so "0123" finds "123". The lowest item number wins.
std::optional<std::int32_t> itemByUpc(db::Database& main, const char* field, const QString& digits);

struct NumericLookupResult {
    std::optional<std::int32_t> item;  // the item found; nothing when no search ran or none matched
    std::optional<Notice> refusal;     // the entry cannot be searched for
    std::optional<Notice> notFound;    // every search missed
    std::optional<Notice> information; // found as a pack or case UPC
    bool searched = false;             // false for an empty entry: the dialog closes without moving
};

// Runs the numeric lookup's searches for an entry, in the order the dialog makes them. Entries are
// bound as values, never pasted into the query: a number entry must be all digits.
NumericLookupResult numericLookup(db::Database& main, const Settings& settings, LookupBy by,
                                  const QString& entry);

// ---- The order screen's twelve-row F-key list

// Every item in description order, walked twelve at a time.
class FKeyList
{
public:
    static constexpr int kRows = 12;

    explicit FKeyList(std::vector<ItemEntry> items) : m_items(std::move(items)) {}

    // Starts at the first description at or after the text (case-blind); an empty text starts at the
    // first item. A text beyond every description gives the "No Match" notice and starts at the first.
    std::optional<Notice> position(const QString& text);
    // The next twelve rows from where the last filling stopped; rows past the end are absent.
    const std::vector<ItemEntry>& fill();
    const std::vector<ItemEntry>& rows() const { return m_rows; }

    // What the "Select:" box asks for: a row number 1 to 12 (its whole part), nothing for an empty
    // box (fill the next twelve), or the "Invalid entry" notice.
    struct Selection {
        std::optional<int> row;
        std::optional<Notice> refusal;
    };
    static Selection parseSelection(const QString& text);

    // The item of a shown row (1 to 12); the "Invalid choice." notice for a hidden one.
    struct Choice {
        std::optional<std::int32_t> item;
        std::optional<Notice> refusal;
    };
    Choice choose(int row) const;

private:
    std::vector<ItemEntry> m_items;
    std::vector<ItemEntry> m_rows;
    std::size_t m_next = 0;
};

// ---- Item number prompt

struct PromptAnswer {
    std::optional<std::int32_t> item;
    std::optional<Notice> refusal;
};
PromptAnswer itemPromptAnswer(db::Database& main, const QString& entry);

} // namespace kx::items
