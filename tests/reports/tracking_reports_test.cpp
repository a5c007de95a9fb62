/*
 * Runs the tracking reports from selection to PDF on a new data folder and checks that every
 * installed tracking file is reached. Selections for each kind, version, layout and set of boxes
 * are gathered in a map, which keeps one for each distinct file and statement. A single report
 * control then runs them in turn, each into its own PDF, while the names of the files that really
 * ran are collected. At the end these names are compared with the folder, and the text of several
 * PDFs is checked against totals worked out from the few sales set up here.
 */
#include "common/session_report.h"
#include "db/db.h"
#include "platform/files.h"
#include "reportengine/report.h"
#include "reports/tracking_queries.h"
#include "support/builders.h"
#include "support/pdf_text.h"
#include "support/test_world.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kx::reports
{
namespace
{

// The subclass versions first, so that the standard files run with the subclass conditions.
const char* const kCustomerVersions[] = {
    "mnuSubclass", "mnuCstan",    "mnuCnet",      "mnuCnetSum", "mnuCCig",        "mnuVendorSticks",
    "mnuCStickI",  "mnuPACT",     "mnuCustOunce", "mnuInvoice", "mnuCustCredits", "mnuCustDollars",
    "mnuCVolume",  "mnuCustPCat", "mnuPCSD",      "mnuPCS",     "mnuCustVTot",
};
// mnuISub stands first for the same reason as the subclass version above: when two versions lead
// to the same key, the earlier one is the one that runs.
const char* const kItemVersions[] = {
    "mnuISub",    "mnuItemStand", "mnuOther1Standard", "mnuOther1PCat",   "mnuOther1Vendor", "mnuOther1Cust",
    "mnuOther02", "mnuOther03",   "mnuOther04",        "mnuOther05",      "mnuOZ",           "mnuNoOTP",
    "mnuIPcat",   "mnuIPcatYTD",  "mnuIPcatYTDNT",     "mnuIPcatCigPack", "mnuIT",
};
constexpr TrackingLayout kLayouts[] = {TrackingLayout::Summary, TrackingLayout::Detail,
                                       TrackingLayout::Totals};

// A new data folder (a TestWorld's holds the default reports as kestrix-init installs them), with
// customer 5 (salesperson 3) buying one cigarette carton of vendor 12 on two invoices in March 2024,
// one line a credit, and customer 6 of another salesperson, whom every run leaves out.
struct TrackingReportWorld : test::TestWorld {
    // Both customers share every field the filters look at except the salesperson, so salesperson
    // 3 is what keeps customer 6 out.
    TrackingReportWorld()
    {
        test::addVendor(main(), 12, QStringLiteral("Acme Supply"));
        for (const auto& [number, name, salesperson] :
             {std::tuple{5, "Alpha Mart", 3}, std::tuple{6, "Bay Foods", 4}})
            test::addCustomer(main(), number, QString::fromLatin1(name),
                              {{QStringLiteral("C_Salesman"), salesperson},
                               {QStringLiteral("C_SalesTaxCode"), 7},
                               {QStringLiteral("C_Field01"), 0},
                               {QStringLiteral("C_Class"), 1},
                               {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")}});
        test::addItem(main(), 101, QStringLiteral("Marlboro Box"),
                      {{QStringLiteral("Primary_Vendor"), 12},
                       {QStringLiteral("Sequence"), 10},
                       {QStringLiteral("Price_Class"), 5},
                       {QStringLiteral("Sales_Category"), 1},
                       {QStringLiteral("Price_Subclass"), QStringLiteral("A1")},
                       {QStringLiteral("Size"), QStringLiteral("KS")},
                       {QStringLiteral("Cig_Pack"), 20},
                       {QStringLiteral("Cig_Sticks"), 200},
                       {QStringLiteral("UnitOunces"), 1.5},
                       {QStringLiteral("Inventory_Onhand"), 40}});
        // Ten components to the item: the 4 units sold net print as 40 component units in
        // TracSumV_Pct.rpt.
        main().insert(QStringLiteral("Inventory_Components"), {{QStringLiteral("Item_Number"), 101},
                                                               {QStringLiteral("Component_Number"), 102},
                                                               {QStringLiteral("Quantity"), 10}});
        // Customer 5 nets 3 + 2 - 1 = 4 units, at a price of 60 that makes $240.00. The 9 units of
        // customer 6 would raise this to 13 and $780.00, so a leak shows in the totals.
        const struct {
            int customer, invoice;
            QDate date;
            double shipped;
        } lines[] = {{5, 7001, QDate(2024, 3, 5), 3},
                     {5, 7002, QDate(2024, 3, 6), 2},
                     {5, 7002, QDate(2024, 3, 6), -1},
                     {6, 7003, QDate(2024, 3, 6), 9}};
        for (const auto& l : lines)
            test::addTrackedSale(main(), 101, l.shipped, l.date,
                                 {{QStringLiteral("C_Number"), l.customer},
                                  {QStringLiteral("Invoice_Number"), l.invoice},
                                  {QStringLiteral("Price"), 60},
                                  {QStringLiteral("Cost"), 55},
                                  {QStringLiteral("NetCost"), 52},
                                  {QStringLiteral("WarehouseID"), 2}});
        // The list must exist before the runs, because a selection naming a list file that is not
        // there stops with a message. Its TTL entry gives the list its name.
        const QString lists = storedNumbersFolder(dataFolder());
        QDir().mkpath(lists);
        files::writeLinesAsNamed(lists + QStringLiteral("/north.txt"),
                                 {QStringLiteral("5,\"TTLNorth Route\"")});
    }

    // Every filter that the statements must carry the fields of: route, salesperson, tax codes and
    // class of trade, with the subclass versions narrowed to the item's subclass.
    TrackingSelection selection(TrackingKind kind, TrackingLayout layout) const
    {
        TrackingSelection s;
        s.kind = kind;
        s.layout = layout;
        s.fromDate = QDate(2024, 3, 1);
        s.toDate = QDate(2024, 3, 31);
        s.categoryEntry = QStringLiteral("All Sales Categories");
        s.classEntry = QStringLiteral("All Price Classes");
        s.route = TrackingSelection::Route::One;
        s.routeNumber = 2;
        s.salesperson = 3;
        s.stateTaxCode = 7;
        s.countyTaxCode = 0;
        s.tradeClass = QStringLiteral("001");
        // The entry's code A1 matches the item's Price_Subclass, so its lines survive the filter.
        // Switching off class 9 makes the customer class condition a real one, printed as 0 to 8,
        // while both customers are in class 1.
        s.subclass.allSubclasses = false;
        s.subclass.entry = QStringLiteral("A1 : Menthol");
        s.subclass.classes[9] = false;
        return s;
    }
};

// The file a selection runs and what tells its statement apart: the component lines and the layout
// that a shared file is told of.
QString runKey(const TrackingSelection& s, const TrackingFile& f)
{
    // Slot 3 belongs in the key because one file can serve two layouts: TracDetCV3.rpt with
    // detailVersion=0 and with detailVersion=1 are separate runs. Component totals do too, as they
    // change the columns and joins of the statement.
    return f.reportName + QStringLiteral("/%1/%2").arg(s.componentTotals).arg(f.formulas[3]);
}

TEST(TrackingReports, EveryFileTheScreenCanChooseRunsOnANewDataFolder)
{
    TrackingReportWorld w;
    // Every choice of the screen, one run for each file and statement it leads to.
    std::map<QString, TrackingSelection> runs;
    const auto add = [&runs](const TrackingSelection& s, const TrackingFile& f) {
        // emplace keeps the first selection for a key and ignores later ones. The order of the
        // version arrays therefore decides which version a shared file runs with.
        runs.emplace(runKey(s, f), s);
    };
    for (const TrackingLayout layout : kLayouts)
        for (const char* version : kCustomerVersions)
            // A new folder has no sticks summary, so the screen hides the sticks box.
            for (const int boxes : {0, 1, 2, 3})
                for (const char* customers : {"All", "north.txt"}) {
                    TrackingSelection s = w.selection(TrackingKind::Customer, layout);
                    s.customerVersion = QString::fromLatin1(version);
                    // boxes is read as two bits: 1 switches on component totals and 2 margins, so
                    // 0 to 3 covers all four combinations. Margins are masked outside Detail,
                    // where the repeated selections then fall together under one key.
                    s.componentTotals = boxes & 1;
                    s.margins = (boxes & 2) && layout == TrackingLayout::Detail;
                    s.customers = QString::fromLatin1(customers);
                    TrackingFile f = customerTrackingFile(s);
                    // Changes the key alone, as f is a local copy. It gives the stored list its
                    // own run beside the one for all customers; the list's real file name is read
                    // from the control after the run.
                    if (s.customers != QLatin1String("All")) f.reportName += QStringLiteral("/list");
                    add(s, f);
                }
    for (const TrackingLayout layout : kLayouts)
        for (const char* version : kItemVersions)
            for (const int boxes : {0, 1, 2, 3}) {
                TrackingSelection s = w.selection(TrackingKind::Item, layout);
                s.itemVersion = QString::fromLatin1(version);
                // Both boxes count for Totals alone; in the other layouts the four passes give the
                // same selection and collapse into one run.
                s.componentTotals = (boxes & 1) && layout == TrackingLayout::Totals;
                s.salesProfit = (boxes & 2) && layout == TrackingLayout::Totals;
                add(s, itemTrackingFile(s, {}, false));
            }
    for (const auto& [kind, layout] :
         {std::pair{TrackingKind::VendorSummary, TrackingLayout::Summary},
          std::pair{TrackingKind::VendorSummary, TrackingLayout::Totals},
          std::pair{TrackingKind::VendorSalesmanSummary, TrackingLayout::Totals}}) {
        TrackingSelection s = w.selection(kind, layout);
        s.vendor = 12;
        runs.emplace(vendorTrackingFile(s), s);
    }

    const TrackingQueries queries = trackingQueries(
        {[&w]() -> db::Database& { return w.main(); }, w.dataFolder(), w.ui, QString(), false});
    report::ReportControl control = common::reportControl(*w.session);
    control.setDestination(report::Destination::File);
    std::set<QString> ran;
    std::map<QString, QString> pdfs; // the first run of each file
    int n = 0;
    for (const auto& [key, s] : runs) {
        // Worked out for customer and vendor selections as well, but its tax level is used below
        // for the item kind only.
        const TrackingFile item = itemTrackingFile(s, {}, false);
        // The mnuOther reports select items by I_Field02, so the one item must carry the level of
        // the version about to run, such as 3 for mnuOther03. Other runs set it back to 0, so no
        // level carries over from the run before.
        w.main().execute(QStringLiteral("UPDATE Inventory SET I_Field02 = :level"),
                         {{QStringLiteral(":level"), s.kind == TrackingKind::Item ? item.otherTaxLevel : 0}});
        // Messages add up across runs; clearing them ties any print error found below to the
        // current key.
        w.ui.clear();
        const QString pdf = w.root() + QString::number(++n) + QStringLiteral(".pdf");
        control.setPrintFileName(pdf);
        const bool ok = runTracking(control, {w.session->settings, w.ui}, s, queries);
        const QString file = QFileInfo(control.reportFileName()).fileName();
        // Messages as such are allowed, since a stored list announces its totals. Those titled
        // "Print Error" count as failures, even if the run reports success.
        for (const auto& m : w.ui.messages())
            if (m.title.startsWith(QLatin1String("Print Error")))
                ADD_FAILURE() << key.toStdString() << ": " << m.text.toStdString();
        EXPECT_TRUE(ok) << key.toStdString();
        if (!ok) continue;
        // A report can print without error and still select nothing; at least one row shows that
        // the filters and the data agree.
        EXPECT_GT(control.prepare()->rowCount(), 0) << key.toStdString();
        ran.insert(file);
        pdfs.emplace(file, pdf);
    }

    // Each tracking file of the new folder ran at least once.
    std::set<QString> installed;
    // The folder itself supplies the expected set, so a tracking file added to the installation
    // fails the comparison until some selection above leads to it. A run of a file that is not in
    // the folder fails it too.
    for (const QString& name : QDir(w.dataFolder()).entryList({QStringLiteral("Trac*.rpt")}, QDir::Files))
        installed.insert(name);
    EXPECT_EQ(ran, installed);
    EXPECT_GE(installed.size(), 50u);

    // Three of them as printed: customer 5 alone, by item, invoice and vendor, with the totals.
    struct Printed {
        const char* file;
        QStringList shows;
    };
    // The figures follow from the sales above. In TracDetC.rpt invoice 7002 is 2 - 1 = 1 unit,
    // $60.00. TracDetC_CR.rpt keeps credits in a column of their own: 3 x 60 + 2 x 60 = $300.00
    // sold and -$60.00 credited, and the single credit line is 100.0% of all credits.
    const Printed printed[] = {
        {"TracSumC.rpt",
         {"Sort: 0 to 9999999 Cust: All 03/01/2024 thru 03/31/2024 Vend=All", "Customer 5 Alpha Mart",
          "Item Subclass: A1 Customer Class: 0, 1, 2, 3, 4, 5, 6, 7, 8", "101 Marlboro Box KS 4 $240.00",
          "Total for customer 5 Alpha Mart 4 $240.00", "Report Total 4 $240.00"}},
        {"TracDetC.rpt",
         {"Invoice 7001 101 Marlboro Box KS 3 $60.00 $180.00 Total for invoice 7001 3 $180.00 Invoice 7002",
          "KS -1 $60.00 -$60.00 Total for invoice 7002 1 $60.00 Total for customer 5 Alpha Mart 4 $240.00"}},
        {"TracTotV_Sales.rpt",
         {"Vendor: 12", "Salesperson 3 Vendor 12 Acme Supply 4 $240.00 Total for salesperson 3 4 $240.00"}},
        // The "Pct of Total" versions: each line's share of the report's credits or amount.
        {"TracDetC_CR.rpt",
         {"Sales Credits Pct of Total", "Invoice 7001 101 Marlboro Box 3 $180.00 $0.00 Total for invoice 7001",
          "101 Marlboro Box -1 $0.00 -$60.00 100.0% Total for invoice 7002 1 $120.00 -$60.00 100.0%",
          "Report Total 4 $300.00 -$60.00 100.0%"}},
        {"TracSumV_Pct.rpt",
         {"Comp Units Pct of Total", "Vendor 12 Acme Supply 4 $240.00 40 100.0% Report Total 4 $240.00 40 100.0%"}},
    };
    // Each text comes from the first run of its file. For TracSumC.rpt that is the subclass
    // version, which is why its subclass and customer class line can be expected.
    for (const Printed& p : printed) {
        // Words as they read, whatever the columns' spacing.
        const QString text = test::pdfText(pdfs[QString::fromLatin1(p.file)]).simplified();
        for (const QString& shown : p.shows)
            EXPECT_TRUE(text.contains(shown)) << p.file << " lacks " << shown.toStdString() << "\n"
                                              << text.toStdString();
        // Customer 6 must not appear by name in any of these reports, whatever the totals say.
        EXPECT_FALSE(text.contains(QLatin1String("Bay Foods"))) << p.file;
    }
}

} // namespace
} // namespace kx::reports
