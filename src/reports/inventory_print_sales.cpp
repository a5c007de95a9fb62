/*
 * Turns the screen's values and the prepared print job into an InventoryStep for the sales,
 * receiving-history and user-defined reports; nothing here runs a report or reads the database.
 * The three public step functions hand over to the inventory_sales helpers, which choose a report
 * file, fill formula slots 0 and 1 and write selection text. Every appended condition starts with
 * " And ", because it is put directly behind a selection that already exists. Receiving history is
 * driven by a table indexed by the position in the layout list, so table and list must keep the
 * same order. The last function adds the default report files to the catalogue.
 */
#include "reports/inventory_print_sales.h"

#include "common/report_formulas.h"
#include "data/report_library.h"

#include <iterator>

namespace kx::reports
{

// The helpers have a namespace of their own: the sources of an area are compiled in batches, where
// unnamed namespaces of neighbouring files meet.
namespace inventory_sales
{
namespace
{
// Both constants are positions in kReceivingLayouts below. Inserting or moving a layout in front
// of them means changing them too, or receivingDateRange tests the wrong date field.
constexpr int kDetailLogLayout = 4;       // "Detail Log w/Extended": the unposted movement log
constexpr int kCigPacksDetailLayout = 11; // "Updated PO: Detail (Cig Packs)": by posting date

QString quotedValue(const char* name, const QString& value)
{
    return common::quotedFormula(QString::fromLatin1(name), value);
}

// The report receives the words True or False as quoted text, not as a boolean, so its formulas
// have to compare strings.
QString summaryFormula(bool summary)
{
    return quotedValue("summary", summary ? QStringLiteral("True") : QStringLiteral("False"));
}

QString dateRangeText(const InventorySelectionTexts& t)
{
    return QStringLiteral("Date Range: ") + t.fromDisplayDate + QStringLiteral(" thru ") + t.toDisplayDate;
}

// The posted invoice lines of the date range and customer range, followed by the line test.
QString postedLineCondition(const InventorySelectionTexts& t, const char* lineTest)
{
    // For customers 100 to 199 the customer part reads " And {Item_Tracking.C_Number}>=100 And
    // {Item_Tracking.C_Number}<=199". The numbers go in as bare digits, which relies on the
    // selection having been checked before the step is built. The caller's lineTest must bring its
    // own leading " And ".
    return inventoryDateRange("{Item_Tracking.Invoice_Date}", t) +
           QStringLiteral(" And {Item_Tracking.C_Number}>=") + t.fromCustomer +
           QStringLiteral(" And {Item_Tracking.C_Number}<=") + t.toCustomer + QLatin1String(lineTest);
}

InventoryStep stopWith(const char* warning)
{
    InventoryStep step;
    step.stop = QString::fromLatin1(warning);
    return step;
}

InventoryStep rankStep(const InventoryScreenValues& screen)
{
    static const char* const files[] = {"ir_smtd.Rpt",  "ir_sytd.Rpt",   "ir_sytd%.Rpt", "ir_prmtd.Rpt",
                                        "ir_prytd.Rpt", "ir_prytd%.Rpt", "ir_uytd.Rpt"};
    const int entry = screen.rank.index;
    // Both tests are needed: a default ListChoice has index 0 with an empty text, so the index
    // alone would print the first ranking although nothing was chosen. The upper bound keeps the
    // index inside files, whose order is that of rankReportTexts.
    if (screen.rank.text.isEmpty() || entry < 0 || entry >= int(std::size(files)))
        return stopWith("Please select a type of ranking report using the dropdown list");
    InventoryStep step;
    step.reportFile = QString::fromLatin1(files[entry]);
    return step;
}

InventoryStep lostSalesStep(const InventoryScreenValues& screen, const InventorySelectionTexts& t)
{
    InventoryStep step;
    step.reportFile =
        screen.lostSalesByDate ? QStringLiteral("LostSales_Date.Rpt") : QStringLiteral("LostSales.Rpt");
    // With the newer screen this gives, for example, "Date Range: 03/01/2024 thru 03/31/2024
    // Cat=All Class=SEL Vendor=12". With the old screen the three last texts are empty and only
    // their separating blanks remain.
    const QString shown = dateRangeText(t) + QLatin1Char(' ') + t.categoryText + QLatin1Char(' ') +
                          t.classText + QLatin1Char(' ') + t.vendorText;
    step.formulas[0] = quotedValue("selectionText", shown);
    // The "Show Detail" box sits beside the credits option; the lost-sales report reads it too.
    step.formulas[1] = summaryFormula(!screen.creditsShowDetail);
    // A line counts as a lost sale when less was shipped than ordered: 10 ordered and 6 shipped is
    // listed, 10 ordered and 10 shipped is not.
    step.appendSelection =
        postedLineCondition(t, " And {Item_Tracking.Quantity_shipped} < {Item_Tracking.Quantity_Ordered}");
    return step;
}

InventoryStep creditsStep(const InventorySelectionTexts& t)
{
    InventoryStep step;
    step.reportFile = QStringLiteral("Credits.Rpt");
    step.formulas[0] = quotedValue("selectionText", dateRangeText(t));
    // A credit is a posted line with a negative shipped quantity, so a line shipped with 0 is left
    // out.
    step.appendSelection = postedLineCondition(t, " And {Item_Tracking.Quantity_shipped} < 0");
    return step;
}

// What a receiving-history layout selects on the movement code: the chosen movement type, always
// the posted purchase orders, always the transfers, or nothing (the formula is replaced).
enum class CodeRule { Movement, PostedOrders, Transfers, Replaced };

// The "summary" value a layout passes: none, 'False' (detail lines) or 'True' (totals only).
enum class Totals { None, Detail, Summary };

struct ReceivingLayout {
    const char* file;
    Totals totals;
    CodeRule rule;
};

// The position in this table is the position in receivingLayoutTexts. A detail and a summary
// layout often share one file and differ only in the "summary" formula, as entries 0 and 1 do with
// Receiving_History.rpt.
constexpr ReceivingLayout kReceivingLayouts[] = {
    {"Receiving_History.rpt", Totals::Detail, CodeRule::Movement},
    {"Receiving_History.rpt", Totals::Summary, CodeRule::Movement},
    {"Receiving_HistoryExt.rpt", Totals::Detail, CodeRule::Movement},
    {"Receiving_HistoryExt.rpt", Totals::Summary, CodeRule::Movement},
    {"Receive2U.rpt", Totals::None, CodeRule::Movement},
    {"Receiving_History_vendor.rpt", Totals::Detail, CodeRule::Movement},
    {"Receiving_History_vendor.rpt", Totals::Summary, CodeRule::Movement},
    {"Receiving_History_section.rpt", Totals::Detail, CodeRule::Movement},
    {"Receiving_History_section.rpt", Totals::Summary, CodeRule::Movement},
    {"Receiving_History_PO.rpt", Totals::Detail, CodeRule::PostedOrders},
    {"Receiving_History_PO.rpt", Totals::Summary, CodeRule::PostedOrders},
    {"Receiving_History_PO_CIG.rpt", Totals::Detail, CodeRule::PostedOrders},
    {"Receiving_History_PO_CIG.rpt", Totals::Summary, CodeRule::PostedOrders},
    {"Receiving_History_Delivery.rpt", Totals::None, CodeRule::Replaced},
    {"Receiving_History_PO_OZ.rpt", Totals::Detail, CodeRule::PostedOrders},
    {"Receiving_History_PO_Vendor.rpt", Totals::Detail, CodeRule::PostedOrders},
    {"Receiving_History_PO_Vendor.rpt", Totals::Summary, CodeRule::PostedOrders},
    {"Receiving_History_PO_VendorITot1.rpt", Totals::Detail, CodeRule::PostedOrders},
    {"Receiving_History_PO_VendorITot1.rpt", Totals::Summary, CodeRule::PostedOrders},
    {"Receiving_History_Salesman.rpt", Totals::Detail, CodeRule::Transfers},
};

QString codeCondition(CodeRule rule, const InventoryPrintJob& job)
{
    switch (rule) {
    case CodeRule::Movement:
        // Without a chosen movement type nothing may be added, since a lone " And " would break
        // the formula when the date range follows it.
        return job.movementCodeCondition.isEmpty() ? QString()
                                                   : QStringLiteral(" And ") + job.movementCodeCondition;
    case CodeRule::PostedOrders:
        return QStringLiteral(" And {Receiving_Updated.Receiving_Code}= 'P'");
    case CodeRule::Transfers:
        return QStringLiteral(" And {Receiving_Updated.Receiving_Code}= 'T'");
    case CodeRule::Replaced:
        return {};
    }
    return {};
}

// The date field follows the layout list, also under a special version: the posted orders of the cig
// pack detail by their posting date, the unposted log by its own date, the rest by the posted date.
QString receivingDateRange(int layout, const InventorySelectionTexts& t)
{
    if (layout == kCigPacksDetailLayout) return inventoryDateRange("{PO_Header_Updated.Posting_Date}", t);
    if (layout == kDetailLogLayout) return inventoryDateRange("{Receiving_Log.Date_Received}", t);
    return inventoryDateRange("{Receiving_Updated.Date_Received}", t);
}

bool titledUpdatedPo(const QString& title)
{
    // "Updated PO" is exactly ten characters long. The comparison is case-sensitive, so "Updated
    // PO: Detail" matches and "UPDATED PO" does not; a shorter title simply compares unequal.
    return title.left(10) == QLatin1String("Updated PO");
}

InventoryStep salesStep(const InventoryScreenValues& screen, const InventoryPrintJob& job)
{
    switch (screen.option) {
    case InventoryOption::LostSales:
        return lostSalesStep(screen, job.texts);
    case InventoryOption::CreditsIssued:
        return creditsStep(job.texts);
    default:
        // The family dispatch sends only three options here, so what remains is SalesRank.
        return rankStep(screen);
    }
}

InventoryStep receivingStep(const InventoryScreenValues& screen, const InventoryPrintJob& job)
{
    const InventorySelectionTexts& t = job.texts;
    InventoryStep step;
    step.formulas[0] =
        quotedValue("selectionText", dateRangeText(t) + QStringLiteral("  ") + job.vendorGroupText);

    const int layout = screen.receivingLayout.index;
    // Entry 0 of the special versions is "Not Selected", so only a higher index overrides the
    // layout list. A special version passes no "summary" formula, and its title alone decides
    // between the posted purchase orders and the chosen movement type.
    if (screen.specialVersion.index > 0) {
        step.reportFile = screen.specialVersionFile;
        step.appendSelection = codeCondition(
            titledUpdatedPo(screen.specialVersion.text) ? CodeRule::PostedOrders : CodeRule::Movement, job);
    } else {
        // The layout list always stands on an entry; a position outside it reads as the first layout.
        const bool known = layout >= 0 && layout < int(std::size(kReceivingLayouts));
        // An index of -1 takes entry 0. receivingDateRange gets the unadjusted index, but it falls
        // through to the posted date there, which is also the field of layout 0, so file and date
        // range still agree.
        const ReceivingLayout& l = kReceivingLayouts[known ? layout : 0];
        step.reportFile = QString::fromLatin1(l.file);
        if (l.totals != Totals::None) step.formulas[1] = summaryFormula(l.totals == Totals::Summary);
        // The replacement drops the whole base formula, including its category and class
        // conditions, and keeps only the vendor range, here on the purchase order header. It
        // starts without " And " because it opens the formula; the date range is still appended
        // below.
        if (l.rule == CodeRule::Replaced)
            step.replaceSelection = QStringLiteral("{po_header_updated.primary_vendor}>=") + t.fromVendor +
                                    QStringLiteral(" and {po_header_updated.primary_vendor}<=") + t.toVendor;
        step.appendSelection = codeCondition(l.rule, job);
    }
    step.appendSelection += receivingDateRange(layout, t);
    return step;
}

InventoryStep userDefinedStep(const InventoryScreenValues& screen, const InventoryPrintJob& job)
{
    const QString& title = screen.customReport.text;
    if (title.isEmpty()) return stopWith("Please select a type of custom report using the dropdown list");
    InventoryStep step;
    step.reportFile = screen.customReportFile;
    // Titles are matched without regard to case. One that matches none of the branches prints its
    // file with the job's selection unchanged and no formulas.
    const QString capitals = title.toUpper();
    // List positions count from 0 and the report's from 1, so "List 3" at index 2 is passed as 3.
    const QString listPosition = QString::number(screen.listNumber.index + 1);
    if (capitals == QLatin1String("LAST PRICE CHANGE")) {
        step.formulas[0] = quotedValue("pSelect", listPosition);
        step.appendSelection = inventoryDateRange("{Inventory.Date_LastChange}", job.texts);
    } else if (capitals == QLatin1String("NEW ITEM LIST")) {
        step.formulas[0] = quotedValue("pSelect", listPosition);
        step.appendSelection = inventoryDateRange("{Inventory.Date_Created}", job.texts);
    } else if (capitals.left(9) == QLatin1String("OTHER TAX")) {
        // The level is the title's last character; a title that ends in no digit ("Other Taxes")
        // passes no level rather than a formula the report cannot read.
        const QChar level = title.back();
        // "Other Tax 3" yields otherTaxLevel=3, unquoted and so a number in the formula. isDigit
        // also accepts digits of other scripts; the limit of 128 admits just 0 to 9. Taking the
        // last character needs no length check, as an empty title has already returned.
        if (level.isDigit() && level.unicode() < 128)
            step.formulas[0] = QStringLiteral("otherTaxLevel=") + level;
    }
    return step;
}

} // namespace
} // namespace inventory_sales

// The families share one signature. These three leave the selection unnamed because the job
// already carries its values as texts.
InventoryStep salesReportStep(const InventoryScreenValues& screen, const ReportSelection&,
                              const InventoryPrintJob& job)
{
    return inventory_sales::salesStep(screen, job);
}

InventoryStep receivingHistoryStep(const InventoryScreenValues& screen, const ReportSelection&,
                                   const InventoryPrintJob& job)
{
    return inventory_sales::receivingStep(screen, job);
}

InventoryStep userDefinedReportStep(const InventoryScreenValues& screen, const ReportSelection&,
                                    const InventoryPrintJob& job)
{
    return inventory_sales::userDefinedStep(screen, job);
}

void registerInventorySalesReports(data::Catalogue& c)
{
    // Each file appears once, although the twenty receiving layouts refer to just twelve of them.
    // A layout that brings a new file needs an entry here as well as in kReceivingLayouts.
    static const char* const files[] = {
        "ir_smtd.rpt",
        "ir_sytd.rpt",
        "ir_sytd%.rpt",
        "ir_prmtd.rpt",
        "ir_prytd.rpt",
        "ir_prytd%.rpt",
        "ir_uytd.rpt",
        "LostSales.rpt",
        "LostSales_Date.rpt",
        "Credits.rpt",
        "Receiving_History.rpt",
        "Receiving_HistoryExt.rpt",
        "Receive2U.rpt",
        "Receiving_History_vendor.rpt",
        "Receiving_History_section.rpt",
        "Receiving_History_PO.rpt",
        "Receiving_History_PO_CIG.rpt",
        "Receiving_History_Delivery.rpt",
        "Receiving_History_PO_OZ.rpt",
        "Receiving_History_PO_Vendor.rpt",
        "Receiving_History_PO_VendorITot1.rpt",
        "Receiving_History_Salesman.rpt",
    };
    for (const char* file : files)
        c.reports.push_back(data::reportResource(QStringLiteral("reports"), QString::fromLatin1(file)));
}

} // namespace kx::reports
