/*
 * Turns a tracking selection into what a report run needs: the report file, its formula slots, and
 * a statement with its conditions and values. For each kind a file function picks the layout,
 * mostly from ordered tables whose first matching row wins, and an SQL function supplies a
 * statement without a WHERE. The query function joins the two, adds the conditions in a fixed
 * order and writes the description into slot 0. It gives back nothing when the customer entry
 * cannot be resolved. trackingQueries wraps the three query functions for a caller that holds only
 * a selection.
 */
#include "reports/tracking_queries.h"
#include "reports/tracking_conditions_p.h"

#include "common/report_formulas.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::reports
{

using detail::addCustomerFields;
using detail::addCustomerTaxAndTrade;
using detail::addDates;
using detail::addDeliveryCode;
using detail::addItemLists;
using detail::addItemOrSortRange;
using detail::addLineConditions;
using detail::addPromotion;
using detail::addSalesperson;
using detail::addSortRange;
using detail::addSubclass;
using detail::addVendor;
using detail::addVendorAndPromotion;
using detail::customerDescription;
using detail::itemDescription;
using detail::vendorDescription;
using detail::vendorText;
using detail::withConditions;

namespace
{

// What a line of a layout's list does to formula slot 3.
enum class Slot3 {
    Keep,          // as the price-class step left it
    Emptied,
    DetailVersion, // "detailVersion=" 1 in Detail, 0 otherwise
    NetSummary,    // the display formulas, then "summary="
};
// Which check box decides a line instead of a version.
enum class Box { None, Components, Sticks };

// A row with a version is decided by that alone and its box is not looked at. A row with neither
// matches every selection, so it has to stand last in its table.
struct FileStep {
    const char* version; // the customer version's menu entry, or nullptr for a box line
    Box box;
    const char* file;
    const char* withMargins; // the Detail file when margins are shown too (nullptr: the same)
    Slot3 slot3;
};

// The first deciding row wins, so the order is part of the choice. The component-totals row stands
// ahead of mnuCVolume: with that box ticked mnuCVolume prints TracSumC1.rpt, while mnuCCig,
// further up, still gets its own file. The sticks row takes precedence over mnuCVolume in the same
// way.
constexpr FileStep summarySteps[] = {
    {"mnuCCig", Box::None, "TracSumC20.rpt", nullptr, Slot3::Keep},
    {"mnuVendorSticks", Box::None, "TracSumC20sticks.rpt", nullptr, Slot3::Keep},
    {"mnuPACT", Box::None, "TracDetC_PACT.rpt", nullptr, Slot3::Emptied},
    {"mnuCStickI", Box::None, "TracDetCV3.rpt", nullptr, Slot3::DetailVersion},
    {"mnuCustOunce", Box::None, "TracDetCV4.rpt", nullptr, Slot3::DetailVersion},
    {"mnuCustPCat", Box::None, "TracDetC1_PCATSUM.rpt", nullptr, Slot3::Keep},
    {"mnuPCS", Box::None, "TracDetC1_PCATSUM$.rpt", nullptr, Slot3::Keep},
    {"mnuPCSD", Box::None, "TracDetC1_PCATSUMD$.rpt", nullptr, Slot3::Keep},
    {"mnuCnet", Box::None, "TracDetCv2.rpt", nullptr, Slot3::Keep},
    {"mnuCnetSum", Box::None, "TracDetCv2SUM.rpt", nullptr, Slot3::NetSummary},
    {"mnuInvoice", Box::None, "TracSumC1i.rpt", nullptr, Slot3::Keep},
    {"mnuCustCredits", Box::None, "TracDetC_CR.rpt", nullptr, Slot3::Keep},
    {"mnuCustDollars", Box::None, "TracDetC_CR2.rpt", nullptr, Slot3::Keep},
    {"mnuCustVTot", Box::None, "TracSumC1_VTOT.rpt", nullptr, Slot3::Keep},
    {nullptr, Box::Components, "TracSumC1.rpt", nullptr, Slot3::Keep},
    {nullptr, Box::Sticks, "TracSumCSticks.rpt", nullptr, Slot3::Keep},
    {"mnuCVolume", Box::None, "TracDetC_Volume.rpt", nullptr, Slot3::DetailVersion},
    {nullptr, Box::None, "TracSumC.rpt", nullptr, Slot3::Keep},
};

// Here the component row also stands ahead of mnuCStickI and mnuCustOunce, so these two give way
// to the component-totals box in Detail but not in Summary. Just the component row and the plain
// row have a separate file for margins.
constexpr FileStep detailSteps[] = {
    {"mnuCCig", Box::None, "TracDetC20.rpt", nullptr, Slot3::Keep},
    {"mnuVendorSticks", Box::None, "TracDetC20sticks.rpt", nullptr, Slot3::Keep},
    {"mnuPACT", Box::None, "TracDetC_PACT.rpt", nullptr, Slot3::Emptied},
    {"mnuCustPCat", Box::None, "TracDetC1_PCATSUM.rpt", nullptr, Slot3::Keep},
    {"mnuPCS", Box::None, "TracDetC1_PCATSUM$.rpt", nullptr, Slot3::Keep},
    {"mnuPCSD", Box::None, "TracDetC1_PCATSUMD$.rpt", nullptr, Slot3::Keep},
    {"mnuInvoice", Box::None, "TracDetC1i.rpt", nullptr, Slot3::Keep},
    {"mnuCustCredits", Box::None, "TracDetC_CR.rpt", nullptr, Slot3::Keep},
    {"mnuCustDollars", Box::None, "TracDetC_CR2.rpt", nullptr, Slot3::Keep},
    {"mnuCnet", Box::None, "TracDetCv2.rpt", nullptr, Slot3::Keep},
    {"mnuCnetSum", Box::None, "TracDetCv2SUM.rpt", nullptr, Slot3::NetSummary},
    {"mnuCustVTot", Box::None, "TracDetC1_VTOT.rpt", nullptr, Slot3::Keep},
    {nullptr, Box::Components, "TracDetC1.rpt", "TracDetC1M.rpt", Slot3::Keep},
    {"mnuCStickI", Box::None, "TracDetCV3.rpt", nullptr, Slot3::DetailVersion},
    {"mnuCustOunce", Box::None, "TracDetCV4.rpt", nullptr, Slot3::DetailVersion},
    {"mnuCVolume", Box::None, "TracDetC_Volume.rpt", nullptr, Slot3::DetailVersion},
    {nullptr, Box::None, "TracDetC.rpt", "TracDetCM.rpt", Slot3::Keep},
};

// The Totals list ends in the components file before the plain one, as its last line chooses
// between them by the component-totals box.
constexpr FileStep totalsSteps[] = {
    {"mnuCustPCat", Box::None, "TracDetC1_PCATSUM.rpt", nullptr, Slot3::Keep},
    {"mnuPCS", Box::None, "TracDetC1_PCATSUM$.rpt", nullptr, Slot3::Keep},
    {"mnuPCSD", Box::None, "TracDetC1_PCATSUMD$.rpt", nullptr, Slot3::Keep},
    {"mnuCnet", Box::None, "TracDetCv2.rpt", nullptr, Slot3::Keep},
    {"mnuCnetSum", Box::None, "TracDetCv2SUM.rpt", nullptr, Slot3::NetSummary},
    {"mnuPACT", Box::None, "TracDetC_PACT.rpt", nullptr, Slot3::Emptied},
    {"mnuCustVTot", Box::None, "TracSumC1_VTOT.rpt", nullptr, Slot3::Keep},
    {"mnuCStickI", Box::None, "TracDetCV3.rpt", nullptr, Slot3::DetailVersion},
    {"mnuCustOunce", Box::None, "TracDetCV4.rpt", nullptr, Slot3::DetailVersion},
    {"mnuCVolume", Box::None, "TracDetC_Volume.rpt", nullptr, Slot3::DetailVersion},
    {nullptr, Box::Components, "TracTotC1.rpt", nullptr, Slot3::Keep},
    {nullptr, Box::None, "TracTotC.rpt", nullptr, Slot3::Keep},
};

// These versions need the stored formulas and slot 3 filled whatever the layout, so
// customerTrackingFile tests for them before it looks into a table.
bool priceClassVersion(const QString& version)
{
    return version == QLatin1String("mnuCustPCat") || version == QLatin1String("mnuPCS") ||
           version == QLatin1String("mnuPCSD");
}

// Fills slots 1 and 2 together from the category and class choices. Slot 0 stays free for the
// description, and slot 3 is left to the caller, as its content differs by version.
void putStoredFormulas(const TrackingSelection& s, TrackingFile& f)
{
    const StoredFormulas stored =
        setStoredFormulas(s.loadedCategories, s.loadedClasses, s.categoryEntry, s.classEntry);
    f.formulas[1] = stored.formulas[0];
    f.formulas[2] = stored.formulas[1];
}

// A row without a version and without a box answers true, which makes the last row of each table
// its default.
bool decides(const FileStep& step, const TrackingSelection& s)
{
    if (step.version) return s.customerVersion == QLatin1String(step.version);
    switch (step.box) {
    case Box::Components: return s.componentTotals;
    case Box::Sticks: return s.cigaretteSticks;
    case Box::None: break;
    }
    return true;
}

template <std::size_t N>
const FileStep& firstDeciding(const FileStep (&steps)[N], const TrackingSelection& s)
{
    for (const FileStep& step : steps)
        if (decides(step, s)) return step;
    // The last row of the tables used here matches every selection, so the loop finds its answer;
    // this line covers a table that ends in some other row.
    return steps[N - 1];
}

// Beside the columns the reports group and total by, every statement carries the fields that its
// selection formula may name (the report filters the statement's rows by that formula once more) and
// the costs and unit counts the margin, sticks and ounces layouts work from.
QString trackingReportColumns()
{
    return QStringLiteral(
        "Item_Tracking.Cost, Item_Tracking.NetCost, Item_Tracking.WarehouseID, Inventory.Pack, "
        "Inventory.Cig_Pack, Inventory.Cig_Sticks, Inventory.UnitOunces, Inventory.I_Field02, "
        "Inventory.Price_Subclass, Customer.C_Field01, Customer.C_Field02, Customer.C_ClassOfTrade, "
        "Customer.C_Class");
}

// The shipper's number is renamed, as a report reads its columns by name and the line's own item
// number already goes by Item_Number.
QString componentColumns()
{
    return QStringLiteral(
        ", Inventory_Components.Item_Number AS Shipper_Number, Inventory_Components.Quantity");
}

QString componentJoin()
{
    // A left join keeps a line whose item has no components, with nulls in the component columns,
    // and repeats a line for each component row that matches its item.
    return QStringLiteral(
        " LEFT JOIN Inventory_Components ON Inventory.Item_Number = Inventory_Components.Item_Number");
}

} // namespace

// The statement is built without a WHERE and must end in its ORDER BY part, because withConditions
// looks for that to put the conditions in.
QString customerTrackingSql(bool componentTotals)
{
    QString sql = QStringLiteral(
        "SELECT Item_Tracking.C_Number, Item_Tracking.Item_Number, Item_Tracking.Promo_Number, "
        "Item_Tracking.Invoice_Number, Customer.C_Name, Customer.C_Status, Customer.C_Salesman, "
        "Customer.C_SalesTaxCode, Inventory.Cig_PremDisc_Code, Inventory.Primary_Vendor, "
        "Vendor.V_Description, Inventory.Price_Class, Inventory.Sales_Category, "
        "Inventory.Project_Identifier, Inventory.Upc_Number, Inventory.Size, Inventory.Sequence, "
        "Item_Tracking.Quantity_Shipped, Item_Tracking.Invoice_Date, Item_Tracking.Price, "
        "Item_Tracking.Delivery_Code, Inventory.Description, Inventory_OpenPromo.OpenPromotion, "
        "Inventory_Promotion.Promotion, ") +
        trackingReportColumns();
    // Columns and join hang on the same flag: the columns without the join would name a table that
    // the statement does not read.
    if (componentTotals) sql += componentColumns();
    // The left joins keep a tracking line that has no matching item, customer or promotion, with
    // nulls in those columns. A condition on one of these tables, such as the sort range on
    // Inventory.Sequence, still drops such a line.
    sql += QStringLiteral(
        " FROM Item_Tracking"
        " LEFT JOIN Inventory_OpenPromo ON Item_Tracking.Promo_Number = Inventory_OpenPromo.Item_Number"
        " LEFT JOIN Inventory ON Item_Tracking.Item_Number = Inventory.Item_Number");
    // Has to follow the join of Inventory, whose Item_Number it compares with.
    if (componentTotals) sql += componentJoin();
    sql += QStringLiteral(
        " LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number"
        " LEFT JOIN Customer ON Item_Tracking.C_Number = Customer.C_Number"
        " LEFT JOIN Vendor ON Inventory.Primary_Vendor = Vendor.Primary_Vendor"
        " ORDER BY Item_Tracking.C_Number, Inventory.Sequence, Item_Tracking.Item_Number,"
        " Item_Tracking.Promo_Number, Item_Tracking.Invoice_Number");
    return sql;
}

// Picks the file and fills slots 1 to 3 from the selection alone, without reading the database.
// The query function may still replace the name and writes slot 0 itself.
TrackingFile customerTrackingFile(const TrackingSelection& s)
{
    TrackingFile f;
    const bool detail = s.layout == TrackingLayout::Detail;
    // 1 for Detail, 0 for Summary and Totals alike.
    const QString layoutDigit = detail ? QStringLiteral("1") : QStringLiteral("0");
    // Runs before the table row is applied, because that row may keep or replace slot 3. Detail
    // with mnuPCS fills slots 1 and 2, sets slot 3 to "summary=1", and the row's Keep leaves it
    // so.
    if (priceClassVersion(s.customerVersion)) {
        putStoredFormulas(s, f);
        f.formulas[3] = QStringLiteral("summary=") + layoutDigit;
    }
    const FileStep& step = s.layout == TrackingLayout::Summary ? firstDeciding(summarySteps, s)
                           : detail                           ? firstDeciding(detailSteps, s)
                                                              : firstDeciding(totalsSteps, s);
    // Margins count in Detail alone, and there only if the row names a file for them: with
    // component totals decided by the box, TracDetC1M.rpt takes the place of TracDetC1.rpt.
    f.reportName = QString::fromLatin1(detail && s.margins && step.withMargins ? step.withMargins : step.file);
    switch (step.slot3) {
    case Slot3::Keep: break;
    case Slot3::Emptied: f.formulas[3].clear(); break;
    case Slot3::DetailVersion: f.formulas[3] = QStringLiteral("detailVersion=") + layoutDigit; break;
    case Slot3::NetSummary:
        // mnuCnetSum is not among the versions handled above, so its stored formulas are filled
        // here.
        putStoredFormulas(s, f);
        f.formulas[3] = QStringLiteral("summary=") + layoutDigit;
        break;
    }
    return f;
}

std::optional<TrackingQueryResult> customerTrackingQuery(const TrackingServices& services,
                                                         const TrackingSelection& s)
{
    TrackingFile file = customerTrackingFile(s);
    const std::optional<CustomerGroup> group = customerGroup(services, s);
    // customerGroup has already told the user what was missing, so the run ends without another
    // message.
    if (!group) return std::nullopt;
    // A label in the stored list replaces the report file chosen above, while the formulas set
    // along with that file stay. Any layout other than Summary counts as Detail here, in the file
    // name as well as in the message.
    if (group->totalsLabel) {
        const bool summary = s.layout == TrackingLayout::Summary;
        file.reportName = summary ? (s.componentTotals ? QStringLiteral("TracSumC1T.rpt") : QStringLiteral("TracSumCT.rpt"))
                                  : (s.componentTotals ? QStringLiteral("TracDetC1T.rpt") : QStringLiteral("TracDetCT.rpt"));
        services.ui.message(QStringLiteral("Totals for: ") + *group->totalsLabel + QStringLiteral(" : ") +
                                (summary ? QStringLiteral("Summary") : QStringLiteral("Detail")),
                            programTitle());
    }
    TrackingConditions c;
    // The calls fix the order of the formula text. The customer group may add nothing, but
    // addLineConditions adds at least an item or a sort range, so the trade-class text in
    // addCustomerFields, which starts with " And ", has a condition before it.
    addCustomerGroup(c, *group);
    addLineConditions(c, s);
    file.formulas[0] = customerDescription(s, *group);
    addDates(c, s);
    addItemLists(c, s);
    addCustomerFields(c, s);
    // Slot 1 is still empty for this version, as it is neither a price-class nor a net-summary
    // version. The subclass pieces come last and are appended as checkSubclass wrote them.
    if (s.customerVersion == QLatin1String("mnuSubclass")) {
        const SubclassCondition subclass = checkSubclass(s.subclass);
        addSubclass(c, s.subclass, subclass);
        file.formulas[1] = subclass.slot;
    }
    // The box alone decides about the component columns, even where a version higher in the table
    // has chosen the file.
    return withConditions(customerTrackingSql(s.componentTotals), c, file);
}

// Reads the same tables as the customer statement except Vendor, and sorts by item first so that a
// report can group by it. The ORDER BY part has to stay at the end here too, for withConditions.
QString itemTrackingSql(bool componentTotals)
{
    QString sql = QStringLiteral(
        "SELECT Item_Tracking.Item_Number, Item_Tracking.C_Number, Item_Tracking.Invoice_Number, "
        "Item_Tracking.Promo_Number, Item_Tracking.Invoice_Date, Item_Tracking.Price, Item_Tracking.Delivery_Code, "
        "Item_Tracking.Quantity_Shipped, Inventory.Description, Inventory.Cig_Promo_Code, Inventory.Sequence, "
        "Inventory.sales_category, Inventory.Price_Class, Customer.C_Name, Customer.C_Salesman, "
        "Customer.C_SalesTaxCode, Inventory_OpenPromo.OpenPromotion, Inventory_Promotion.Promotion, "
        "Inventory.Primary_Vendor, Inventory.Inventory_Onhand, ") +
        trackingReportColumns();
    if (componentTotals) sql += componentColumns();
    sql += QStringLiteral(
        " FROM Item_Tracking"
        " LEFT JOIN Inventory ON Item_Tracking.Item_Number = Inventory.Item_Number");
    if (componentTotals) sql += componentJoin();
    // The customer number follows the name in the sort, so the lines of two customers with the
    // same name do not mix within an item.
    return sql + QStringLiteral(
        " LEFT JOIN Customer ON Item_Tracking.C_Number = Customer.C_Number"
        " LEFT JOIN Inventory_Promotion ON Inventory.Item_Number = Inventory_Promotion.Item_Number"
        " LEFT JOIN Inventory_OpenPromo ON Item_Tracking.Promo_Number = Inventory_OpenPromo.Item_Number"
        " ORDER BY Inventory.Sequence, Item_Tracking.Item_Number, Customer.C_Name, Item_Tracking.C_Number,"
        " Item_Tracking.Invoice_Number");
}

namespace
{

// An otherTax of 0 means that the version sets no tax level. A file with "%1" in its name is
// completed by itemTrackingFile, and fill tells that function which formula slots to write.
struct ItemStep {
    const char* version;
    const char* file; // with "%1" where the other-tax suffix goes
    int otherTax;
    enum class Fill { None, OtherTax, NoOtp, PriceClass, PriceClassReversed } fill;
};

// Level 1 has four layouts that take the suffix, while levels 2 to 5 share one file and differ by
// the level number alone. A version that is not listed here falls through to the files chosen by
// layout.
constexpr ItemStep itemSteps[] = {
    {"mnuOther1Standard", "TracDetI_OtherTax%1.rpt", 1, ItemStep::Fill::OtherTax},
    {"mnuOther1Vendor", "TracDetI_OtherTax%1_VEND.rpt", 1, ItemStep::Fill::OtherTax},
    {"mnuOther1Cust", "TracDetI_OtherTax%1_CUST.rpt", 1, ItemStep::Fill::OtherTax},
    {"mnuOther1PCat", "TracDetI_OtherTax%1_PCAT.rpt", 1, ItemStep::Fill::OtherTax},
    {"mnuOther02", "TracDetI_OtherTax.rpt", 2, ItemStep::Fill::OtherTax},
    {"mnuOther03", "TracDetI_OtherTax.rpt", 3, ItemStep::Fill::OtherTax},
    {"mnuOther04", "TracDetI_OtherTax.rpt", 4, ItemStep::Fill::OtherTax},
    {"mnuOther05", "TracDetI_OtherTax.rpt", 5, ItemStep::Fill::OtherTax},
    {"mnuNoOTP", "TracSumITot_NoOTP_DET.rpt", 0, ItemStep::Fill::NoOtp},
    {"mnuIPcat", "TracSumITot_PCATSUM.rpt", 0, ItemStep::Fill::PriceClass},
    {"mnuIPcatYTD", "TracSumITot_PCATSUMYTD.rpt", 0, ItemStep::Fill::PriceClass},
    {"mnuIPcatYTDNT", "TracSumITot_PCATSUMYTD_NT.rpt", 0, ItemStep::Fill::PriceClass},
    {"mnuIPcatCigPack", "TracSumITot_PCATSUM_CIGPACKV.rpt", 0, ItemStep::Fill::PriceClassReversed},
    {"mnuIT", "TracSumITot_Turns.rpt", 0, ItemStep::Fill::None},
};

} // namespace

// Tries the version first and the layout last. For a version from the table the layout does not
// change the file; it shows at most as a digit in a formula.
TrackingFile itemTrackingFile(const TrackingSelection& s, const QString& otherTaxSuffix, bool profitsRestricted)
{
    TrackingFile f;
    const bool detail = s.layout == TrackingLayout::Detail;
    const QString digit = detail ? QStringLiteral("1") : QStringLiteral("0");
    // The opposite digit, for files whose "summary=" runs the other way: 0 in Detail, 1 otherwise.
    const QString reversed = detail ? QStringLiteral("0") : QStringLiteral("1");
    // Handled ahead of the table because the layout picks between two files, which a row with a
    // single file name cannot express.
    if (s.itemVersion == QLatin1String("mnuOZ")) {
        f.reportName = detail ? QStringLiteral("TracSumITot_OZ_DET.rpt") : QStringLiteral("TracSumITot_OZ.rpt");
        return f;
    }
    for (const ItemStep& step : itemSteps) {
        if (s.itemVersion != QLatin1String(step.version)) continue;
        f.reportName = QString::fromLatin1(step.file);
        // QString::arg warns about a text without a place marker, hence the test. A suffix "A"
        // turns "TracDetI_OtherTax%1_VEND.rpt" into "TracDetI_OtherTaxA_VEND.rpt".
        if (f.reportName.contains(QLatin1String("%1"))) f.reportName = f.reportName.arg(otherTaxSuffix);
        // Handed on so that itemTrackingQuery can limit the rows to this level; 0 adds no
        // condition there.
        f.otherTaxLevel = step.otherTax;
        switch (step.fill) {
        case ItemStep::Fill::None: break;
        case ItemStep::Fill::OtherTax:
            f.formulas[1] = QStringLiteral("detailVersion=") + digit;
            f.formulas[2] = QStringLiteral("otherTaxLevel=") + QString::number(step.otherTax);
            break;
        case ItemStep::Fill::NoOtp: f.formulas[1] = QStringLiteral("summary=") + reversed; break;
        case ItemStep::Fill::PriceClass:
        case ItemStep::Fill::PriceClassReversed:
            putStoredFormulas(s, f);
            // In Detail mnuIPcat gets "summary=1" and mnuIPcatCigPack "summary=0"; in the other
            // layouts the two digits change places.
            f.formulas[3] = QStringLiteral("summary=") +
                            (step.fill == ItemStep::Fill::PriceClass ? digit : reversed);
            break;
        }
        return f;
    }
    // "Item: Standard", "Item: Subclass Report" and anything else the group may hold.
    switch (s.layout) {
    case TrackingLayout::Summary: f.reportName = QStringLiteral("TracSumI.rpt"); break;
    case TrackingLayout::Detail: f.reportName = QStringLiteral("TracDetI.rpt"); break;
    case TrackingLayout::Totals:
        // The profit file comes first, but not while profits are restricted: the choice then goes
        // on to the component or the plain file as if the profit box were not ticked.
        f.reportName = s.salesProfit && !profitsRestricted ? QStringLiteral("TracSumITot$.rpt")
                       : s.componentTotals                 ? QStringLiteral("TracSumITot1.rpt")
                                                           : QStringLiteral("TracSumITot.rpt");
        break;
    }
    return f;
}

namespace
{

// The customer or account of the item and vendor reports, which read no stored list: a list's name
// counts as every customer. False: the account has no customers and the user was told.
bool addCustomerOrAccount(const TrackingServices& services, TrackingConditions& c, const TrackingSelection& s)
{
    // Has to be tested before customerGroup is called, which would open the list file and could
    // stop the run over a missing one.
    if (s.customers.trimmed().toUpper().endsWith(QLatin1String("TXT"))) return true;
    const std::optional<CustomerGroup> group = customerGroup(services, s);
    if (!group) return false;
    addCustomerGroup(c, *group);
    return true;
}

} // namespace

// The columns are listed here, but the tables and the sort are cut from the customer statement,
// from its first " FROM " on, so a change to its joins or order reaches this statement as well.
// The variant with components is used because the columns name Inventory_Components.
QString vendorTrackingSql()
{
    return QStringLiteral(
        "SELECT Item_Tracking.C_Number, Item_Tracking.Item_Number, Item_Tracking.Promo_Number, "
        "Item_Tracking.Invoice_Number, Customer.C_Name, Customer.C_Status, Inventory.Cig_PremDisc_Code, "
        "Inventory.Primary_Vendor, Vendor.V_Description, Inventory.Price_Class, Inventory.Sales_Category, "
        "Inventory.Project_Identifier, Inventory.Upc_Number, Inventory.Size, Inventory.Sequence, "
        "Item_Tracking.Quantity_Shipped, Item_Tracking.Invoice_Date, Item_Tracking.Price, "
        "Item_Tracking.Delivery_Code, Inventory.Description, Inventory_OpenPromo.OpenPromotion, "
        "Inventory_Promotion.Promotion, ") +
           trackingReportColumns() +
           QStringLiteral(", Customer.C_Salesman, Customer.C_SalesTaxCode") +
           componentColumns() +
           customerTrackingSql(true).mid(customerTrackingSql(true).indexOf(QLatin1String(" FROM ")));
}

QString vendorTrackingFile(const TrackingSelection& s)
{
    // Outside Totals the kind makes no difference to the file; in Totals it picks between the
    // salesman file and the percentage file.
    if (s.layout != TrackingLayout::Totals) return QStringLiteral("TracDetV1.rpt");
    return s.kind == TrackingKind::VendorSalesmanSummary ? QStringLiteral("TracTotV_Sales.rpt")
                                                         : QStringLiteral("TracSumV_Pct.rpt");
}

std::optional<TrackingQueryResult> vendorTrackingQuery(const TrackingServices& services,
                                                       const TrackingSelection& s)
{
    const bool salesman = s.kind == TrackingKind::VendorSalesmanSummary;
    TrackingFile file;
    file.reportName = vendorTrackingFile(s);
    TrackingConditions c;
    if (!addCustomerOrAccount(services, c, s)) return std::nullopt;
    // The sort range goes in whatever else was chosen, even with a promotion number, so the
    // formula has a condition before the trade-class text is appended.
    addSortRange(c, s);
    file.formulas[0] = vendorDescription(s);
    addDates(c, s);
    addItemLists(c, s);
    addSalesperson(c, s);
    addPromotion(c, s);
    addCustomerTaxAndTrade(c, s);
    // The vendor condition belongs to the salesman kind alone. Its description leaves the vendor
    // out, so slot 1 names it, as "Vendor: 12" or "Vendor: All".
    if (salesman) {
        addVendor(c, s);
        file.formulas[1] = common::quotedFormula(QStringLiteral("vendorSelect"),
                                                 QStringLiteral("Vendor: ") + vendorText(s));
    }
    return withConditions(vendorTrackingSql(), c, file);
}

std::optional<TrackingQueryResult> itemTrackingQuery(const TrackingServices& services, const TrackingSelection& s)
{
    TrackingFile file = itemTrackingFile(s, services.otherTaxSuffix, services.profitsRestricted);
    bool numeric = false;
    // The number is read only to look up a name; ALL, a list's name or an empty box leaves numeric
    // false and skips the lookup.
    const qint64 customer = s.customers.trimmed().toLongLong(&numeric);
    // This file comes from the choice by layout, which writes no formula slots, so slot 2 is free
    // for the customer's name.
    if (numeric && file.reportName == QLatin1String("TracSumITot$.rpt")) {
        const std::optional<db::Row> row =
            services.db().first(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :customer"),
                                {{QStringLiteral(":customer"), customer}});
        // A number without a customer row leaves the name empty and the report still runs.
        // Apostrophes are removed from the name before it is put into the quoted formula.
        const QString name = row ? row->value(QStringLiteral("C_Name")).toString().remove(QLatin1Char('\'')) : QString();
        file.formulas[2] = common::quotedFormula(QStringLiteral("newSelections"), QStringLiteral("Customer:  ") + name);
    }
    TrackingConditions c;
    // Comes first and adds a condition in either case, so later text that starts with " And " has
    // something to follow.
    addItemOrSortRange(c, s);
    if (!addCustomerOrAccount(services, c, s)) return std::nullopt;
    addVendorAndPromotion(c, s);
    file.formulas[0] = itemDescription(s);
    addDates(c, s);
    addItemLists(c, s);
    addCustomerFields(c, s);
    addDeliveryCode(c, s);
    // mnuOther03 carries level 3 and adds "{Inventory.I_Field02}=3". This joins the tax levels
    // chosen in addItemLists and does not replace them, so a line must meet both.
    if (file.otherTaxLevel != 0)
        c.add(QStringLiteral("{Inventory.I_Field02}=") + QString::number(file.otherTaxLevel),
              QStringLiteral("Inventory.I_Field02 = ?"), {file.otherTaxLevel});
    // mnuISub is not in the item table, so its file follows the layout and slot 1 is still empty
    // when the subclass text is written there.
    if (s.itemVersion == QLatin1String("mnuISub")) {
        const SubclassCondition subclass = checkSubclass(s.subclass);
        addSubclass(c, s.subclass, subclass);
        file.formulas[1] = subclass.slot;
    }
    // Only the item totals with component totals read the components.
    return withConditions(itemTrackingSql(file.reportName == QLatin1String("TracSumITot1.rpt")), c, file);
}

// Each function holds its own copy of services, so the result does not depend on the parameter,
// which ends with this call. Nothing is looked up or shown until one of the functions is called
// with a selection.
TrackingQueries trackingQueries(TrackingServices services)
{
    TrackingQueries q;
    q.customer = [services](const TrackingSelection& s) { return customerTrackingQuery(services, s); };
    q.item = [services](const TrackingSelection& s) { return itemTrackingQuery(services, s); };
    q.vendor = [services](const TrackingSelection& s) { return vendorTrackingQuery(services, s); };
    return q;
}

} // namespace kx::reports
