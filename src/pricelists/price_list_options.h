#pragma once

#include "common/item_selection.h"
#include "common/stock.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::pricelists
{

// The item selection and the inventory report options live below pricing, for the stock reports too.
using common::CodeChoice;
using common::InventoryReportOptions;
using common::ItemCondition;
using common::ItemFormula;
using common::ItemSelection;
using common::itemSelectionCondition;
using common::itemSelectionFormula;
using common::OptionsUse;
using common::SpotCheckSettings;

// "Multiple Selections" in the category or class list: the codes flagged by the last multiple
// selection (1 to 12, or 1 to 999), ascending; none flagged selects no item.
CodeChoice flaggedCategories(const common::SelectionFlags& flags);
CodeChoice flaggedClasses(const common::SelectionFlags& flags);

// A sort-number box on leaving: numbers become whole numbers (halves to even), anything else the
// fallback (0 for the start box, 9999999 for the end box).
std::int32_t sortNumberOf(const QString& text, std::int32_t fallback);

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

} // namespace kx::pricelists

namespace kx::pricelists
{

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

} // namespace kx::pricelists
