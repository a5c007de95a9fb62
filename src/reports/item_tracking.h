#pragma once

#include "common/lookup_requests.h"
#include "common/tax_code_lists.h"
#include "db/db.h"
#include "reports/data_selection.h"
#include "reports/tracking_selection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::report
{
class ReportControl;
}

// The item-tracking (velocity) reports: the screen's lists, the one value its choices are read into,
// and the run of a report from it.
namespace kx::reports
{

enum class TrackingKind { Customer, Item, VendorSummary, VendorSalesmanSummary };
// "Customer", "Item", "Vendor Summary", "Vendor Salesman Summary", in the order of the kind list.
const QStringList& trackingKindTexts();
enum class TrackingLayout { Summary, Detail, Totals };
enum class CustomerKey { Number, PricingAccount, ChainAccount };

// A special version of the report table's group 11. A title that begins with "CUSTOMER" (any
// letter case) is a customer-kind version, every other one an item-kind version.
struct SpecialVersion {
    QString title;
    QString file;
};
TrackingKind kindOfVersion(const QString& title);

// The most special versions the screen lists; later rows of the group are left off.
constexpr int maxSpecialVersions = 24;

// The lists of the screen, each entry with its code: the "all" entry first (code allCode), then one
// per row. Categories, classes and tax levels end in "Multiple Selections" (multipleCode).
struct TrackingLists {
    common::CodeList categories;    // "03 : Candy" (3)
    common::CodeList priceClasses;  // "005 : Cigars" (5)
    common::CodeList taxLevels;     // "All Other Tax Levels", "4 : Snuff" (4)
    common::CodeList promotions;    // "All Items", "Fall Deal : 000042" (42), by description
    common::CodeList salespeople;   // "All Salespersons", "07: Joe" (7)
    common::CodeList stateTaxCodes; // "All Tax Codes", "00: No Sales Tax" (0), "05: Ohio" (5)
    TextCodeList tradeClasses;      // "All", the three fixed classes, then the table's
    std::vector<SpecialVersion> specialVersions; // by title
    bool cigaretteSticks = false;   // "TracSumCSticks.rpt" is in the data folder
};
TrackingLists loadTrackingLists(db::Database& db, const QString& dataFolder);
// "All Salespersons" (allCode), then "07: Joe" (7) per salesperson in number order.
common::CodeList salespersonList(db::Database& db);

// One filter of a list: off, one code, or the codes of a multiple selection.
struct CodeFilter {
    enum class Mode { All, One, Multiple };
    Mode mode = Mode::All;
    long code = 0;
    common::CodeSet codes;
    bool operator==(const CodeFilter&) const = default;
};

// Everything the screen's choices stand for, read once at OK. Typed boxes are held as what they
// mean (numbers, dates) or as the text the user typed, never as formula text: the queries bind them or
// quote them.
struct TrackingSelection {
    TrackingKind kind = TrackingKind::Customer;
    TrackingLayout layout = TrackingLayout::Summary;
    QDate fromDate, toDate;
    CustomerKey customerKey = CustomerKey::Number;
    QString customers = QStringLiteral("All"); // "All", a number, or a stored-number file's name
    std::optional<long> vendor;                // nullopt: all vendors
    qint64 fromSort = 0, toSort = 9999999;
    qint64 itemNumber = 0;                     // 0: no single item
    CodeFilter categories, priceClasses, taxLevels;
    std::optional<long> salesperson;
    long promoNumber = 0;                      // 0: "All Items"
    enum class Route { All, NonZero, One } route = Route::All;
    long routeNumber = 0;
    QString deliveryCode;                      // empty: all
    QString tradeClass;                        // empty: all
    long stateTaxCode = allCode, countyTaxCode = allCode, cityTaxCode = allCode;
    bool componentTotals = false, margins = false, cigaretteSticks = false, salesProfit = false;
    QString customerVersion;                   // the checked customer-group entry's name
    QString itemVersion;                       // the checked item-group entry's name
    int specialVersion = 0;                    // the special-version list's position, 0: none
    QString specialVersionFile;
    // Saved selections loaded in place of the category, class and tax-level lists (none: empty).
    LoadedSelection loadedCategories, loadedClasses, loadedTaxLevels;
    QString categoryEntry, classEntry;         // the two lists' entries as shown, for the display formulas
    SubclassChoice subclass;                   // the subclass options of the subclass versions
    std::vector<BoxFault> faults;              // boxes that hold no number or no date
};

// " Cust: ", " CPA: " or " CCA: ".
QString customerLabelPrefix(CustomerKey key);
// The promotion number an entry ends in ("Fall Deal : 000042" gives 42); 0 for none.
long promotionOfEntry(const QString& entry);

// What the query of a kind made of a selection: the record selection, the report file's name, the
// SQL query with its bound values and formula slots 0 to 3.
struct TrackingQueryResult {
    QString recordSelect;
    QString reportName;
    QString sqlQuery;
    db::Params sqlValues;
    std::array<QString, 4> formulas;
};
// Nothing: the query has told the user why no report can be made.
using TrackingQuery = std::function<std::optional<TrackingQueryResult>(const TrackingSelection&)>;
struct TrackingQueries {
    TrackingQuery customer, item, vendor;
};

// A restricted user (security on, level 0 or below) sees no profit figures.
bool profitsRestricted(const Settings& settings);

// The file a run prints: the query's report, its "_NPB" variant when variants are on and the folder
// holds one (under the name the folder gives it), or the special version's file when one is chosen.
QString trackingReportFile(const QString& dataFolder, const QString& reportName, bool variants,
                           const QString& specialVersionFile);

// Runs a report of the selection. False when the query cancelled or the report failed (the print
// error box told); the control keeps the failed run's settings.
struct TrackingRunServices {
    Settings& settings;
    Interaction& ui;
};
bool runTracking(report::ReportControl& control, const TrackingRunServices& services,
                 const TrackingSelection& selection, const TrackingQueries& queries);

} // namespace kx::reports
