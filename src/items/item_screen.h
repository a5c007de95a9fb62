#pragma once

#include "db/db.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace kx::items
{

// One entry of a classification list: its text and the code it stands for. The item screen keeps a
// list and its bound box together by this code, never by the entry's position, so a table with gaps
// in its numbering still shows and stores the right entry.
struct CodeEntry {
    QString text;
    int code = 0;
};

// The lists the item screen fills when it opens.
struct ItemScreenLists {
    std::vector<CodeEntry> categories;    // "1: Cigarettes"
    std::vector<CodeEntry> classes;       // "007: Candy"
    QHash<int, QString> classMsaDefaults; // price class -> its MSA default code (absent or empty: none)
    QStringList subclasses;
    std::vector<CodeEntry> otherTaxes; // "None" (0) first
    std::vector<CodeEntry> cigTotals;  // "0: Regular"
};
ItemScreenLists loadItemScreenLists(db::Database& main);

// The position of the entry with that code; nothing when no entry has it.
std::optional<int> entryOfCode(const std::vector<CodeEntry>& list, int code);

// The vendor name box for the vendor box's text: the vendor's name (one blank when it has none) or
// "Vendor not on file".
QString vendorNameText(db::Database& main, const QString& vendorText);

// ---- Field rules

// What typing into the vendor box means: nothing to look up, a refusal, or a vendor number.
enum class VendorEntry { Empty, NotNumeric, Number };
VendorEntry vendorEntry(const QString& text);

// Category 1 (cigarettes) carries project "PM" and no other-tobacco tax.
inline bool isCigaretteCategory(const QString& categoryText)
{
    return categoryText.trimmed() == QLatin1String("1");
}

// The MSA category code a class change proposes: the class's default, when it has one, the item is
// not a cigarette and its MSA code is blank. The project then becomes "OT".
std::optional<QString> proposedMsaCode(const ItemScreenLists& lists, int priceClass,
                                       const QString& categoryText, const QString& msaCode);

// The brand family taken from a description: its first word after trimming, at most 20 characters.
QString brandFamilyFrom(const QString& description);

// Leaving boxes.
QString zeroIfBlankText(const QString& text);  // blank or not numeric -> "0"
QString atLeastOneText(const QString& text);   // as above, and 0 -> "1" (pack, case count)
QString unitUpchargeText(const QString& text); // |roundCents|
QString classBoxText(const QString& text);     // empty -> "1"
// Points dates: blank gives today as mm/dd/yyyy; a text that is no date gives nothing.
std::optional<QString> pointsDateText(const QString& text, const QDate& today);
// A project identifier typed longer than two characters keeps its first two; "None" is empty.
QString projectIdentifierText(const QString& text);
// The second subclass list's text on leaving it: at most three characters.
QString subclassText(const QString& text);

// ---- Side windows

// What choosing an MSA category code does beside writing it: the project identifier and sales
// category it sets, each nothing when it stays as it is.
struct MsaChoice {
    std::optional<QString> project;
    std::optional<QString> category;
};
MsaChoice msaChoice(const QString& msaCode, const QString& categoryText);

// The average-cost override window (opened through the registry as `avgCostOverrideWindow`): the
// item, its heading and the average cost in both its boxes; it answers the new value as the item
// screen's box shows it.
struct AvgCostOverrideInput {
    QString fromWhere;
    std::int32_t fromItem = 0;
    QString heading;
    QString oldValue, newValue;
};
// The box's new text, and the log row's two values (the screen writes the row with the item).
struct AvgCostOverrideResult {
    QString newValue;
    double valueBefore = 0, valueAfter = 0;
};
inline const QString avgCostOverrideWindow = QStringLiteral("frmInventoryOverride");
// From the screen's item-number and average-cost boxes as shown ("$1,234.5" or "0.5").
AvgCostOverrideInput avgCostOverrideInput(const QString& itemText, const QString& avgCostText);

// ---- Values kept to copy from one item onto another

// The descriptive, classification and price values of the item on screen, as "Store Item Info"
// keeps them while the screen is open.
struct StoredItemValues {
    QString description, size;
    int category = 0, priceClass = 0, pack = 0, sticks = 0;
    double unitOunces = 0;
    QString msaCode;
    double otherTax = 0;
    std::array<double, 6> prices{};
    double baseCost = 0, netCost = 0;
    int vendor = 0, caseCount = 0;
    QString project;
    double retail1 = 0;
};
// The box of each value by its field name ("Project_Identifier" is the project list's text), in the
// order they are read and written back.
QStringList storedValueFields();
// Reads the values from the boxes' texts as shown (a price may read "$1,234.50"); a box that holds no
// number gives 0, whole numbers round half to even.
StoredItemValues storeItemValues(const QHash<QString, QString>& shownTexts);
// The texts written back, in the order of storedValueFields(): numbers in their plain decimal form.
std::vector<std::pair<QString, QString>> retrievedTexts(const StoredItemValues& values);

} // namespace kx::items
