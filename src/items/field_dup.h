#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// What the item mass-update screens share: the conditions that pick their items, the rules their entry
// boxes keep to, and the one selection that the display, the roll-back copy and every run use.
namespace kx::items
{

// The item mass-update screens; each picks its items the same way with small differences.
enum class DupScreen { Price, ExpandedPrice, Markup, Misc };

// The items a mass update covers. Codes and numbers only: what the screens' lists and boxes show is
// turned into this once (selectionOf), and every statement binds it.
struct ItemSelection {
    std::int32_t sortFrom = 0;
    std::int32_t sortTo = 9999999;
    std::optional<int> salesCategory; // nullopt: all
    std::optional<int> priceClass;
    std::optional<std::int32_t> vendor;
    std::optional<std::int32_t> pack;
    std::optional<double> price1;
    std::optional<double> retail1;
    std::optional<QString> section; // the miscellaneous screen only
    std::optional<std::int32_t> location;
    QString description = QStringLiteral("*"); // a prefix, with the search wildcards; "*" or blank: all
    bool operator==(const ItemSelection&) const = default;
};

// The condition boxes and lists as a screen holds them, after their leave rules. List entries are by
// position: the sales category and price class lists start with "None" and "All ...", so entry 2 is
// the first code.
struct ConditionEntries {
    QString sortFrom = QStringLiteral("0");
    QString sortTo = QStringLiteral("9999999");
    int salesCategoryEntry = 0;
    int priceClassEntry = 0;
    QString vendorEntry; // the list text; "All Vendors" or "" for all
    QString pack = QStringLiteral("All");
    QString price1 = QStringLiteral("All");
    QString retail1 = QStringLiteral("All");
    QString section = QStringLiteral("All");
    QString location = QStringLiteral("All");
    QString description = QStringLiteral("*");
};
ItemSelection selectionOf(const ConditionEntries& entries);

// The vendor number a vendor list entry stands for: its last five characters, which hold the
// zero-padded number (so a longer number is taken by its last five digits).
std::optional<std::int32_t> vendorOfEntry(const QString& entry);

// The WHERE part (" WHERE ..."), every value bound.
struct SelectionSql {
    QString where;
    db::Params params;
};
SelectionSql selectionWhere(db::Database& db, const ItemSelection& selection, DupScreen screen);

// The display's query for a screen: its field list from Inventory, the selection, ordered by
// description. The roll-back copy reads the same rows.
struct SelectionQuery {
    QString sql;
    db::Params params;
};
SelectionQuery displayQuery(db::Database& db, const ItemSelection& selection, DupScreen screen);
// The same rows with only these fields of Inventory (not for the expanded prices, which the display
// joins): what a roll-back copy keeps of a screen whose display reads every field.
SelectionQuery displayQuery(db::Database& db, const ItemSelection& selection, DupScreen screen,
                            const QStringList& fields);
std::vector<db::Row> selectedItems(db::Database& db, const ItemSelection& selection, DupScreen screen);

// The boxes whose text is normalised when the user leaves them.
enum class DupBox {
    SortNumber,
    Pack,
    Price01, // the conditions "Price 01 =" and "Retail 01 ="
    Description,
    Location,
    PriceValue, // a price, retail, unit or MFG cost value to set
    CostValue,  // "Base Cost:" and "Net Cost:"
    UnitValue,  // "Unit:"
};
// The text a box holds once the user leaves it. In ADJUST mode a value box keeps a text that is not a
// number (it may hold a reserved word), except "Unit:".
QString leaveText(DupScreen screen, DupBox box, const QString& text, bool adjustMode = false);
// The one test of "a number" for every box: a decimal number with an optional sign and point, blanks
// around it allowed; no thousands separators, so it can always go into a statement as it is.
std::optional<double> entryNumber(const QString& text);

// The condition lists' entries, in list order, from the code tables.
QStringList salesCategoryEntries(db::Database& db); // "None", "All Sales Categories", "01 : CIGARETTES", ...
QStringList priceClassEntries(db::Database& db);    // "None", "All Price Classes", "001 : ...", ...
QStringList vendorEntries(db::Database& db);        // "All Vendors", "ACME : 00012", ...

// The texts the item screens' OK and "Display Selections" refuse with, checked in this order; an
// empty text when the run may go on. The field check applies to OK only.
inline QString dupCheckTitle()
{
    return QStringLiteral("Confirm Duplication Settings");
}
QString dupRefusal(bool anyFieldTicked, bool forRun, int salesCategoryEntry, int priceClassEntry);

} // namespace kx::items
