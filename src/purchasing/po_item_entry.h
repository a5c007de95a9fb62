#pragma once

#include "purchasing/po_screen.h"
#include "vendors/vendor_record.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace kx
{
class Session;
class Interaction;
struct Settings;
} // namespace kx

namespace kx::purchasing
{

// PO_UPC_TYPE: which code found the item in the entry area.
constexpr int upcNotFound = 0;
constexpr int upcItemNumber = -1;
constexpr int upcBox = 1;
constexpr int upcCase = 2;
constexpr int upcPack = 3;

// The settings item entry reads.
struct ItemLookupRules {
    std::int32_t skipVendorItemLookup = 0;
    std::int32_t upcTrimMode = 0;
    bool upcNumberLookup = false;
    bool poVendorWarning = false;
    bool altItemNumbers = false;
    std::int16_t numericEntryIsItem = 0;
    bool plusQuantityEntry = false;
    bool allowBlankItemEntry = false;
    static ItemLookupRules from(const Settings& s);
};

// A scanned code longer than 10 characters as it is sought: trim mode 0 its last 10 characters, 1 the
// 10 before its check digit, any other mode whole.
QString trimmedCode(const QString& code, std::int32_t upcTrimMode);

// The vendor's item number: the vendor's cross-reference row, else the item master's own vendor item
// number. The item it names.
std::optional<long> GetVendorItem(db::Database& main, const QString& text, long vendor);

struct CodeMatch {
    long item = 0;
    int upcType = upcNotFound; // the PO_UPC_TYPE the match gives
};
// The alternate description, then for a numeric text the item number (6 characters at most) or the
// codes. Nothing: altAlphaSearch.
std::optional<CodeMatch> GetAltItem(db::Database& main, const QString& text, const ItemLookupRules& rules,
                                    int upcType);
// The item number and code searches of GetItem for a numeric entry (as typed), the vendor's item
// numbers last when skipVendorItemLookup is 1. `upcType` is PO_UPC_TYPE before the search.
std::optional<CodeMatch> findItemByCode(db::Database& main, const QString& entry,
                                        const ItemLookupRules& rules, long vendor, int upcType);

// The cross-reference rows of the item for the vendor, in the order they were entered.
std::vector<vendors::XrefRow> vendorXrefRows(db::Database& main, long item, long vendor);
// One of those rows (Xref_ID, Item_Number, Vendor, Vendor_Item, Pack, BaseCost) as read.
vendors::XrefRow vendorXrefRowOf(const db::Row& r);

// A value as text, a single blank when it is empty (blankIfEmpty).
QString blankText(const QVariant& v);

// Whether the item is one of the screen's temporary items.
bool checkArray(const TempItems& items, long item);

// An item found for the entry area, with what the area shows of it.
struct ResolvedItem {
    long item = 0;
    int PO_UPC_TYPE = upcNotFound;
    std::optional<vendors::XrefRow> xref; // the cross-reference row chosen (altVendorChosen)
    bool temporary = false;               // tempItemFlag
    QString sizeText;                     // lblSize: pack " / " size
    QString description;                  // lblDescription
    QString caseCount;                    // OinputPrice
};

// The item picker's rows and how the picker is asked.
struct PickerRow {
    long item = 0;
    QString text; // the list's line
};
// The rows the picker lists for an entry: with numericEntryIsItem 1 or 3 and a numeric entry the active
// items whose number begins with it (not those whose vendor_itemnumber is 99), in number order;
// otherwise the items whose description begins with it, in description order. The entry is a value
// (its "%" and "_" stand for themselves).
std::vector<PickerRow> pickerRows(db::Database& main, const QString& entry, std::int16_t numericEntryIsItem);
// Shows the picker over the rows; the chosen item, nothing after Cancel.
using ItemPicker = std::function<std::optional<long>(const std::vector<PickerRow>& rows)>;

// The entry area's first press refused or ended without an item. `clearEntry`: the item box is emptied.
struct EntryStopped {
    bool clearEntry = false;
};
// An item found; `addNow` holds the quantity of a one-press add (auto scan, "+quantity").
struct EntryFound {
    ResolvedItem item;
    std::optional<double> addNow;
};
using FirstPress = std::variant<EntryStopped, EntryFound>;

// OK's first press on the entry: the lookups in their order, their questions and messages; the state's
// entry fields (PO_UPC_TYPE, dChar, itemQuantity, vendorItemFound, altAlphaSearch, alphaItem,
// itemSelect, tempItemFlag) follow. The units marker of the previous entry is reset here.
FirstPress firstPress(Session& session, POScreenState& state, const QString& entry, bool autoScan,
                      const ItemPicker& pick);

// GetItem alone, for an entry already known to name an item (after the picker, or a route that has the
// number).
FirstPress GetItem(Session& session, POScreenState& state, const QString& entry);

// OK's second press: the checks of the quantity (and of a temporary item's cost and case count).
struct QuantityRefused {
    QString box; // the box that gets the focus
};
struct QuantityTaken {
    double quantity = 0;
    QString dChar;        // "U" for units
    QString quantityText; // the box's text after the units marker is removed
};
std::variant<QuantityRefused, QuantityTaken> secondPress(Interaction& ui, POScreenState& state,
                                                         const QString& quantity, const QString& cost,
                                                         const QString& caseCount);

// delCodeTest: a trimmed quantity ending in "U" (either case) loses it and marks units.
QuantityTaken delCodeTest(const QString& quantity);

} // namespace kx::purchasing
