#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

// ---- What the input area's OK makes of the entry text

// "1234+6" under plusQuantityEntry: the item part stays in the entry box and a numeric part after the
// first "+" becomes the quantity. A "+" in first place is part of the entry ("+6" is looked up as 6).
struct PlusQuantity {
    QString entry;
    double itemQuantity = 0;
};
PlusQuantity splitPlusQuantity(const QString& text);

// The entry as the item lookup reads it: the plus sign before a number is no part of its code ("+6"
// is item 6).
QString lookupEntry(const QString& entry);

// Whether the entry goes to the description search rather than the item lookup.
bool goesToDescriptionSearch(const QString& entry, const Settings& settings, bool forceAlpha);

// Which selection window lists the matches and how the items are matched.
enum class SelectionWindow { OrderLookupItem, OrderLookupItemQB };
enum class SelectionMatch {
    NumberBegins,        // item number begins with the text, listed by number
    AltDescBegins,       // alternate description begins with the text, listed by it
    DescriptionContains, // description contains the text, listed by description
    DescriptionBegins,   // description begins with the text, listed by description
};
struct ItemSearch {
    SelectionWindow window = SelectionWindow::OrderLookupItem;
    SelectionMatch match = SelectionMatch::DescriptionBegins;
    QString text;                // the trimmed entry; "*" and "?" are wildcards, everything else literal
    bool msaInSelection = false; // the QB list shows the MSA description after the number
};

// The search the entry asks for, or nothing when it ends here: an empty text (unless
// allowBlankItemEntry), or a text with an apostrophe, which is refused with its message.
std::optional<ItemSearch> itemSearchFor(const QString& entry, const Settings& settings, bool forceAlpha,
                                        Interaction& ui);

// One listed item with what the selection window shows of it.
struct SelectionItem {
    std::int32_t itemNumber = 0;
    QString listText; // the description, or for the QB window the number or alternate description,
                      // " - " and a description
    db::Row detail;   // Item_Number, Description, Size, Pack, CaseCount, Price1..Price4, Retail1,
                      // Cig_Promo_Code, Promotion, Inventory_OnHand, Inventory_UnitsOnHand,
                      // Item_Message, MSA_Description
};

// The active sale items (vendor item number not 99) the search matches, in list order. The text goes
// into a bound pattern; "#" and the pattern's own characters match themselves.
std::vector<SelectionItem> findSelectionItems(db::Database& db, const ItemSearch& search);
// Every item, inactive ones too, by description: the older letter-key lookup's list.
std::vector<SelectionItem> allSelectionItems(db::Database& db);

// Quantities of the item on order lines of any order, as the selection window counts them: a line
// with code "M" or "D" does not count, a "U" line counts in single units, any other in full units.
struct SelectionPending {
    double full = 0;
    double broken = 0;
};
SelectionPending selectionPending(db::Database& db, std::int32_t itemNumber);

// The price the window shows beside the retail: the level an "LP" pricing option names (1 to 4;
// any other character means 1), else level 1; a level whose price is 0 shows Price1.
Currency referencePrice(const db::Row& item, const QString& pricingOption2);

// The texts of the window's detail area for one item.
struct SelectionDetail {
    QString number, description, message, msaDescription, size, packLine;
    QString onHand, unitsOnHand, pendingFull, pendingBroken, availableFull, availableBroken;
    QString retail, referencePrice, promotion;
    bool promotionShown = false;
};
SelectionDetail selectionDetail(const db::Row& item, const SelectionPending& pending,
                                const QString& pricingOption2);

} // namespace kx::orders
