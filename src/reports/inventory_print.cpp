/*
 * Turns an inventory screen's values and its record selection into the formula and texts that a
 * report prints with. Ranges and dates first become texts, then the conditions are joined in a
 * fixed order, chosen by report option and by which selection screen was used. Pieces put in front
 * end in " and " and rely on a condition that follows, while pieces added to a complete formula
 * begin with " And ". Each print step can then replace or extend the finished formula.
 */
#include "reports/inventory_print.h"

#include "common/stock.h"
#include "reports/tracking_selection.h"

namespace kx::reports
{

namespace
{
constexpr int kAlternateVendorList = 15; // "Alternate Vendor Item List" of the product lists
constexpr int kInactiveItemList = 7;     // "Inactive Item List" of the other buyers reports
constexpr int kDetailLogLayout = 4;      // "Detail Log w/Extended", read from the unposted log

QString digitsOf(qint64 n)
{
    return QString::number(n);
}

// Both ends count, and no parentheses are set, so the result is meant to be joined by "and": 1 and
// 999 give "field>=1 and field<=999".
QString rangeCondition(const char* field, const QString& from, const QString& to)
{
    const QString f = QString::fromLatin1(field);
    return f + QStringLiteral(">=") + from + QStringLiteral(" and ") + f + QStringLiteral("<=") + to;
}

// The tax-level bounds of the newer screen's tax-level choice. Level 6 reads as level 0, as the
// screen's list has always stood.
std::pair<QString, QString> taxLevelBounds(int mode)
{
    // Mode -2 starts at 0 and so takes in items without a level; mode -1 starts at 1 and leaves
    // them out.
    switch (mode) {
    case -2:
        return {QStringLiteral("0"), QStringLiteral("255")};
    case -1:
        return {QStringLiteral("1"), QStringLiteral("255")};
    // 256 lies just above the widest range, so it cannot be mistaken for a level's bound.
    // inventoryPrintJob tests for this text to use the flagged levels.
    case multipleCode:
        return {QStringLiteral("256"), QStringLiteral("256")};
    case 6:
        return {QStringLiteral("0"), QStringLiteral("0")};
    // A single level becomes both bounds: 4 gives "4" and "4", and 0 gives "0" and "0".
    default:
        return {digitsOf(mode), digitsOf(mode)};
    }
}

// The movement-code condition of the newer screen's movement type.
QString movementCondition(const InventoryScreenValues& screen, const ReportSelection& selection)
{
    static const char* const codes[] = {"", "M", "P", "T"};
    // Keeps the index within the table. Type 0, all entries, gives an empty condition, while type
    // 2 gives the code 'P'.
    if (selection.entryType < 1 || selection.entryType > 3) return {};
    // The condition must name the table the layout reads: the unposted log for this one layout,
    // the posted receivings for the others.
    const bool log = screen.option == InventoryOption::ReceivingHistory &&
                     screen.receivingLayout.index == kDetailLogLayout;
    return (log ? QStringLiteral("{Receiving_Log.Receiving_Code}= '")
                : QStringLiteral("{Receiving_Updated.Receiving_Code}= '")) +
           QLatin1String(codes[selection.entryType]) + QLatin1Char('\'');
}

// Some options are limited to price book items at all times, others only while their "all items"
// value is off. The alternate vendor list is exempt in either case.
bool priceBookOnly(const InventoryScreenValues& screen)
{
    switch (screen.option) {
    case InventoryOption::SalesmanPricebook:
    case InventoryOption::OrderForm:
    case InventoryOption::OrderFormUpc:
    case InventoryOption::OrderForm4Week:
        return true;
    case InventoryOption::OtherPricebooks:
        return !screen.productListAllItems && screen.productList.index != kAlternateVendorList;
    case InventoryOption::OtherReports:
        return !screen.customAllItems;
    default:
        return false;
    }
}

// One list of the newer screen: the loaded saved setting, the range, or the flagged codes.
QString listCondition(const QString& loaded, bool multiple, common::MultipleKind kind,
                      const common::SelectionFlags& flags, const char* field, const QString& from,
                      const QString& to)
{
    // The order sets the precedence: a loaded condition replaces the other two as it stands, and
    // the bounds are used only when neither it nor the flagged codes apply.
    if (!loaded.isEmpty()) return loaded;
    if (!multiple) return rangeCondition(field, from, to);
    return buildMultiple(kind, common::flaggedCodes(flags, kind)).condition;
}

} // namespace

// The layout is recognised by the first ten characters of its text, so renaming it in the list
// also changes the vendor condition and the handling of inactive items.
bool updatedPoLayout(const InventoryScreenValues& screen)
{
    return screen.option == InventoryOption::ReceivingHistory &&
           screen.receivingLayout.text.left(10) == QLatin1String("Updated PO");
}

InventorySelectionTexts inventorySelectionTexts(const ReportSelection& s)
{
    InventorySelectionTexts t;
    t.fromVendor = digitsOf(s.vendors.from);
    t.toVendor = digitsOf(s.vendors.to);
    t.fromClass = digitsOf(s.classes.from);
    t.toClass = digitsOf(s.classes.to);
    t.fromCustomer = digitsOf(s.customers.from);
    t.toCustomer = digitsOf(s.customers.to);
    t.fromCategory = digitsOf(s.categories.from);
    t.toCategory = digitsOf(s.categories.to);
    t.fromSortNumber = digitsOf(s.sortNumbers.from);
    t.toSortNumber = digitsOf(s.sortNumbers.to);
    t.fromDate = s.fromDate;
    t.toDate = s.toDate;
    // Written to fit between the parentheses of Date(...): March 5, 2024 gives "2024,03,05". A
    // null date gives an empty text, so both dates must be valid before a formula uses them.
    t.fromFormulaDate = s.fromDate.toString(QStringLiteral("yyyy,MM,dd"));
    t.toFormulaDate = s.toDate.toString(QStringLiteral("yyyy,MM,dd"));
    t.fromDisplayDate = s.fromDate.toString(QStringLiteral("MM/dd/yyyy"));
    t.toDisplayDate = s.toDate.toString(QStringLiteral("MM/dd/yyyy"));
    // For the older screen the tax-level bounds and the heading texts below keep their initial
    // values.
    if (!s.newerScreen) return t;
    // The newer screen's lists stand at "Multiple Selections" one past their last code.
    if (s.multipleCategories) t.fromCategory = t.toCategory = QStringLiteral("13");
    if (s.multipleClasses) t.fromClass = t.toClass = QStringLiteral("1000");
    std::tie(t.fromTaxLevel, t.toTaxLevel) = taxLevelBounds(s.settings.reportSelectionMode);
    // Compares with the full default range. Other ranges show their lower end, so 3 to 3 reads
    // "Cat=3". Multiple selections are tested first, because fromCategory already holds "13" then.
    const bool allCategories = s.categories == NumberRange{1, 12};
    t.categoryText = s.multipleCategories ? QStringLiteral("Cat=SEL")
                     : allCategories      ? QStringLiteral("Cat=All")
                                          : QStringLiteral("Cat=") + t.fromCategory;
    const bool allClasses = s.classes == NumberRange{1, 999};
    t.classText = s.multipleClasses ? QStringLiteral("Class=SEL")
                  : allClasses      ? QStringLiteral("Class=All")
                                    : QStringLiteral("Class=") + t.fromClass;
    t.vendorText = s.vendors == NumberRange{0, 999999} ? QStringLiteral("Vendor=All")
                                                       : QStringLiteral("Vendor=") + t.fromVendor;
    return t;
}

// The trailing " and " is part of the result, so the caller has to add another condition after it.
QString inventoryVendorCondition(const InventorySelectionTexts& texts)
{
    return rangeCondition("{inventory.primary_vendor}", texts.fromVendor, texts.toVendor) +
           QStringLiteral(" and ");
}

// Begins with " And " and so belongs behind a condition that is already there, the reverse of
// inventoryVendorCondition.
QString inventoryDateRange(const char* field, const InventorySelectionTexts& t)
{
    const QString f = QString::fromLatin1(field);
    return QStringLiteral(" And ") + f + QStringLiteral(">= Date(") + t.fromFormulaDate +
           QStringLiteral(") And ") + f + QStringLiteral("<= Date(") + t.toFormulaDate + QLatin1Char(')');
}

InventoryPrintJob inventoryPrintJob(const InventoryScreenValues& screen, const ReportSelection& s)
{
    InventoryPrintJob job;
    job.texts = inventorySelectionTexts(s);
    // Both names are references into the job: adding to f builds the job's own formula, and t
    // reads the texts stored with it.
    const InventorySelectionTexts& t = job.texts;
    QString& f = job.recordSelection;

    f = rangeCondition("{inventory.sequence}", t.fromSortNumber, t.toSortNumber) + QStringLiteral(" and ");

    // The vendor condition; the vendor groups of the selection act on the "Updated PO" receiving
    // reports, the group of one vendor on the buyer's guide, the alternate vendors on their list.
    const bool updatedPo = updatedPoLayout(screen);
    if (updatedPo) {
        const ReportSelectionSettings& g = s.settings;
        // A group to include wins over a group to exclude, and either one replaces the vendor
        // range altogether. Group 0 means that none was chosen.
        if (g.reportVendorGroup != 0) {
            f += QStringLiteral("{vendor.vendor_group}=") + digitsOf(g.reportVendorGroup) +
                 QStringLiteral(" and ");
            job.vendorGroupText = QStringLiteral("VENDOR GROUP= ") + digitsOf(g.reportVendorGroup);
        } else if (g.reportExcludeVendorGroup != 0) {
            f += QStringLiteral("{vendor.vendor_group}<>") + digitsOf(g.reportExcludeVendorGroup) +
                 QStringLiteral(" and ");
            job.vendorGroupText =
                QStringLiteral("EXCLUDE VENDOR GROUP= ") + digitsOf(g.reportExcludeVendorGroup);
        } else {
            f += rangeCondition("{po_header_updated.primary_vendor}", t.fromVendor, t.toVendor) +
                 QStringLiteral(" and ");
            // The heading goes by whether the bounds differ: 0 to 999999 reads "VENDOR = ALL", 5
            // to 5 reads "VENDOR = 5".
            job.vendorGroupText = t.fromVendor != t.toVendor ? QStringLiteral("VENDOR = ALL")
                                                             : QStringLiteral("VENDOR = ") + t.toVendor;
        }
    } else if (screen.option == InventoryOption::OtherPricebooks &&
               screen.productList.index == kAlternateVendorList) {
        f += rangeCondition("{inventory_xref.vendor}", t.fromVendor, t.toVendor) + QStringLiteral(" and ");
    } else if (screen.option == InventoryOption::BuyersGuide && screen.includeGroupVendors &&
               t.fromVendor == t.toVendor) {
        // The parentheses keep the "or" to these two tests; without them the conditions joined by
        // "and" would bind to one side only.
        f += QStringLiteral("({inventory.primary_vendor}=") + t.fromVendor +
             QStringLiteral(" or {Vendor.Vendor_Group}=") + t.fromVendor + QStringLiteral(") and ");
    } else {
        f += inventoryVendorCondition(t);
    }

    if (priceBookOnly(screen)) f += QStringLiteral("{inventory.pricebook_include}=True and ");

    if (!s.newerScreen) {
        f += rangeCondition("{inventory.sales_category}", t.fromCategory, t.toCategory) +
             QStringLiteral(" and ") + rangeCondition("{inventory.price_class}", t.fromClass, t.toClass);
    } else {
        // Kept in a field of its own and not joined to the record selection here.
        job.movementCodeCondition = movementCondition(screen, s);
        // Only the inactive-item list itself turns the selection to inactive items.
        if (screen.option == InventoryOption::OtherBuyersReports &&
            screen.buyersReport.index == kInactiveItemList)
            f += QStringLiteral(" {inventory.i_inactive} and ");
        else if (!s.includeInactiveItems && !updatedPo)
            f += QStringLiteral(" Not {inventory.i_inactive} and ");
        f += listCondition(s.loadScat, s.multipleCategories, common::MultipleKind::Categories, s.flags,
                           "{inventory.sales_category}", t.fromCategory, t.toCategory) +
             QStringLiteral(" and ");
        f += listCondition(s.loadPcat, s.multipleClasses, common::MultipleKind::Classes, s.flags,
                           "{inventory.price_class}", t.fromClass, t.toClass) +
             QStringLiteral(" and ");
        // The flagged levels are recognised by the bound "256" that taxLevelBounds gives, not by
        // the multipleTaxLevels flag. No " and " follows, as this is the last list.
        f += listCondition(s.loadOTP, t.fromTaxLevel == QLatin1String("256"), common::MultipleKind::TaxLevels,
                           s.flags, "{inventory.i_field02}", t.fromTaxLevel, t.toTaxLevel);
    }
    // The formula is complete by now on both paths, so this piece brings its own " And " in front.
    if (s.webItemsOnly) f += QStringLiteral(" And {inventory.shortorderform} = True");
    return job;
}

// A replacement that is set takes the place of the job's formula even when it is empty. The
// appended text follows directly, so it has to bring its own " And ".
QString stepSelection(const InventoryPrintJob& job, const InventoryStep& step)
{
    return step.replaceSelection.value_or(job.recordSelection) + step.appendSelection;
}

} // namespace kx::reports
