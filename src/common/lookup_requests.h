#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <set>

namespace kx::common
{

// The item-tracking lookups other windows open through the window registry. Each answers the chosen
// key, or nothing when cancelled, and the opener puts the answer where it belongs.

// "IT_Ilookup": items by sort number or, with itemNumber, by description for an item number. The
// lookup opens on the item whose number is startAt (0: the first in order), so an opener that keeps
// the last answer's item number finds its row again.
struct ItemSortLookup {
    QString fSource; // the opener's name, for the caption's sake only: "zero", "xfer", ...
    bool itemNumber = false;
    std::int32_t startAt = 0;
};
struct ItemLookupAnswer {
    std::int32_t key = 0;        // the sort number, or the item number for an item-number lookup
    std::int32_t itemNumber = 0; // the chosen item, for the next lookup's startAt
    QString description;         // the item's description, a single space when it has none
};
// "IT_Vlookup", answering the chosen vendor's number.
struct VendorNumberLookup {
    QString fSource;
};
// "IT_Clookup", answering the chosen customer's number.
struct CustomerNumberLookup {
    QString fromWhere;
};

// "frmSelect_MULTIPLE": several sales categories, price classes or other-tax levels at once. The
// opener hands over the codes it holds (checked when the dialog opens) and gets the chosen set back;
// nothing when cancelled. Each opener keeps its own set.
enum class MultipleKind { Categories, Classes, TaxLevels };
using CodeSet = std::set<long>;
struct MultipleSelectionRequest {
    MultipleKind kind = MultipleKind::Categories;
    CodeSet codes;
};
inline constexpr char multipleSelectionWindow[] = "frmSelect_MULTIPLE";

// "SubclassSel": the subclass options of the item-tracking screen, its list's entry ("05 : Premium";
// ignored while `allSubclasses`) and its ten customer-class boxes, 0 to 9. The window stays with the
// screen that opened it ("&OK" only hides it), and the screen reads its choice through
// SubclassOptions whenever it builds a report; never shown, it selects every subclass and class.
struct SubclassChoice {
    bool allSubclasses = true;
    QString entry;
    std::array<bool, 10> classes{true, true, true, true, true, true, true, true, true, true};
};
class SubclassOptions
{
public:
    virtual SubclassChoice subclassChoice() const = 0;

protected:
    ~SubclassOptions() = default;
};

} // namespace kx::common
