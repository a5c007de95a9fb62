/*
 * Turns a report window's choices and a record selection into a report file name, a selection
 * formula and seventeen formula slots, and sends them to print. composeOtherReport starts from the
 * base that postedInvoiceSelection builds, and each report then adds to that base or replaces it.
 * printOtherReport loads the result into the control through applyOtherReport and afterwards sets
 * the printer and file that dotMatrixChoice returned. Composing does not look at the selection's
 * faults, so otherReportWarning has to be asked first. The list loaders at the top supply the
 * titles, files and category names that come back later inside the choice.
 */
#include "reports/other_reports.h"

#include "common/report_formulas.h"
#include "common/session_report.h"
#include "common/text.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "reports/custom_report_list.h"
#include "session/session.h"

namespace kx::reports
{

std::vector<ReportGroupRow> reportGroupRows(db::Database& db, int group, int limit)
{
    std::vector<ReportGroupRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Report_Title, Report_Name FROM report WHERE Group_ID = :group "
                                "ORDER BY Report_Title"),
                 {{QStringLiteral(":group"), group}})) {
        // The test stands before the append, so a limit of 0 gives an empty list. A negative limit
        // never equals the size and so cuts nothing off.
        if (static_cast<int>(out.size()) == limit) break;
        out.push_back({rowValue::asText(r, "Report_Title"), rowValue::asText(r, "Report_Name")});
    }
    return out;
}

// Apostrophes are taken out here because categorySlots and categoryChoice put the names between
// single quotes in a formula, where an apostrophe would end the text early. A number that does not
// convert reads as 0.
std::vector<SalesCategoryName> salesCategoryNames(db::Database& db)
{
    std::vector<SalesCategoryName> out;
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        out.push_back({r.value(QStringLiteral("Sales_Category")).toInt(),
                       common::stripApostrophes(rowValue::asText(r, "Category_Desc"))});
    return out;
}

OtherReportLists loadOtherReportLists(db::Database& db, const QString& dataFolder)
{
    OtherReportLists l;
    // The custom list has no report group: the file is its only source.
    const CustomReportSource source{std::nullopt, QStringLiteral("OtherRept.txt"), maxOtherReportListEntries};
    // When customReportList returns nothing, an empty vector takes its place and the custom list
    // simply stays empty; the other lists are still loaded.
    for (const CustomReportEntry& e :
         customReportList(db, dataFolder, source).value_or(std::vector<CustomReportEntry>{}))
        l.custom.push_back({e.title, e.file});
    l.cigTaxVersions = reportGroupRows(db, 7, maxOtherReportListEntries);
    // Position 0 of the special-version list is "Not Selected".
    l.specialVersions = reportGroupRows(db, 10, maxOtherReportListEntries - 1);
    // The array has room for numbers 0 to 12. A category outside that range is left out here,
    // though salesCategoryNames still returns it, and a number without a row keeps an empty name.
    for (const SalesCategoryName& c : salesCategoryNames(db))
        if (c.number >= 0 && c.number < int(l.categoryNames.size()))
            l.categoryNames[size_t(c.number)] = c.name.toUpper();
    return l;
}

// The position in this list is what historyEntry holds, and invoiceHistory uses it as the index
// into its own table of files. Position 3, "History: Group by Invoice Date", leads to
// invoice_histD.rpt. An entry added or moved here needs the same change there, or the later titles
// print the wrong reports.
const QStringList& historyReportEntries()
{
    static const QStringList entries{QStringLiteral("History: Customer"),
                                     QStringLiteral("History: Customer Summary"),
                                     QStringLiteral("History: Customer Detail"),
                                     QStringLiteral("History: Group by Invoice Date"),
                                     QStringLiteral("History: Group by Invoice Date w/Breakout"),
                                     QStringLiteral("History: Cigt Discounts"),
                                     QStringLiteral("History: Salesman w/Profit"),
                                     QStringLiteral("History: Salesman w/Profit (NYS)"),
                                     QStringLiteral("History: Customer w/Profit"),
                                     QStringLiteral("History: Sales Category Summary"),
                                     QStringLiteral("History: Sales Category Detail"),
                                     QStringLiteral("History: Customer Ranking - Sales"),
                                     QStringLiteral("History: Customer Ranking - Profit"),
                                     QStringLiteral("History: Category Tax Summary"),
                                     QStringLiteral("History: Salesman w/Profit (no taxes)")};
    return entries;
}

// Positions match the files array in composeOtherReport: 1, "County Totals", prints
// SalesTax1county.rpt.
const QStringList& salesTaxTotalsEntries()
{
    static const QStringList entries{QStringLiteral("State Totals"), QStringLiteral("County Totals"),
                                     QStringLiteral("City Totals"), QStringLiteral("ALL Totals")};
    return entries;
}

// Positions match the bases array in invoiceHistory, which writes its own upper-case wording into
// the formula.
const QStringList& costBasisEntries()
{
    static const QStringList entries{QStringLiteral("Base Cost"), QStringLiteral("Net Cost"),
                                     QStringLiteral("AVG Cost")};
    return entries;
}

namespace
{

// The boxes of a selection screen these reports take nothing from: a fault there stops no print.
bool readBox(const BoxFault& f)
{
    // Faults are matched by the exact caption, case included. If a box were captioned differently,
    // its fault would count again and stop the print.
    for (const char* unused : {"From Sort #", "To Sort #", "From Class", "To Class"})
        if (f.caption == QLatin1String(unused)) return false;
    return true;
}

QString number(qint64 n)
{
    return QString::number(n);
}

// An invalid date comes out as an empty text, not as an error, so the date faults have to be dealt
// with before a print is composed.
QString slotDate(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// The legend goes inside the quotes and brings its own leading blanks. January 5 to February 10,
// 2024 with the legend for all routes gives DateRange='01/05/2024 thru 02/10/2024  All Routes'.
QString dateRange(const ReportSelection& s, const QString& legend)
{
    return QStringLiteral("DateRange='") + slotDate(s.fromDate) + QStringLiteral(" thru ") +
           slotDate(s.toDate) + legend + QLatin1Char('\'');
}

// The route the selection names, when its code is a number.
std::optional<qint64> routeNumber(const ReportSelection& s)
{
    // " 12 " gives 12, while "All" or an empty text does not convert and gives nullopt, which
    // postedInvoiceSelection takes as no route condition.
    bool ok = false;
    const qint64 n = s.route.trimmed().toLongLong(&ok);
    if (s.route.isEmpty() || !ok) return std::nullopt;
    return n;
}

// The formula name is a parameter because the callers spell it differently: "Summary" for slot 1,
// "summary" for slot 13.
QString summarySlot(const char* name, bool summary)
{
    return QString::fromLatin1(name) + (summary ? QStringLiteral("='Summary'") : QStringLiteral("='Detail'"));
}

// Slot 0 holds the date range, so a category goes into the slot one above its number. Category 3
// named Candy puts Cat03='Candy' into slot 4, and category 12 puts its name into slot 13 as Cat12.
void categorySlots(const OtherReportChoice& c, OtherReportRun& run)
{
    for (const SalesCategoryName& cat : c.categories) {
        const int slot = cat.number + 1;
        // Category 15 fills slot 16, the last one; higher numbers are passed over without a
        // message.
        if (slot < 0 || slot >= otherReportSlots) continue;
        run.formulas[size_t(slot)] = (cat.number < 10 ? QStringLiteral("Cat0") : QStringLiteral("Cat")) +
                                     QString::number(cat.number) + QStringLiteral("='") + cat.name +
                                     QLatin1Char('\'');
    }
}

// One category chosen (from and to alike) or all of them: slot 13 and the category in slot 0.
void categoryChoice(const OtherReportChoice& c, const ReportSelection& s, OtherReportRun& run)
{
    QString name = QStringLiteral("ALL");
    // Equal ends mean one category. Ends that differ, even 2 and 5, are treated as all of them,
    // with CategorySelect=0 and the name ALL.
    if (s.categories.from == s.categories.to) {
        run.formulas[13] = QStringLiteral("CategorySelect=") + number(s.categories.from);
        const qint64 n = s.categories.to;
        // A number outside the name array gives an empty name in the legend, while CategorySelect
        // still carries the number itself.
        name = n >= 0 && n < qint64(c.categoryNames.size()) ? c.categoryNames[size_t(n)] : QString();
    } else {
        run.formulas[13] = QStringLiteral("CategorySelect=0");
    }
    // This replaces the legend composeOtherReport wrote, so the route and tax code are no longer
    // named in slot 0, although the selection formula still filters by them.
    run.formulas[0] = dateRange(s, QStringLiteral("  Category: ") + name);
}

// Three sources for the file are tried in order: a special version, then a cost-select version,
// then the history list. The first one set decides, and the later choices are ignored. The
// selection formula is left as composeOtherReport made it.
void invoiceHistory(const OtherReportChoice& c, const ReportSelection& s, OtherReportRun& run)
{
    // A special version gets no slots beyond the date range already in slot 0.
    if (!c.specialVersionFile.isEmpty()) {
        run.file = c.specialVersionFile;
        return;
    }
    if (c.costSelect > 0) {
        // 1 picks the customer file; any other positive value picks the salesperson file.
        run.file = c.costSelect == 1 ? QStringLiteral("invoice_histDet_ProfitC_XCostSelect.rpt")
                                     : QStringLiteral("invoice_histDet_ProfitS_XCostSelect.rpt");
        run.formulas[1] = summarySlot("Summary", c.summaryVersion);
        categorySlots(c, run);
        static const char* const bases[] = {"BASE COST", "NET COST", "AVG COST"};
        // A position outside the list falls back to BASE COST, which also keeps the array index in
        // range.
        const int basis = c.costBasis >= 0 && c.costBasis < 3 ? c.costBasis : 0;
        // Slot 14 is also where categorySlots puts a category numbered 13. Because this line comes
        // later, costSelect is what the report receives.
        run.formulas[14] =
            QStringLiteral("costSelect='") + QString::fromLatin1(bases[basis]) + QLatin1Char('\'');
        return;
    }
    // Names which further slots a history file gets, so that the table below can pair each file
    // with one kind of filling.
    enum Further { None, SummarySlot, Categories, Choice, TaxSummary };
    struct Entry {
        const char* file;
        Further further;
    };
    static const Entry entries[] = {{"invoice_histC.rpt", None},
                                    {"invoice_histC_Sum.rpt", None},
                                    {"invoice_histDet.rpt", Categories},
                                    {"invoice_histD.rpt", SummarySlot},
                                    {"invoice_histD2.rpt", SummarySlot},
                                    {"invoice_histCig.rpt", None},
                                    {"invoice_histDet_ProfitS.rpt", Categories},
                                    {"invoice_histDet_Profits2.rpt", Categories},
                                    {"invoice_histDet_ProfitC.rpt", Categories},
                                    {"invoice_histCategorySales.rpt", Choice},
                                    {"invoice_histCategorySalesDetail.rpt", Choice},
                                    {"invoice_histRankSales.rpt", Choice},
                                    {"invoice_histRankProfit.rpt", Choice},
                                    {"invoice_histCatTax.rpt", TaxSummary},
                                    {"invoice_histDet_ProfitS_NT.rpt", Categories}};
    // A position outside the table, such as -1 or 15, prints the first entry, invoice_histC.rpt.
    const int n = c.historyEntry >= 0 && c.historyEntry < int(std::size(entries)) ? c.historyEntry : 0;
    const Entry& e = entries[n];
    run.file = QString::fromLatin1(e.file);
    // Position 6 is "History: Salesman w/Profit"; the number has to follow if the list is
    // reordered. Only the file changes, and the category slots are filled as for the standard one.
    if (n == 6 && !c.invoiceHistoryProfitReport.isEmpty()) run.file = c.invoiceHistoryProfitReport;
    switch (e.further) {
    case None:
        break;
    case SummarySlot:
        run.formulas[1] = summarySlot("Summary", c.summaryVersion);
        break;
    case Categories:
        categorySlots(c, run);
        break;
    case Choice:
        categoryChoice(c, s, run);
        break;
    case TaxSummary:
        run.formulas[13] = summarySlot("summary", c.summaryVersion);
        run.formulas[0] = dateRange(s, QStringLiteral("  Category: "));
        break;
    }
}

} // namespace

std::optional<QString> otherReportWarning(const OtherReportChoice& choice, const ReportSelection& selection)
{
    // A custom report is printed without a selection formula, so faults in the range and date
    // boxes do not hold it up.
    if (choice.report == OtherReport::Custom) {
        if (!choice.customChosen)
            return QStringLiteral("Please select a type of custom report using the dropdown list");
        return std::nullopt;
    }
    // A fresh selection carries just the faults that count, in their old order, so faultMessage
    // never sees those readBox turned down.
    ReportSelection read;
    for (const BoxFault& f : selection.faults)
        if (readBox(f)) read.faults.push_back(f);
    return faultMessage(read);
}

// The date, customer and salesman ranges include both ends and are always present, as are the
// tests on Invoice_ChangedTo and Invoice_Deleted. The other conditions are added only when chosen.
// With route 12 and tax code 3 the legend reads "  Route: 12  Tax Code: 3"; the trade class, the
// state and the two field filters narrow the rows without being named in it.
InvoiceSelection postedInvoiceSelection(const ReportSelection& s)
{
    InvoiceSelection out;
    QString& f = out.formula;
    f = QStringLiteral("{Invoices_Updated.Invoice_Date}>= ") + common::formulaDatePadded(s.fromDate) +
        QStringLiteral(" And {Invoices_Updated.Invoice_Date}<= ") + common::formulaDatePadded(s.toDate) +
        QStringLiteral(" And {Invoices_Updated.C_Number} >=") + number(s.customers.from) +
        QStringLiteral(" And {Invoices_Updated.C_Number} <=") + number(s.customers.to) +
        QStringLiteral(" And {Invoices_Updated.Invoice_ChangedTo} = 0"
                       " And {Invoices_Updated.Invoice_Deleted} = False"
                       " And {Invoices_Updated.S_Number}>=") +
        number(s.salesmen.from) + QStringLiteral(" and {Invoices_Updated.S_Number}<=") +
        number(s.salesmen.to);
    if (const auto route = routeNumber(s)) {
        f += QStringLiteral(" And {Invoices_Updated.Route_Number} = ") + number(*route);
        out.legend = QStringLiteral("  Route: ") + number(*route);
    } else {
        out.legend = QStringLiteral("  All Routes");
    }
    if (!s.tradeClass.isEmpty())
        f += QStringLiteral(" And {Customer.C_ClassOfTrade} = '") + common::stripApostrophes(s.tradeClass) +
             QLatin1Char('\'');
    // No state filter is the word "All", whereas no trade class is an empty text. An empty state
    // would therefore ask for customers whose state is blank.
    if (s.state != QLatin1String("All"))
        f += QStringLiteral(" And {Customer.C_State} = '") + common::stripApostrophes(s.state) +
             QLatin1Char('\'');
    QString taxCodes = QStringLiteral(" ");
    const ReportSelectionSettings& t = s.settings;
    // -1 switches each of these three filters off, and 0 is a value like any other. The tax code
    // assigns and the two fields append, so the tax code has to come first.
    if (t.reportTaxCodeFilter != -1) {
        taxCodes = QStringLiteral(" and {customer.c_SalesTaxCode}= ") + number(t.reportTaxCodeFilter);
        out.legend += QStringLiteral("  Tax Code: ") + number(t.reportTaxCodeFilter);
    }
    if (t.reportField01Filter != -1)
        taxCodes += QStringLiteral(" and {customer.c_Field01}= ") + number(t.reportField01Filter);
    if (t.reportField02Filter != -1)
        taxCodes += QStringLiteral(" and {customer.c_Field02}= ") + number(t.reportField02Filter);
    f += taxCodes;
    return out;
}

OtherReportRun composeOtherReport(const OtherReportChoice& c, const ReportSelection& s)
{
    OtherReportRun run;
    // Returning here leaves the selection and all slots empty, so the custom report runs on
    // whatever its own file defines.
    if (c.report == OtherReport::Custom) {
        run.file = c.customFile;
        return run;
    }
    const InvoiceSelection base = postedInvoiceSelection(s);
    run.selection = base.formula;
    run.formulas[0] = dateRange(s, base.legend);
    switch (c.report) {
    case OtherReport::Deposit:
        run.file = QStringLiteral("Deposits.rpt");
        run.selection += QStringLiteral(" And {Invoices_Updated.Invoice_Deposit} <> 0");
        break;
    case OtherReport::SalesTax: {
        static const char* const files[] = {"SalesTax1state.rpt", "SalesTax1county.rpt", "SalesTax1city.rpt",
                                            "SalesTax1All.rpt"};
        // A position outside the four files prints the state totals.
        run.file =
            QString::fromLatin1(files[c.salesTaxTotals >= 0 && c.salesTaxTotals < 4 ? c.salesTaxTotals : 0]);
        // Summary wins: suppressNoTax matters only when the summary is off.
        run.formulas[1] = c.summary         ? QStringLiteral("Summary='Summary'")
                          : c.suppressNoTax ? QStringLiteral("Summary='Detail With Suppress'")
                                            : QStringLiteral("Summary='Detail'");
        break;
    }
    case OtherReport::InvoiceHistory:
        invoiceHistory(c, s, run);
        break;
    case OtherReport::NysPrepaidCig: {
        // One nonzero field among the six is enough for an invoice to be listed. The brackets
        // around the Or chain are needed because And binds tighter; without them a row could match
        // on Cig20 alone, whatever its date or customer.
        QStringList tests;
        for (const char* field : {"Cig10", "Cig20", "Cig25", "Cig10tax", "Cig20tax", "Cig25tax"})
            tests << QStringLiteral("{Invoices_Updated.%1} <> 0").arg(QString::fromLatin1(field));
        run.file = QStringLiteral("NYSCigTax.rpt");
        run.selection += QStringLiteral(" And (") + tests.join(QStringLiteral(" Or ")) + QLatin1Char(')');
        break;
    }
    case OtherReport::CigTax:
        run.file = c.cigTaxFile.isEmpty() ? QStringLiteral("CigTax.rpt") : c.cigTaxFile;
        run.selection += QStringLiteral(" And {Invoices_Updated.Cig_Sticks} <> 0");
        break;
    // This report lists vendors, so the conditions on posted invoices and the date legend are
    // dropped, not extended. By group, the vendor range of the selection is compared with
    // Vendor_Group; otherwise the selection formula is empty and no range applies.
    case OtherReport::VendorListing:
        run.formulas[0].clear();
        run.formulas[1].clear();
        if (c.byVendorGroup) {
            run.file = QStringLiteral("V_List_Group.rpt");
            run.selection = QStringLiteral("{Vendor.Vendor_Group} >= ") + number(s.vendors.from) +
                            QStringLiteral(" And {Vendor.Vendor_Group} <= ") + number(s.vendors.to);
        } else {
            run.file = QStringLiteral("V_List.rpt");
            run.selection.clear();
        }
        break;
    case OtherReport::DeliveryCharges:
        run.file = QStringLiteral("deliveryCharges.rpt");
        break;
    case OtherReport::OtherCharges:
        run.file = c.otherChargesReport.isEmpty() ? QStringLiteral("otherCharges.rpt") : c.otherChargesReport;
        break;
    // Custom has already returned above; the case is here so that the switch names each report.
    case OtherReport::Custom:
        break;
    }
    return run;
}

void applyOtherReport(report::ReportControl& control, const OtherReportRun& run)
{
    // Empty slots are written too, so that formulas from an earlier print on the same control do
    // not carry over into this one.
    for (int slot = 0; slot < otherReportSlots; ++slot)
        control.setFormula(slot, run.formulas[size_t(slot)]);
    control.setSelectionFormula(run.selection);
    control.setReportFileName(run.file);
}

bool printOtherReport(Session& session, report::ReportControl& control, const OtherReportRun& run)
{
    Interaction& ui = session.interaction();
    applyOtherReport(control, run);
    const common::ReportPrinting printing =
        common::dotMatrixChoice(session, files::withSlash(session.settings.dataFolder) + run.file);
    common::setPrinterAt(control, session, printing.printerIndex);
    // Has to come after applyOtherReport, which set the name without the data folder.
    control.setReportFileName(printing.file);
    // The name is read back from the control, so the box shows the file that is about to run,
    // including a dot-matrix variant.
    if (session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"));
    // The failure box is shown from the callback; the caller gets no more than the returned bool.
    return report::runReport(control, [&ui](const Error& e) {
        report::showPrintError(ui, e.number(), {}, QStringLiteral("An error occurred during printing"));
    });
}

} // namespace kx::reports
