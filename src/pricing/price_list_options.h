#pragma once

#include "common/stock.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::pricing
{

// A sales-category or price-class choice of the options dialog, by code, never by list position.
struct CodeChoice {
    enum class Kind { All, One, Multiple };
    Kind kind = Kind::All;
    int code = 0;           // Kind::One
    std::vector<int> codes; // Kind::Multiple: the flagged codes, ascending; empty selects no item
    bool operator==(const CodeChoice&) const = default;
};

// The items a price list or inventory report covers.
struct ItemSelection {
    std::int32_t sortFrom = 0;
    std::int32_t sortTo = 9999999;
    CodeChoice categories;
    CodeChoice classes;
    std::optional<int> vendor; // primary vendor; nullopt: every vendor
    bool webOnly = false;
    bool noShowOnly = false; // only items whose price subclass begins "NS"
    bool includeInactive = false;
    // Inventory reports only: section and location ranges; nullopt: all.
    std::optional<std::pair<QString, QString>> sections;
    std::optional<std::pair<QString, QString>> locations;
    bool operator==(const ItemSelection&) const = default;
};

// The condition on Inventory rows, every value bound ("" selects every row). It begins " WHERE ".
struct ItemCondition {
    QString sql;
    db::Params params;
};
ItemCondition itemSelectionCondition(const ItemSelection& selection);

// The report selection formula over {Inventory...} and the printed description of the selection.
struct ItemFormula {
    QString formula;
    QString description;
};
ItemFormula itemSelectionFormula(const ItemSelection& selection);

// "Multiple Selections" in the category or class list: the codes flagged by the last multiple
// selection (1 to 12, or 1 to 999), ascending; none flagged selects no item.
CodeChoice flaggedCategories(const common::SelectionFlags& flags);
CodeChoice flaggedClasses(const common::SelectionFlags& flags);

// A sort-number box on leaving: numbers become whole numbers (halves to even), anything else the
// fallback (0 for the start box, 9999999 for the end box).
std::int32_t sortNumberOf(const QString& text, std::int32_t fallback);

// How the spot-check and shelf-label lists are sorted; every accepted dialog rewrites them.
struct SpotCheckSettings {
    bool bySection = true;
    bool sectionSort = false;  // "By Section / Alpha"
    bool sectionAlpha = false; // "By Section / Sales YTD"
    bool operator==(const SpotCheckSettings&) const = default;
};

struct CustomerListOptions {
    ItemSelection items;
    bool printUPC = false, printCaseCount = false, printRetail = false, leftMargin = false;
    bool printPrice = true, printPct = false, packUPC = false, includeTax = false, includePrepaidTax = false;
    bool printCost = false;
    int costOption = 0; // 0 all fields, 1 calculated prices only, 2 levels 1-4 and base/net
    bool pricingAccounts = false, subclassAllowances = false, ignoreAdjustment = false;
    // Inactive items are listed; the list tests each item itself, so the selection keeps them all.
    bool printInactive = false;
    std::optional<std::pair<QDate, QDate>> purchasedBetween;
    QString noShowHeader; // NO SHOW form only, without apostrophes
    QString reportName;   // empty: the standard report
    SpotCheckSettings spotCheck;
};

struct InventoryReportOptions {
    ItemSelection items;
    int valuationExtension = 0; // 0 on hand, 1 available
    bool printVendorItem = false;
    int labelType = 1;
    bool summary = false;
    int valuationBasis = 0; // 0 base, 1 net, 2 average, 3 retail, 4 price 1, 5 manufacturer cost
    bool suppress = false;
    bool noCostDisplay = false;
    QString description; // "**" first when costs are not displayed
    QString reportName;
    SpotCheckSettings spotCheck;
};

// A refused entry: message, title and the box that takes the focus.
struct OptionsRefusal {
    QString message;
    QString title;
    QString box;
    bool operator==(const OptionsRefusal&) const = default;
};

// The purchase dates; nullopt (and the dates) when both are dates.
std::optional<OptionsRefusal> checkPurchaseDates(const QString& start, const QString& end, QDate& from,
                                                 QDate& to);
// The section and location boxes of the inventory reports.
std::optional<OptionsRefusal> checkInventoryRanges(const QString& sectionFrom, const QString& sectionTo,
                                                   const QString& locationFrom, const QString& locationTo);
// The customer price list offers "Include NYS Prepaid Taxes" for a New York customer that pays the
// prepaid tax, when the distributor's pricing option begins "NY".
bool offersPrepaidTax(const QString& pricingOption, const QString& customerState,
                      const QString& customerStatus);
// A date box's text as a date ("mm/dd/yyyy", also without leading zeros); invalid when it is none.
QDate optionsDate(const QString& text);

} // namespace kx::pricing

namespace kx::pricing
{

// A report list of the options dialog: the titles of one group of the report table, ordered by
// title, with their report files, at most 24. When the group is empty and a list file is named, the
// data folder's file of titles and file names stands in. nullopt: neither source exists.
struct ReportChoice {
    QString title;
    QString file;
};
std::optional<std::vector<ReportChoice>>
reportGroup(db::Database& main, int group, const QString& dataFolder = {}, const QString& listFile = {});

// The entries of the dialog's category, class and vendor lists ("03: CANDY", "007: CHIPS",
// "ACME FOODS : 000012"), each with its code, in the lists' orders.
struct ListEntry {
    QString text;
    int code = 0;
};
struct OptionsLists {
    std::vector<ListEntry> categories, classes, vendors;
};
OptionsLists optionsLists(db::Database& main);

} // namespace kx::pricing
