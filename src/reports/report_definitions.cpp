/*
 * Reads and changes the rows that offer report versions to the user, and declares the tables,
 * first rows and report files they start from. A window lists rows together with their keys and
 * later changes or removes one by its key; no rows are kept between calls, so a change shows only
 * after the list is read again. Grid edits first pass a check of the column name, while a new
 * report version goes through checks that tell the user what is missing. The lookup by title leans
 * on the type-0 rows that the registration seeds.
 */
#include "reports/report_definitions.h"

#include "data/catalogue.h"
#include "data/report_library.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "reports/comparative_reports.h"
#include "reports/inventory_print_sales.h"

namespace kx::reports
{

using db::FieldType;
using db::TableDef;

namespace
{

// The Other Reports window's sales tax, deposit, cigarette tax, charge, vendor and updated invoice
// history reports.
const char* const kOtherReportFiles[] = {
    "SalesTax1state.rpt",
    "SalesTax1county.rpt",
    "SalesTax1city.rpt",
    "SalesTax1All.rpt",
    "Deposits.rpt",
    "NYSCigTax.rpt",
    "CigTax.rpt",
    "deliveryCharges.rpt",
    "otherCharges.rpt",
    "V_List.rpt",
    "V_List_Group.rpt",
    "invoice_histC.rpt",
    "invoice_histC_Sum.rpt",
    "invoice_histDet.rpt",
    "invoice_histD.rpt",
    "invoice_histD2.rpt",
    "invoice_histCig.rpt",
    "invoice_histDet_ProfitS.rpt",
    "invoice_histDet_Profits2.rpt",
    "invoice_histDet_ProfitC.rpt",
    "invoice_histCategorySales.rpt",
    "invoice_histCategorySalesDetail.rpt",
    "invoice_histRankSales.rpt",
    "invoice_histRankProfit.rpt",
    "invoice_histCatTax.rpt",
    "invoice_histDet_ProfitS_NT.rpt",
    "invoice_histDet_ProfitC_XCostSelect.rpt",
    "invoice_histDet_ProfitS_XCostSelect.rpt",
};

// The item-tracking screen's report files: the customer report's layouts and versions, the stored
// customer lists' totals, the item report's and the two vendor reports'. Not the cigarette sticks
// summary: a site that has its own "TracSumCSticks.rpt" is what shows the screen's sticks box.
const char* const kTrackingReportFiles[] = {
    "TracSumC.rpt",
    "TracSumC1.rpt",
    "TracSumC20.rpt",
    "TracDetC20.rpt",
    "TracSumC20sticks.rpt",
    "TracDetC20sticks.rpt",
    "TracDetC_PACT.rpt",
    "TracDetCV3.rpt",
    "TracDetCV4.rpt",
    "TracDetC_Volume.rpt",
    "TracDetC1_PCATSUM.rpt",
    "TracDetC1_PCATSUM$.rpt",
    "TracDetC1_PCATSUMD$.rpt",
    "TracDetCv2.rpt",
    "TracDetCv2SUM.rpt",
    "TracSumC1i.rpt",
    "TracDetC1i.rpt",
    "TracDetC_CR.rpt",
    "TracDetC_CR2.rpt",
    "TracSumC1_VTOT.rpt",
    "TracDetC1_VTOT.rpt",
    "TracDetC.rpt",
    "TracDetCM.rpt",
    "TracDetC1.rpt",
    "TracDetC1M.rpt",
    "TracTotC.rpt",
    "TracTotC1.rpt",
    "TracSumCT.rpt",
    "TracSumC1T.rpt",
    "TracDetCT.rpt",
    "TracDetC1T.rpt",
    "TracSumI.rpt",
    "TracDetI.rpt",
    "TracSumITot.rpt",
    "TracSumITot1.rpt",
    "TracSumITot$.rpt",
    "TracSumITot_OZ.rpt",
    "TracSumITot_OZ_DET.rpt",
    "TracSumITot_NoOTP_DET.rpt",
    "TracSumITot_PCATSUM.rpt",
    "TracSumITot_PCATSUMYTD.rpt",
    "TracSumITot_PCATSUMYTD_NT.rpt",
    "TracSumITot_PCATSUM_CIGPACKV.rpt",
    "TracSumITot_Turns.rpt",
    "TracDetI_OtherTax.rpt",
    "TracDetI_OtherTax_VEND.rpt",
    "TracDetI_OtherTax_CUST.rpt",
    "TracDetI_OtherTax_PCAT.rpt",
    "TracDetV1.rpt",
    "TracSumV_Pct.rpt",
    "TracTotV_Sales.rpt",
};

// The definition files of the inventory reports that a new data folder gets.
const char* const kInventoryReportFiles[] = {
    "h_price.rpt",
    "s_price.rpt",
    "All_Price.rpt",
    "All_Price_MUN.rpt",
    "All_PriceNC.rpt",
    "All_PriceNC_MUN.rpt",
    "All_Priceu.rpt",
    "Prod_List_Alpha.rpt",
    "Prod_List_VendNum.rpt",
    "Prod_List_upcharge.rpt",
    "Prod_List_noupcharge.rpt",
    "Prod_List_section.rpt",
    "Prod_List_nosection.rpt",
    "Prod_List_Subclass.rpt",
    "I_wsheet_NoPrice.rpt",
    "I_wsheet_Price1.rpt",
    "CigPromos.rpt",
    "CigPromosAlpha.rpt",
    "Catalog.rpt",
    "Prod_List_Classifications.rpt",
    "Prod_List_byVend.rpt",
    "Prod_List_byManu.rpt",
    "Prod_List_Deposits.rpt",
    "H_Price_UPC.rpt",
    "Prod_List_NACS.rpt",
    "Prod_List_POINTS.rpt",
    "Prod_List_AltVendor.rpt",
    "I_WSheet.rpt",
    "OForm_UPC.rpt",
    "OForm_4WK.rpt",
    "OForm_4WK1.rpt",
    "OForm_4WK2.rpt",
    "OForm_4WK3.rpt",
    "OForm_4WK4.rpt",
    "buy_gide.rpt",
    "buy_gide1.rpt",
    "buy_gide2.rpt",
    "buy_gide3.rpt",
    "buy_gide4.rpt",
    "buy_gide5.rpt",
    "buy_gide6.rpt",
    "buy_gide7.rpt",
    "buy_gide8.rpt",
    "buy_gide9.rpt",
    "buy_gide10.rpt",
    "buy_gide11.rpt",
    "NoReportDef.rpt",
    "mo_status.rpt",
    "reorder_onOrder.rpt",
    "reorder_onOrder_vendor.rpt",
    "reorder_2loc.rpt",
    "reorder_vendor_2loc.rpt",
    "Dead_Items_12W.rpt",
    "Dead_Items_YTD.rpt",
    "i_status.rpt",
    "i_othertaxlevels.rpt",
    "prod_list_inactive.rpt",
    "prod_list_lastPriceChange.rpt",
    "prod_list_NewAndDisc.rpt",
    "prod_list_Substitutes.rpt",
    "break_qty_discount.rpt",
    "item_markups.rpt",
    "i_promo.rpt",
    "i_promoByDate.rpt",
    "i_promoX_CC.rpt",
    "i_promoX_CI.rpt",
};

// A null column comes back as an empty string, so callers can't tell a row without a description
// from one whose description is empty.
QString text(const db::Row& r, const char* field)
{
    return r.value(QLatin1String(field)).toString();
}

// Grid cells of the two windows go into these fields only.
void checkGridField(const QString& field, std::initializer_list<const char*> allowed)
{
    // Case does not matter: "report_title" passes for "Report_Title", while "Group_ID" or an empty
    // name matches nothing and falls through to the throw. A name that passes goes on to the
    // update in the caller's spelling.
    for (const char* a : allowed)
        if (field.compare(QLatin1String(a), Qt::CaseInsensitive) == 0) return;
    // Both callers check before they update, so a refused column leaves the row as it was.
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection. (%1)").arg(field));
}

} // namespace

// A type's number is its place in this list plus one: "Item Tracking Definitions" stands at index
// 10 and is type 11. Rows store that number in Group_ID, so a new name belongs at the end; one
// inserted earlier would show stored rows under another type's name.
const QStringList& reportTypeNames()
{
    // Built on the first call and kept until the program ends, which is what lets the function
    // return a reference.
    static const QStringList names{QStringLiteral("Shelf Labels"),
                                   QStringLiteral("Customer Price List/Shelf Labels"),
                                   QStringLiteral("Item Pricing Labels"),
                                   QStringLiteral("Customer Reports"),
                                   QStringLiteral("Inventory Reports"),
                                   QStringLiteral("Inventory Order Forms"),
                                   QStringLiteral("Cigarette Tax Reports"),
                                   QStringLiteral("Invoice Type Definitions"),
                                   QStringLiteral("Receiving History Definitions"),
                                   QStringLiteral("Updated Invoice History Definitions"),
                                   QStringLiteral("Item Tracking Definitions"),
                                   QStringLiteral("Inventory Valuation Definitions")};
    return names;
}

// Titles the three refusals of addReportDefinition; a database failure there is titled with its
// error number instead.
QString customReportsTitle()
{
    return QStringLiteral("Customized Report Definitions");
}

// A type without rows gives an empty list, not an error. Type 0 would list the descriptions of the
// built-in reports, whose Report_Name is seeded empty. Report_ID comes along because changing or
// removing a row needs it.
std::vector<ReportDefinition> reportDefinitions(db::Database& db, int type)
{
    std::vector<ReportDefinition> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Report_ID, Report_Title, Report_Name FROM report "
                                                   "WHERE Group_ID = :g"),
                                    {{QStringLiteral(":g"), type}}))
        out.push_back(
            {r.value(QStringLiteral("Report_ID")).toInt(), text(r, "Report_Title"), text(r, "Report_Name")});
    return out;
}

// The checks stop at the first refusal, so the user gets one message at a time and nothing is
// written until all three have passed. shownType is stored as given, so the caller must pass 1 to
// 12; a 0 would put the row among the built-in descriptions.
DefinitionAdded addReportDefinition(db::Database& db, Interaction& ui, int shownType,
                                    const QString& description, const QString& fileName)
{
    // Trimming comes before the checks, so a description of blanks alone counts as empty.
    const QString title = description.trimmed();
    const QString file = fileName.trimmed();
    if (title.isEmpty()) {
        ui.message(QStringLiteral("Please enter a Report Description"), customReportsTitle());
        return DefinitionAdded::DescriptionRefused;
    }
    if (file.isEmpty()) {
        ui.message(QStringLiteral("Please enter a Report Name"), customReportsTitle());
        return DefinitionAdded::FileRefused;
    }
    // For a text shorter than four characters right(4) gives all of it, so "rpt" is compared as
    // "RPT" and refused. Only the comparison is in capitals: "List.Rpt" passes and is stored in
    // that spelling.
    if (file.right(4).toUpper() != QLatin1String(".RPT")) {
        ui.message(QStringLiteral("Report Name Must End With '.rpt'"), customReportsTitle());
        return DefinitionAdded::FileRefused;
    }
    try {
        // Report_ID is not given because it is a counter that the database fills. The typed file
        // goes into Report_Name, the column reportDefinitions reads; reportRowByTitle reads
        // File_Name and so answers "N/A" for a row added here.
        db.insert(QStringLiteral("report"), {{QStringLiteral("Report_Title"), title},
                                             {QStringLiteral("File_Name"), QStringLiteral("N/A")},
                                             {QStringLiteral("Description"), QString()},
                                             {QStringLiteral("Group_ID"), shownType},
                                             {QStringLiteral("Report_Name"), file}});
    } catch (const Error& e) {
        // Only the program's own Error is turned into a message; any other exception goes on to
        // the caller. The result Failed means the user has already been told.
        ui.message(e.description(), QStringLiteral("Error %1").arg(e.number()));
        return DefinitionAdded::Failed;
    }
    return DefinitionAdded::Added;
}

// Unlike addReportDefinition, this neither trims nor tests the file ending, and a refused column
// or a database failure reaches the caller as an exception.
void setReportDefinitionField(db::Database& db, std::int32_t id, const QString& field, const QString& typed)
{
    checkGridField(field, {"Report_Title", "Report_Name"});
    db.update(QStringLiteral("report"), {{QStringLiteral("Report_ID"), id}}, {{field, typed}});
}

// The key alone picks the row, so other rows with the same title stay.
void removeReportDefinition(db::Database& db, std::int32_t id)
{
    db.remove(QStringLiteral("report"), {{QStringLiteral("Report_ID"), id}});
}

QString itemTrackingDefinitionNote()
{
    return QStringLiteral("Note: 'CUSTOMER' as start of description runs 'Customer Report Version'\r\n\r\n"
                          "... otherwise, 'Item Report Version'");
}

// The seeded versions come out in number order because their numbers have two digits: "(02)" sorts
// before "(10)", which a plain "(2)" would not.
std::vector<BuyersGuideDefinition> buyersGuideDefinitions(db::Database& db)
{
    std::vector<BuyersGuideDefinition> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT BG_ID, BG_Description, BG_ReportName FROM "
                                                   "Buyers_Guide_Definitions ORDER BY BG_Description")))
        out.push_back(
            {r.value(QStringLiteral("BG_ID")).toInt(), text(r, "BG_Description"), text(r, "BG_ReportName")});
    return out;
}

// The file name may repeat between rows; only the description falls under the unique index. The
// refusal of a duplicate is not caught here, so the caller has to handle it.
void setBuyersGuideField(db::Database& db, std::int32_t id, const QString& field, const QString& typed)
{
    checkGridField(field, {"BG_Description", "BG_ReportName"});
    db.update(QStringLiteral("Buyers_Guide_Definitions"), {{QStringLiteral("BG_ID"), id}}, {{field, typed}});
}

// Both texts are stored as given. A description already taken is refused by the same index as in
// setBuyersGuideField, and the exception goes to the caller.
void addBuyersGuideDefinition(db::Database& db, const QString& description, const QString& reportName)
{
    db.insert(QStringLiteral("Buyers_Guide_Definitions"), {{QStringLiteral("BG_Description"), description},
                                                           {QStringLiteral("BG_ReportName"), reportName}});
}

void removeBuyersGuideDefinition(db::Database& db, std::int32_t id)
{
    db.remove(QStringLiteral("Buyers_Guide_Definitions"), {{QStringLiteral("BG_ID"), id}});
}

std::optional<BuiltInReport> reportRowByTitle(db::Database& db, const QString& title)
{
    // The title is bound, so one with an apostrophe is found like any other.
    const auto rows =
        db.rows(QStringLiteral("SELECT Description, File_Name FROM report WHERE Report_Title = :t "
                               "ORDER BY Group_ID, Report_ID"),
                {{QStringLiteral(":t"), title}});
    // Several rows may carry one title, as the table has no unique index on it. Sorting by
    // Group_ID settles which one counts: if a type-5 row is also titled "House Pricebook", the
    // seeded type-0 row still comes first.
    if (rows.empty()) return std::nullopt;
    return BuiltInReport{text(rows.front(), "Description"), text(rows.front(), "File_Name")};
}

// Seeds and report files are appended without a look at what the catalogue already holds, so a
// second call on the same catalogue would enter them twice.
void registerReportData(data::Catalogue& c)
{
    using data::indexOn;
    using data::textField;
    using data::typedField;
    // Report_ID: the row's own key, so the definitions grid changes and deletes the row it shows.
    c.addOrComplete(TableDef{QStringLiteral("report"),
                             {textField("Report_Name", 50), textField("Report_Title", 100),
                              typedField("Group_ID", FieldType::Long, 0), textField("File_Name", 255),
                              textField("Description", 255), typedField("Report_ID", FieldType::Counter)},
                             {indexOn("Group_ID", "Group_ID")}});
    // The last argument makes the index unique, which is what keeps two versions from sharing a
    // description.
    c.addOrComplete(TableDef{QStringLiteral("Buyers_Guide_Definitions"),
                             {textField("BG_Description", 30), textField("BG_ReportName", 30),
                              typedField("BG_ID", FieldType::Counter)},
                             {indexOn("BG_Description", "BG_Description", true)}});
    // The unique index on Item_Number allows one row for each item.
    c.addOrComplete(TableDef{QStringLiteral("Inventory_Pending"),
                             {typedField("Item_Number", FieldType::Long, 0),
                              typedField("Pending_PO", FieldType::Double, 0),
                              typedField("Pending_PO_Units", FieldType::Double, 0),
                              typedField("Pending_Orders", FieldType::Double, 0),
                              typedField("Pending_Orders_Units", FieldType::Double, 0)},
                             {indexOn("Item_Number", "Item_Number", true)}});

    data::SeedRows guides{QStringLiteral("Buyers_Guide_Definitions"), {}};
    guides.rows.push_back({{QStringLiteral("BG_Description"), QStringLiteral("Buyers Guide")},
                           {QStringLiteral("BG_ReportName"), QStringLiteral("buy_gide.rpt")}});
    // The description pads the number and the file name does not: n = 1 gives "Buyers Guide (01)"
    // with "buy_gide1.rpt", n = 11 gives "Buyers Guide (11)" with "buy_gide11.rpt".
    for (int n = 1; n <= 11; ++n)
        guides.rows.push_back({{QStringLiteral("BG_Description"),
                                QStringLiteral("Buyers Guide (%1)").arg(n, 2, 10, QLatin1Char('0'))},
                               {QStringLiteral("BG_ReportName"), QStringLiteral("buy_gide%1.rpt").arg(n)}});
    // Moving empties the local list, so all its rows must have been added by now.
    c.mainSeeds.push_back(std::move(guides));

    // The description rows the inventory reports window finds by title.
    const struct {
        // reportRowByTitle compares the whole title, so a change here must be made wherever the
        // title is looked up.
        const char* title;
        // Goes into File_Name, not Report_Name; both names are also in kInventoryReportFiles,
        // which registers the files themselves.
        const char* file;
        const char* description;
    } described[] = {
        {"House Pricebook", "h_price.rpt",
         "Pricebook for in-house use: every item with all of its prices and costs, by sales category."},
        {"Inventory Worksheet", "I_WSheet.rpt",
         "Order form / worksheet of the price-book items, with a column for the quantity ordered."},
    };
    data::SeedRows rows{QStringLiteral("report"), {}};
    // Group_ID 0 keeps these rows out of the lists of types 1 to 12 and puts them ahead of user
    // rows in the lookup by title.
    for (const auto& d : described)
        rows.rows.push_back(db::Row{{QStringLiteral("Report_Title"), QString::fromLatin1(d.title)},
                                    {QStringLiteral("File_Name"), QString::fromLatin1(d.file)},
                                    {QStringLiteral("Description"), QString::fromLatin1(d.description)},
                                    {QStringLiteral("Group_ID"), 0},
                                    {QStringLiteral("Report_Name"), QString()}});
    c.mainSeeds.push_back(std::move(rows));
    // The three loops enter the names exactly as spelled in the lists above, all under "reports";
    // a default report added to one of those lists needs no other change here.
    for (const char* file : kInventoryReportFiles)
        c.reports.push_back(data::reportResource(QStringLiteral("reports"), QString::fromLatin1(file)));
    for (const char* file : kOtherReportFiles)
        c.reports.push_back(data::reportResource(QStringLiteral("reports"), QString::fromLatin1(file)));
    for (const char* file : kTrackingReportFiles)
        c.reports.push_back(data::reportResource(QStringLiteral("reports"), QString::fromLatin1(file)));
    // These two add their own entries to the same catalogue, so the caller need not call them
    // separately.
    registerInventorySalesReports(c);
    registerComparativeData(c);
}

} // namespace kx::reports
