/*
 * Supplies the inventory report screen with its list entries and carries out a print from the
 * screen's values to the finished report run. printInventoryReport checks the selection, builds
 * the job, asks inventoryFamilyStep for the step of the chosen option and then loads formulas,
 * sort fields, selection and file into the report control before running it. The families only
 * compute values; reading lists and rebuilding Inventory_Pending are where this code uses the
 * database. Lists and report files are tied by position, so a text and its file must be added,
 * moved or removed together.
 */
#include "reports/inventory_reports.h"

#include "common/session_report.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "reports/inventory_print_sales.h"
#include "session/session.h"

namespace kx::reports
{

namespace
{

// The texts must be Latin-1, because each byte becomes one character; a UTF-8 literal with accents
// would come out garbled.
QStringList latin(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

// The product lists' report files, in the order of their list.
const char* const kProductListFiles[] = {"All_Price.Rpt",
                                         "All_PriceNC.Rpt",
                                         "All_Priceu.Rpt",
                                         "Prod_List_Alpha.Rpt",
                                         "Prod_List_VendNum.Rpt",
                                         "Prod_List_upcharge.Rpt",
                                         "Prod_List_noupcharge.Rpt",
                                         "Prod_List_section.Rpt",
                                         "Prod_List_nosection.Rpt",
                                         "Prod_List_Subclass.Rpt",
                                         "I_wsheet_NoPrice.Rpt",
                                         "I_wsheet_Price1.Rpt",
                                         "CigPromos.Rpt",
                                         "CigPromosAlpha.Rpt",
                                         "Catalog.Rpt",
                                         "Prod_List_AltVendor.Rpt",
                                         "Prod_List_Classifications.Rpt",
                                         "Prod_List_byVend.Rpt",
                                         "Prod_List_byManu.Rpt",
                                         "Prod_List_Deposits.Rpt",
                                         "H_Price_UPC.Rpt",
                                         "Prod_List_NACS.Rpt",
                                         "Prod_List_POINTS.Rpt"};

// The other buyers reports' files; the restock pair is the two-location one.
const char* const kBuyersReportFiles[] = {"mo_status.Rpt",
                                          "reorder_onOrder.Rpt",
                                          "reorder_onOrder_vendor.Rpt",
                                          "Dead_Items_12W.Rpt",
                                          "Dead_Items_YTD.Rpt",
                                          "i_status.Rpt",
                                          "i_othertaxlevels.Rpt",
                                          "prod_list_inactive.Rpt",
                                          "prod_list_lastPriceChange.Rpt",
                                          "prod_list_NewAndDisc.Rpt",
                                          "prod_list_Substitutes.Rpt",
                                          "break_qty_discount.Rpt",
                                          "item_markups.Rpt"};

} // namespace

// The order is that of the file table in rankStep: entry 2, "Rank - Sales YTD %", prints
// ir_sytd%.Rpt. The static list is built on the first call and lives on, so the reference stays
// valid.
const QStringList& rankReportTexts()
{
    static const QStringList texts =
        latin({"Rank - Sales MTD", "Rank - Sales YTD", "Rank - Sales YTD %", "Rank - Profit MTD",
               "Rank - Profit YTD", "Rank - Profit YTD %", "Rank - Units YTD"});
    return texts;
}

// Runs parallel to kProductListFiles, for example entry 15, "Alternate Vendor Item List", with
// Prod_List_AltVendor.Rpt. Nothing checks at compile time that the two have the same length.
const QStringList& productListTexts()
{
    static const QStringList texts = latin({"Pricebook w/All Prices",
                                            "Pricebook w/All Prices (No Costs)",
                                            "Pricebook w/Prices and UPC Numbers",
                                            "Product List: Alphabetic",
                                            "Product List: w/Vendor Item Number",
                                            "Product List: Items w/Upcharge",
                                            "Product List: Items w/No Upcharge",
                                            "Product List: Section / Location",
                                            "Product List: No Section",
                                            "Product List: Items w/Subclass",
                                            "Product List: 2 Column / No Prices",
                                            "Product List: 2 Column / Price 1",
                                            "Cigarette Promotions by Promo Code",
                                            "Cigarette Promotions by Description",
                                            "Product Catalog",
                                            "Alternate Vendor Item List",
                                            "Product List: Classifications",
                                            "Product List: Group by Vendor",
                                            "Product List: Group by Manufacturer",
                                            "Product List: Deposit Items",
                                            "Product List: All UPCs",
                                            "Product List: NACS Codes",
                                            "Product List: Points"});
    return texts;
}

// Runs parallel to kReceivingLayouts in the sales family. Positions 4 and 11 also choose a date
// field there, and updatedPoLayout depends on positions 9 to 18, so a new entry in the middle
// shifts more than the file names.
const QStringList& receivingLayoutTexts()
{
    static const QStringList texts = latin({"Detail (by Item)",
                                            "Summary (by Item)",
                                            "Detail (Category $ Totals)",
                                            "Summary (Category $ Totals)",
                                            "Detail Log w/Extended",
                                            "Vendor Totals: Detail",
                                            "Vendor Totals: Summary",
                                            "Section Totals: Detail",
                                            "Section Totals: Summary",
                                            "Updated PO: Detail",
                                            "Updated PO: Summary",
                                            "Updated PO: Detail (Cig Packs)",
                                            "Updated PO: Summary (Cig Packs)",
                                            "Updated PO: Delivery Charges",
                                            "Updated PO: Total Ounces",
                                            "Updated PO: Vendor Detail",
                                            "Updated PO: Vendor Summary",
                                            "Updated PO: Vendor Invoice Totals (Detail)",
                                            "Updated PO: Vendor Invoice Totals (Summary)",
                                            "Salesman Inventory Transfers"});
    return texts;
}

// The positions are the case labels of the promotion switch in buyersReportStep: 0 and 1 select by
// start date, 2 by customer, and 3 adds no condition.
const QStringList& promotionReportTexts()
{
    static const QStringList texts =
        latin({"Item Promotions", "Item Promotions (Group by Start Date)",
               "Customer Item Promos (by Customer)", "Customer Item Promos (by Item)"});
    return texts;
}

// Returned by value because the wording depends on the argument. Only the texts at positions 1 and
// 2 change; the positions stay the same, so buyersReportStep can test the index whichever wording
// is shown.
QStringList buyersReportTexts(bool twoLocationInventory)
{
    return latin({"Monthly Inventory Status", twoLocationInventory ? "Restock Items" : "Reorder Items",
                  twoLocationInventory ? "Restock Items (Vendor)" : "Reorder Items (Vendor)",
                  "Dead Items: No Sales Last 12 Weeks", "Dead Items: No Sales YTD", "Inventory Status",
                  "Other Tax Levels (OTP)", "Inactive Item List", "Last Price Change",
                  "New Items / Discontinued Items", "Substitute Items", "Items With Quantity Break Points",
                  "Items - Markup Values"});
}

InventoryReportLists loadInventoryReportLists(db::Database& db, const QString& dataFolder)
{
    InventoryReportLists l;
    // Type "0" is offered without looking for its file, so this list is never empty.
    l.priceBookTypes << QStringLiteral("0");
    // Only numbers whose file exists are listed, so position and number can differ: with
    // s_price1.rpt and s_price3.rpt present the list is "0", "1", "3" and position 2 means type 3.
    // That is why priceBookStep goes by the text of the choice and not by its index.
    for (int n = 1; n <= 3; ++n)
        if (files::fileExists(dataFolder, QStringLiteral("s_price%1.rpt").arg(n)))
            l.priceBookTypes << QString::number(n);
    l.customReports = customReportList(db, dataFolder, {5, QStringLiteral("InvRept.txt"), 25});
    if (l.customReports && l.customReports->empty()) l.customReports.reset(); // an empty file counts as none
    l.orderForms = customReportList(db, dataFolder, {6, QStringLiteral("OrderForms.txt"), 24});
    // Here a missing list and an empty one come to the same thing, an empty vector. The order
    // forms above keep the difference, as their optional is stored as it is.
    l.specialVersions =
        customReportList(db, dataFolder, {9, QString(), 24}).value_or(std::vector<CustomReportEntry>{});
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT BG_Description, BG_ReportName FROM Buyers_Guide_Definitions "
                                "ORDER BY BG_Description"))) {
        // At most 25 guides are taken. As the rows arrive sorted by description, the ones cut off
        // are those at the end of that order.
        if (l.buyersGuides.size() == 25) break;
        l.buyersGuides.push_back({r.value(QStringLiteral("BG_Description")).toString(),
                                  r.value(QStringLiteral("BG_ReportName")).toString(), QString()});
    }
    // The placeholder keeps the list from being empty and gives the screen a file name to hand on
    // as buyersGuideFile.
    if (l.buyersGuides.empty())
        l.buyersGuides.push_back(
            {QStringLiteral("No Report Definitions"), QStringLiteral("NoReportDef.rpt"), {}});
    return l;
}

InventoryStep priceBookStep(const InventoryScreenValues& screen, const Settings& settings)
{
    InventoryStep step;
    switch (screen.option) {
    case InventoryOption::SalesmanPricebook:
        // Type "0" has no number in its file name: "0" gives s_price.Rpt, while "2" gives
        // s_price2.rpt, the name that loadInventoryReportLists looked for.
        step.reportFile =
            screen.priceBookType.text == QLatin1String("0")
                ? QStringLiteral("s_price.Rpt")
                : QStringLiteral("s_price") + screen.priceBookType.text + QStringLiteral(".rpt");
        break;
    case InventoryOption::OtherPricebooks: {
        const int entry = screen.productList.index;
        // Without a valid entry the step keeps an empty report file, and printInventoryReport then
        // falls back to the file of the description box. No warning is shown, unlike the rank and
        // custom reports.
        if (entry < 0 || entry >= int(std::size(kProductListFiles))) break;
        // The MUN pricing option has its own files for the first two price books only; the other
        // entries print the same file under any pricing option.
        const bool mun = settings.settingsPricingOption == QLatin1String("MUN");
        if (mun && entry == 0)
            step.reportFile = QStringLiteral("All_Price_MUN.Rpt");
        else if (mun && entry == 1)
            step.reportFile = QStringLiteral("All_PriceNC_MUN.Rpt");
        else
            step.reportFile = QString::fromLatin1(kProductListFiles[entry]);
        break;
    }
    case InventoryOption::OrderForm:
        // The worksheet named in the settings wins over whatever version is chosen on the screen.
        // Only when that setting is empty does the version list count, where entry 0, or no entry,
        // means the standard I_WSheet.Rpt.
        if (!settings.worksheetReport.isEmpty())
            step.reportFile = QStringLiteral("I_WSheet_") + settings.worksheetReport + QStringLiteral(".Rpt");
        else if (screen.orderForm.index > 0)
            step.reportFile = screen.orderFormFile;
        else
            step.reportFile = QStringLiteral("I_WSheet.Rpt");
        break;
    case InventoryOption::OrderFormUpc:
        step.reportFile = QStringLiteral("OForm_UPC.Rpt");
        break;
    case InventoryOption::OrderForm4Week:
        // The index serves as the version number: 0 or -1 gives OForm_4WK.Rpt, 2 gives
        // OForm_4WK2.Rpt. This holds only as long as the list runs from "0" upwards without gaps.
        step.reportFile = screen.fourWeekVersion.index <= 0
                              ? QStringLiteral("OForm_4WK.Rpt")
                              : QStringLiteral("OForm_4WK%1.Rpt").arg(screen.fourWeekVersion.index);
        // "List 3" stands at index 2 and gives listText='[3]'.
        step.formulas[0] = QStringLiteral("listText='[%1]'").arg(screen.listNumber.index + 1);
        break;
    default:
        break;
    }
    return step;
}

InventoryStep buyersReportStep(const InventoryScreenValues& screen, const InventoryPrintJob& job,
                               const Settings& settings)
{
    InventoryStep step;
    const InventorySelectionTexts& t = job.texts;
    switch (screen.option) {
    case InventoryOption::BuyersGuide:
        step.reportFile = screen.buyersGuideFile;
        break;
    case InventoryOption::OtherBuyersReports: {
        const int entry = screen.buyersReport.index;
        if (entry < 0 || entry >= int(std::size(kBuyersReportFiles))) break;
        step.reportFile = QString::fromLatin1(kBuyersReportFiles[entry]);
        // Entries 1 and 2 are the reorder reports, the second one by vendor. With two-location
        // inventory they become the restock files and slot 1 stays empty; otherwise slot 1 tells
        // the report whether to show all items, as the number 1 or 0.
        if (entry == 1 || entry == 2) {
            if (settings.twoLocationInventory)
                step.reportFile = entry == 1 ? QStringLiteral("reorder_2loc.Rpt")
                                             : QStringLiteral("reorder_vendor_2loc.Rpt");
            else
                step.formulas[1] =
                    QStringLiteral("showAll=") + (screen.showAllItems ? QLatin1Char('1') : QLatin1Char('0'));
        }
        step.formulas[0] = QStringLiteral("selectionText='") + t.categoryText + QLatin1Char(' ') +
                           t.classText + QLatin1Char(' ') + t.vendorText + QLatin1Char('\'');
        // The field stands alone as a condition, so it has to be a boolean in the report; no
        // comparison is added.
        if (entry == 7) step.appendSelection = QStringLiteral(" And {Inventory.I_Inactive}");
        if (entry == 8) step.appendSelection = inventoryDateRange("{Inventory.Date_LastChange}", t);
        // Prints items created within the dates, plus every item in section DISC whatever its
        // creation date. The outer parentheses are essential: And binds tighter than Or, so
        // without them a DISC item would get past the vendor, category and other conditions in
        // front.
        if (entry == 9)
            step.appendSelection =
                QStringLiteral(" And (({Inventory.Date_Created}>= Date(") + t.fromFormulaDate +
                QStringLiteral(") And {Inventory.Date_Created}<= Date(") + t.toFormulaDate +
                QStringLiteral(")) OR Uppercase({Inventory.Section}) = 'DISC')");
        break;
    }
    case InventoryOption::PromotionalItems:
        switch (screen.promotion.index) {
        case 0:
        case 1:
            step.formulas[0] = QStringLiteral("selectionText='Start Date Range: ") + t.fromDisplayDate +
                               QStringLiteral(" thru ") + t.toDisplayDate + QLatin1Char('\'');
            // Only the start date is tested. For March 2024 a promotion that began on February 20
            // is left out, even if it is still running in March.
            step.appendSelection = inventoryDateRange("{Inventory_Specials.Start_Date}", t);
            step.reportFile = screen.promotion.index == 0 ? QStringLiteral("i_promo.Rpt")
                                                          : QStringLiteral("i_promoByDate.Rpt");
            break;
        case 2:
            step.reportFile = QStringLiteral("i_promoX_CC.Rpt");
            // The customer report is limited by the customer range, not by dates, so the chosen
            // dates have no effect on this addition.
            step.appendSelection = QStringLiteral(" And {Cust_SpecialsX.C_Number}>=") + t.fromCustomer +
                                   QStringLiteral(" And {Cust_SpecialsX.C_Number}<=") + t.toCustomer;
            break;
        case 3:
            // Grouped by item, this report adds neither a customer nor a date condition and prints
            // with the job's selection alone.
            step.reportFile = QStringLiteral("i_promoX_CI.Rpt");
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return step;
}

InventoryStep inventoryFamilyStep(const InventoryScreenValues& screen, const ReportSelection& selection,
                                  const InventoryPrintJob& job, const Settings& settings)
{
    switch (screen.option) {
    case InventoryOption::HousePricebook:
        // The house price book needs nothing of its own. The empty step leaves the job's selection
        // as it is and has the file taken from the description box.
        return {};
    case InventoryOption::SalesmanPricebook:
    case InventoryOption::OrderForm:
    case InventoryOption::OrderFormUpc:
    case InventoryOption::OrderForm4Week:
    case InventoryOption::OtherPricebooks:
        return priceBookStep(screen, settings);
    case InventoryOption::OtherBuyersReports:
    case InventoryOption::BuyersGuide:
    case InventoryOption::PromotionalItems:
        return buyersReportStep(screen, job, settings);
    case InventoryOption::LostSales:
    case InventoryOption::CreditsIssued:
    case InventoryOption::SalesRank:
        return salesReportStep(screen, selection, job);
    case InventoryOption::OtherReports:
        return userDefinedReportStep(screen, selection, job);
    case InventoryOption::ReceivingHistory:
        return receivingHistoryStep(screen, selection, job);
    }
    // Reached only by a value outside the enum. The switch has no default branch, so a compiler
    // can warn when a new option is not handled.
    return {};
}

// Rebuilds the pending purchase and order quantities of all items in Inventory, inside one
// transaction. Rows of Inventory_Pending whose item number is not in Inventory are left untouched.
// Errors are not caught here; printInventoryReport reports them and gives up the print.
void buildInventoryPending(db::Database& db)
{
    // Begun for writing at once on SQLite, and the table taken for writing at once on a server, so a
    // second workstation's build waits here for this one to end (readers go on). Without the server's
    // lock a build would not see the rows the other is adding and would fail on the unique index.
    db::Transaction t(db);
    if (db.onServer())
        db.execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE")
                       .arg(db::Database::quoteName(QStringLiteral("Inventory_Pending"))));
    // The old rows must go first, because the insert skips any item that still has a row. Without
    // this step existing items would keep the quantities of the previous build.
    db.execute(QStringLiteral(
        "DELETE FROM Inventory_Pending WHERE Item_Number IN (SELECT Item_Number FROM Inventory)"));
    // Each side is summed per item before the join; joining the lines directly would multiply
    // them, two purchase lines and three order lines making six rows. MAX then just picks the
    // single sum, and COALESCE gives 0 where an item has no lines. Delivery code U goes into the
    // units columns and everything else, a null code included, into the others: lines of 10 with U
    // and 4 without give 10 and 4. Purchase orders of type 1 and direct shipments are left out.
    // Negative order lines count only when returned to stock, so 10 and -3 leave 7.
    db.execute(
        QStringLiteral(
            "INSERT INTO Inventory_Pending (Item_Number, Pending_PO, Pending_PO_Units, Pending_Orders, "
            "Pending_Orders_Units) "
            "SELECT i.Item_Number, COALESCE(MAX(p.other), 0), COALESCE(MAX(p.units), 0), "
            "COALESCE(MAX(o.other), 0), COALESCE(MAX(o.units), 0) "
            "FROM Inventory i "
            "LEFT JOIN (SELECT d.item_number AS item, "
            "SUM(CASE WHEN d.delivery_code = :units THEN 0 ELSE d.quantity_ordered END) AS other, "
            "SUM(CASE WHEN d.delivery_code = :units THEN d.quantity_ordered ELSE 0 END) AS units "
            "FROM PO_Detail d INNER JOIN PO_Header h ON d.PO_Number = h.PO_Number "
            "WHERE d.quantity_ordered > 0 AND COALESCE(h.PO_Type, 0) <> 1 GROUP BY d.item_number) p "
            "ON p.item = i.Item_Number "
            "LEFT JOIN (SELECT d.item_number AS item, "
            "SUM(CASE WHEN d.delivery_code = :units THEN 0 ELSE d.quantity_ordered END) AS other, "
            "SUM(CASE WHEN d.delivery_code = :units THEN d.quantity_ordered ELSE 0 END) AS units "
            "FROM Order_Detail d WHERE COALESCE(d.DirectShip, 0) = 0 AND "
            "((d.quantity_ordered < 0 AND COALESCE(d.credit_returntostock, 0) <> 0) OR d.quantity_ordered > "
            "0) "
            "GROUP BY d.item_number) o ON o.item = i.Item_Number "
            "WHERE i.Item_Number IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM Inventory_Pending k WHERE k.Item_Number = i.Item_Number) GROUP BY i.Item_Number"),
        {{QStringLiteral(":units"), QStringLiteral("U")}});
    // The commit comes after both statements, so other workstations see either the old quantities
    // or the complete new ones, never the table with its rows deleted.
    t.commit();
}

// Returns true only when the control has run without an Error. A faulty selection, a step that
// stops, a failed rebuild and a failed run each show a message and return false.
bool printInventoryReport(Session& session, report::ReportControl& control,
                          const InventoryScreenValues& screen, const ReportSelection& selection,
                          const InventoryPrintHooks& hooks)
{
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    // Slots are cleared first because the loop further down sets only those the step fills.
    // Otherwise a formula left by an earlier print with the same control, such as "summary", would
    // reach a report that does not use it.
    for (int i = 0; i < 6; ++i)
        control.setFormula(i, QString());
    // Typed ranges and dates go into the formula only when they are numbers and dates.
    if (const auto fault = faultMessage(selection)) {
        ui.message(*fault, QStringLiteral("Data Selection"), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    const InventoryPrintJob job = inventoryPrintJob(screen, selection);
    const InventoryStep step = inventoryFamilyStep(screen, selection, job, s);
    if (step.stop) {
        ui.message(*step.stop, programTitle(), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // The rebuild runs only for the buyer's guide and only when the settings ask for it. It comes
    // after the stop test, so a print that is refused does not change the table.
    if (screen.option == InventoryOption::BuyersGuide && s.inventoryPendingReports) {
        if (hooks.buildingFrame) hooks.buildingFrame(true);
        try {
            buildInventoryPending(session.mainDb());
        } catch (const Error& e) {
            // The frame is taken down before the message appears, and again on the normal path
            // below, so it is never left showing. The hook is optional, hence the test before each
            // call.
            if (hooks.buildingFrame) hooks.buildingFrame(false);
            // The title is put together from the step because the control has not been given its
            // report file yet.
            ui.message(e.description() + QStringLiteral(" Error: ") + QString::number(e.number()),
                       QStringLiteral("Report: ") + files::withSlash(s.dataFolder) + step.reportFile);
            return false;
        }
        if (hooks.buildingFrame) hooks.buildingFrame(false);
    }
    for (int i = 0; i < int(step.formulas.size()); ++i)
        if (!step.formulas[i].isEmpty()) control.setFormula(i, step.formulas[i]);
    for (int i = 0; i < step.sortFields.size(); ++i)
        control.setSortField(i, step.sortFields.at(i));
    // Set even when the step adds nothing, so the control always gets this print's selection in
    // place of an earlier one.
    control.setSelectionFormula(stepSelection(job, step));
    const QString file = step.reportFile.isEmpty() ? screen.descriptionFile : step.reportFile;
    // The choice returns both the file to print and the printer, and the file may differ from the
    // one passed in. From here on printing.file counts, not file.
    const common::ReportPrinting printing =
        common::dotMatrixChoice(session, files::withSlash(s.dataFolder) + file);
    common::setPrinterAt(control, session, printing.printerIndex);
    control.setReportFileName(printing.file);
    try {
        // The name is read back from the control, so the user sees the file that is about to run,
        // after the dot-matrix choice. The message comes before the run because it announces it.
        if (s.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"));
        control.run();
        return true;
    } catch (const Error& e) {
        ui.message(e.description() + QStringLiteral(" Error: ") + QString::number(e.number()),
                   QStringLiteral("Report: ") + control.reportFileName());
        return false;
    }
}

} // namespace kx::reports
