#pragma once

#include "common/stock.h"
#include "common/tax_code_lists.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kx::db
{
class Database;
}

namespace kx::reports
{

struct NumberRange {
    qint64 from = 0;
    qint64 to = 0;
    bool operator==(const NumberRange&) const = default;
};

// A box of a selection screen whose text is not what the report needs (a plain number, a date): its
// caption and its text. A report that uses the box names it and prints nothing.
struct BoxFault {
    QString caption;
    QString text;
    bool date = false; // a date box; the others hold numbers
    bool operator==(const BoxFault&) const = default;
};

// The six report-selection values the newer selection screen hands back on its return; a report
// window sets them to these "all" values when it opens.
struct ReportSelectionSettings {
    int reportTaxCodeFilter = -1;
    int reportField01Filter = -1;
    int reportField02Filter = -1;
    int reportSelectionMode = -2; // -2 no condition, -1 any level, 0 no level, n level n, -3 flagged levels
    int reportVendorGroup = 0;
    int reportExcludeVendorGroup = 0;
    bool operator==(const ReportSelectionSettings&) const = default;
};

// The record selection a report window reads from its selection screen, alike from either screen:
// ranges as numbers (an entry of a list stands for the code it carries, never for its place in the
// list), dates, codes, flags, the loaded saved conditions, the multiple-selection flags and the six
// report-selection values.
struct ReportSelection {
    NumberRange customers{0, 999999}, salesmen{0, 99}, vendors{0, 999999}, classes{1, 999}, categories{1, 12};
    NumberRange sortNumbers{0, 9999999};
    QDate fromDate{1900, 1, 1}; // 01/01/1900 stands for the earliest
    QDate toDate;
    std::vector<BoxFault> faults; // boxes that hold no plain number or no date
    int customerStatus = 0;       // 0 all customers, 1 active only, 2 inactive only
    QString route;                // empty: every route
    QString tradeClass;           // empty: every class of trade
    int entryType = 0;            // 0 all entries, 1 manual adjustments, 2 posted orders, 3 transfers
    bool newerScreen = false;     // the newer screen, which has the inactive-items box
    bool includeInactiveItems = false;
    bool webItemsOnly = false;
    QString state = QStringLiteral("All");
    // The customer's state, county and city tax codes to select; -1 = all.
    int taxCodeFilter = -1, field01Filter = -1, field02Filter = -1;
    // "Multiple Selections" chosen: the flagged categories, classes or tax levels apply.
    bool multipleCategories = false, multipleClasses = false, multipleTaxLevels = false;
    // Conditions loaded from saved settings; each replaces its list's choice. Empty: none.
    QString loadScat, loadPcat, loadOTP, loadFileName;
    common::SelectionFlags flags; // the flagged categories, classes and tax levels
    ReportSelectionSettings settings;
};

// The message that names the first faulty box of a selection; nullopt when every box may go into a
// formula.
std::optional<QString> faultMessage(const ReportSelection& selection);

// The number in a range box: digits alone (blanks around them aside), at most 9 of them, else a
// fault naming the box's caption is added to the selection and the fallback stands in.
qint64 rangeNumber(ReportSelection& selection, const QString& caption, const QString& text, qint64 fallback);
// The date in a date box, "mm/dd/yyyy" or "m/d/yyyy"; "Earliest" in any letter case is 01/01/1900
// where earliestAllowed. Anything else adds a fault and gives a null date.
QDate boxDate(ReportSelection& selection, const QString& caption, const QString& text, bool earliestAllowed);

// The code that "Multiple Selections" carries in the category, class and tax-level lists, and the
// one the "all" entries carry.
constexpr long multipleCode = -3;
constexpr long allCode = -1;

// A list entry whose code is a text (routes, classes of trade).
struct TextCode {
    QString text;
    QString code;
};
using TextCodeList = std::vector<TextCode>;

// The lists of the newer selection screen, each entry with its code, the "all" entries first.
struct SelectionLists {
    common::CodeList vendors;      // "All Vendors", then "Acme : 00005" (vendor 5)
    common::CodeList customers;    // "All Customers", "Active Customers", "Inactive Customers", then by name
    common::CodeList salesmen;     // "All Salesmen", then "03 : Joe" (3), by number
    common::CodeList categories;   // "All Sales Categories", "01 : Candy" (1) ..., "Multiple Selections"
    common::CodeList priceClasses; // "All Price Classes", "007 : Cigarettes" (7) ..., "Multiple Selections"
    // "All Items" (-2), "All OTP Tax Levels" (-1), "No OTP Tax Level (0)" (0), "4 : Cigars" (4) ...,
    // "Multiple Selections" (-3)
    common::CodeList taxLevels;
    common::CodeList vendorGroups; // "00005" (5): the vendor groups other than 0
    TextCodeList routes;           // "All", then "12: North" ("12"), by description
    TextCodeList tradeClasses;     // "All", the three fixed classes, then "004:Vending" ("004"), by code
    QStringList states;            // "All", then the states of states.txt
    common::CodeList stateTaxCodes; // "All Tax Codes" (-1), "00: No Sales Tax" (0), "05: Ohio" (5)
};
SelectionLists loadSelectionLists(db::Database& db, const QString& dataFolder);

// The lists both the selection screens and the item-tracking screen show alike, in the formats above.
common::CodeList categoryList(db::Database& db);
common::CodeList priceClassList(db::Database& db);
common::CodeList stateTaxCodeList(db::Database& db);
TextCodeList tradeClassList(db::Database& db);
// The other-tax levels alone, "4 : Cigars" (4), without the screens' own first and last entries.
common::CodeList taxLevelRows(db::Database& db);

// The items of states.txt in the data folder (items separated by commas or line ends, a quoted item
// may hold commas), each cut to its first two characters; empty when there is no such file.
QStringList statesOfFile(const QString& dataFolder);

// The county or city list for a state tax code. In the expanded tax model: "All Counties" ("All
// Cities") (-1), "000: No County" ("000: No City") (0), then that state's codes with three digits.
// Otherwise: "All Tax Codes" (-1), "00: No Tax" (0), then every code with two digits.
common::CodeList localTaxCodes(db::Database& db, common::LocalTax which, long stateCode, bool expandedModel);

// The number an entry shows after its last colon ("Alpha Mart : 00005" gives 5), or before its first
// colon ("03 : Joe" gives 3); leading zeros dropped, text other than digits kept as it is.
QString numberAfterLastColon(const QString& entry);
QString numberBeforeFirstColon(const QString& entry);

} // namespace kx::reports
