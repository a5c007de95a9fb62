/*
 * Checks which report file, sort fields, selection and formulas a purchase order prints with,
 * first through the plain functions that choose them, then through the entry screen, then on the
 * pages of the default report definitions. The screen tests recall PO 1240 through PrintScreen and
 * read back what the screen left on its report control. Their data folder has no PO report
 * definitions, so a print ends in an error box after the control has been filled. The page tests
 * keep the definitions and skip the screen: they set up a report control themselves and read the
 * text it produces.
 */
#include "common/session_report.h"
#include "reportengine/report.h"
#include "platform/report_fixture.h"
#include "po_fixture.h"
#include "purchasing/po_printing.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOEntry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace kx
{
namespace
{

using namespace purchasing;

// The direct-ship report needs both the promo code DIRECT and a bill-to vendor, and then wins over
// a custom name. A custom name in turn wins over the suffix, so "MYPO.rpt" with suffix NJ stays
// "MYPO.rpt", and its receiving report puts "_Posting" before the extension. The receiving report
// depends on the settings alone, which is why direct shipments share it.
TEST(POPrinting, ReportFilesByKindOfPOAndOptions)
{
    const struct {
        const char* what;
        const char* custom; // option 4010 with ".rpt", as the settings hold it
        const char* promo;
        long billTo;
        const char *order, *posting;
    } cases[] = {
        {"direct ship", "MYPO.rpt", "DIRECT", 5001, "po_OrderingNJ_DIRECT.rpt", "MYPO_Posting.rpt"},
        {"direct without bill-to", "MYPO.rpt", "DIRECT", 0, "MYPO.rpt", "MYPO_Posting.rpt"},
        {"custom", "MYPO.rpt", "", 77, "MYPO.rpt", "MYPO_Posting.rpt"},
        {"standard", "", "", 0, "po_OrderingNJ.rpt", "po_PostingNJ.rpt"},
        {"direct without bill-to, standard", "", "DIRECT", 0, "po_OrderingNJ.rpt", "po_PostingNJ.rpt"},
    };
    for (const auto& c : cases) {
        Settings s;
        s.dataFolder = QStringLiteral("/data/");
        s.poReportSuffix = QStringLiteral("NJ");
        s.poReportName = QString::fromLatin1(c.custom);
        POHeader h;
        h.Promo_Code = QString::fromLatin1(c.promo);
        h.BillTo_Vendor = c.billTo;
        EXPECT_EQ(purchaseOrderReportFile(s, h), QStringLiteral("/data/") + QLatin1String(c.order)) << c.what;
        EXPECT_EQ(postingReportFile(s), QStringLiteral("/data/") + QLatin1String(c.posting)) << c.what;
    }
    // Starts from fresh settings, so neither the suffix nor a custom name from the table plays a
    // part. The warehouse report has a default name that its own option replaces, and the flag for
    // pending dollars picks the V or the S file.
    Settings s;
    s.dataFolder = QStringLiteral("/data/");
    EXPECT_EQ(warehouseReportFile(s), QStringLiteral("/data/po_warehouse.rpt"));
    s.poWarehouseReport = QStringLiteral("WH.rpt");
    EXPECT_EQ(warehouseReportFile(s), QStringLiteral("/data/WH.rpt"));
    EXPECT_EQ(pendingDollarsReportFile(s, true), QStringLiteral("/data/po_pending_dollarsV.rpt"));
    EXPECT_EQ(pendingDollarsReportFile(s, false), QStringLiteral("/data/po_pending_dollarsS.rpt"));
}

// Both slots are compared for each choice, because an empty second field is part of the result:
// only choice 2 sorts by two fields, price class and then vendor item number.
TEST(POPrinting, SortFieldsByPrintOrder)
{
    const struct {
        int choice;
        const char *first, *second;
    } cases[] = {
        {1, "+{inventory.vendor_itemNumberAlpha}", ""},
        {2, "+{inventory.price_class}", "+{inventory.vendor_itemNumberAlpha}"},
        {3, "+{po_detail.line_number}", ""},
        {4, "+{po_detail.item_number}", ""},
    };
    for (const auto& c : cases) {
        const auto sorts = poPrintSortFields(c.choice);
        EXPECT_EQ(sorts[0], QLatin1String(c.first)) << c.choice;
        EXPECT_EQ(sorts[1], QLatin1String(c.second)) << c.choice;
    }
}

// PO 1240 of vendor 12 recalled at `status`; vendor 77 "O'HARA" is there to bill to. The data folder
// lacks the PO reports, so that each print stops at its failure box with the settings it was given.
struct PrintScreen {
    // The order and its header values are written before the recall, so the screen loads them.
    // Settings are left to the tests, which change them after construction and before they print.
    explicit PrintScreen(int status, const db::Row& header = {})
    {
        // Only names beginning with "po_" go, so other definitions in the folder stay.
        for (const QString& f : QDir(w.dataFolder()).entryList({QStringLiteral("po_*.rpt")}))
            QFile::remove(w.dataFolder() + f);
        test::addVendor(w.main(), 77, QStringLiteral("O'HARA"),
                        {{QStringLiteral("V_Addr1"), QStringLiteral("9 ELM ST")},
                         {QStringLiteral("V_Addr2"), QStringLiteral("SUITE 2")},
                         {QStringLiteral("V_City"), QStringLiteral("TRENTON")},
                         {QStringLiteral("V_State"), QStringLiteral("NJ")},
                         {QStringLiteral("V_Zip"), QStringLiteral("08601")}});
        test::addItem(w.main(), 100, QStringLiteral("COLA"));
        w.addPO(1240, status);
        // An empty row means the test is content with the header as addPO wrote it. The update
        // needs that row to exist, so it follows addPO.
        if (header.size() > 0)
            w.main().update(QStringLiteral("PO_Header"), {{QStringLiteral("PO_Number"), 1240}}, header);
        w.addReceived(1240, 1, 100, 2, 1, 2.5);
        // Answers the recall dialog by taking the first order in the list. The cast is unchecked,
        // so no dialog other than PORecall may reach this handler.
        w.ui.onDialog([](QObject& d) {
            auto& r = static_cast<PORecall&>(d);
            r.DBList1->setCurrentRow(0);
            r.Command1->click();
            return 1;
        });
        screen.mnuRecall_Click();
        // Drops what the recall showed, so that the message counts in the tests cover only their
        // own actions.
        w.ui.clear();
    }
    Settings& settings() { return w.session->settings; }
    // Reads the four slots that hold the bill-to name, two address lines and city of a purchase
    // order. A slot that isn't set comes back as an empty string, which differs from a formula set
    // to an empty literal such as BillToName=''.
    std::vector<QString> formulas()
    {
        std::vector<QString> f;
        for (int i = 0; i < 4; ++i)
            f.push_back(screen.Pickrpt().formula(i));
        return f;
    }
    // Asks the order's header row rather than the screen's state, so a test can tell what was
    // saved from what the screen holds.
    int status() { return w.header(1240)->value(QStringLiteral("PO_Status")).toInt(); }
    QString folder() { return settings().dataFolder; }
    // Must stay declared before the screen: members are built in this order and destroyed in
    // reverse, and the screen is built on this world's session.
    test::POWorld w;
    frmPOEntry screen{*w.session, nullptr};
};

const QString printerError =
    QStringLiteral("A printer error has occurred. Recall the order and try printing it again.");

// The apostrophe in O'HARA is doubled because the name stands inside a quoted formula literal; a
// single one would end the literal early. City, state and zip share one formula, joined by two
// spaces.
TEST(POPrintScreen, ThePurchaseOrderGetsItsBillToQuotedAndItsSelection)
{
    PrintScreen p(poEntered, {{QStringLiteral("BillTo_Vendor"), 77}});
    p.screen.mnuPick_Click();
    report::ReportControl& r = p.screen.Pickrpt();
    EXPECT_EQ(r.reportFileName(), p.folder() + QStringLiteral("po_Ordering.rpt"));
    EXPECT_EQ(r.selectionFormula(), QStringLiteral("{PO_Header.PO_Number} = 1240"));
    EXPECT_EQ(p.formulas(), (std::vector<QString>{QStringLiteral("BillToName='O''HARA'"),
                                                  QStringLiteral("BillToAddr1='9 ELM ST'"),
                                                  QStringLiteral("BillToAddr2='SUITE 2'"),
                                                  QStringLiteral("BillToCity='TRENTON  NJ  08601'")}));
    const auto shown = p.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, printerError);
    EXPECT_EQ(shown[0].title, QStringLiteral("Error Number: 20507"));
    // The screen lets go of the order even though the print failed, which is why the message asks
    // the user to recall it.
    EXPECT_EQ(p.screen.state().currentOrder, 0);
}

TEST(POPrintScreen, ADirectShipmentPrintsItsOwnReportWithEmptyBillTo)
{
    PrintScreen p(poEntered,
                  {{QStringLiteral("BillTo_Vendor"), 77}, {QStringLiteral("Promo_Code"), "DIRECT"}});
    // Set to show that the custom name yields to the direct-ship report, while the suffix still
    // goes into that report's name.
    p.settings().poReportName = QStringLiteral("MYPO.rpt");
    p.settings().poReportSuffix = QStringLiteral("NJ");
    p.screen.printPO();
    EXPECT_EQ(p.screen.Pickrpt().reportFileName(), p.folder() + QStringLiteral("po_OrderingNJ_DIRECT.rpt"));
    // Vendor 77 is on the order, yet the four formulas are set to empty literals instead of its
    // address. They are set, not left out, so the report still receives a value for each.
    EXPECT_EQ(p.formulas(),
              (std::vector<QString>{QStringLiteral("BillToName=''"), QStringLiteral("BillToAddr1=''"),
                                    QStringLiteral("BillToAddr2=''"), QStringLiteral("BillToCity=''")}));
}

// Prints the purchase order first so that the shared control holds a sort and bill-to formulas.
// The warehouse print that follows must keep the sort and drop the formulas.
TEST(POPrintScreen, TheWarehouseCopyKeepsTheSortOfTheLastPrint)
{
    PrintScreen p(poEntered);
    p.settings().reportNameDisplay = true;
    p.screen.entry(QStringLiteral("mnuPOChoice3"))->trigger();
    p.screen.printPO();
    // The first print has put up its own boxes; without this they would be counted with those of
    // the warehouse copy.
    p.w.ui.clear();
    p.screen.entry(QStringLiteral("mnuPOW"))->trigger();
    report::ReportControl& r = p.screen.Pickrpt();
    EXPECT_EQ(r.reportFileName(), p.folder() + QStringLiteral("po_warehouse.rpt"));
    EXPECT_EQ(r.sortField(0), QStringLiteral("+{po_detail.line_number}"));
    EXPECT_EQ(r.sortField(1), QString());
    // Four empty strings, so the bill-to formulas of the print before are gone from the control.
    EXPECT_EQ(p.formulas(), std::vector<QString>(4));
    const auto shown = p.w.ui.messages();
    // With the name display on, the report name is shown before the print is tried, so it comes
    // ahead of the error.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Report Name: ") + r.reportFileName());
    EXPECT_EQ(shown[0].title, QStringLiteral("Print"));
    EXPECT_EQ(shown[1].text, printerError);
}

TEST(POPrintScreen, TheReceivingReportCarriesThePostingDateWhenAsked)
{
    PrintScreen p(poReleased);
    p.settings().poReportName = QStringLiteral("MYPO.rpt");
    p.settings().poPostingDateText = true;
    p.screen.state().poDate = QDate(2024, 3, 3);
    p.screen.entry(QStringLiteral("mnuPOchoice1"))->trigger();
    // A disabled action ignores trigger(), so this is checked first; otherwise a greyed entry
    // would surface further down as a wrong report name.
    ASSERT_TRUE(p.screen.entry(QStringLiteral("mnuRec"))->isEnabled());
    p.screen.entry(QStringLiteral("mnuRec"))->trigger();
    report::ReportControl& r = p.screen.Pickrpt();
    EXPECT_EQ(r.reportFileName(), p.folder() + QStringLiteral("MYPO_Posting.rpt"));
    EXPECT_EQ(r.formula(0), QStringLiteral("receivingText='POSTING DATE:  03/03/2024'"));
    EXPECT_EQ(r.sortField(0), QStringLiteral("+{inventory.vendor_itemNumberAlpha}"));
    EXPECT_EQ(r.selectionFormula(), QStringLiteral("{PO_Header.PO_Number} = 1240"));
    // Prints again on the same control with the option off. Slot 0 must be emptied, or the posting
    // date of the first print would carry over to the second.
    p.settings().poPostingDateText = false;
    p.screen.printPosting();
    EXPECT_EQ(r.formula(0), QString());
}

// The new status is saved before the print is tried and isn't taken back when the print fails. The
// single message also shows that the update itself raised no error.
TEST(POPrintScreen, AReleaseWhosePrintFailsIsStillReleased)
{
    PrintScreen p(poEntered);
    ASSERT_TRUE(p.screen.entry(QStringLiteral("mnuRelease"))->isEnabled());
    p.screen.entry(QStringLiteral("mnuRelease"))->trigger();
    const auto shown = p.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, printerError);
    EXPECT_EQ(p.status(), poReleased);
    EXPECT_EQ(p.screen.state().currentOrder, 0);
}

// The counterpart to a failed print: when the status can't be saved, the order stays on the screen
// with its old status, and the print isn't started.
TEST(POPrintScreen, AStatusThatCannotBeWrittenIsToldOnceAndNothingPrints)
{
    for (const bool release : {true, false}) {
        PrintScreen p(release ? poEntered : poReleased);
        // Set up after the recall, so that it can't disturb the writes of the fixture. The
        // condition limits the failure to updates of this order's row.
        test::failWrites(p.w.main(), QStringLiteral("PO_Header"), QStringLiteral("UPDATE"),
                         QStringLiteral("OLD.PO_Number = 1240"));
        if (release)
            p.screen.mnuRelease_Click();
        else
            p.screen.mnuPost_Click(); // left for the daily update: status 3
        const auto shown = p.w.ui.messages();
        // One message and no more: a printer error after it would mean that the print had gone
        // ahead despite the failed update.
        ASSERT_EQ(shown.size(), 1u) << release;
        EXPECT_EQ(shown[0].text, QStringLiteral("Error updating PO Status.")) << release;
        EXPECT_TRUE(shown[0].title.startsWith(QStringLiteral("Error Number: "))) << release;
        // A print leaves its file name on the control even when it fails, so an empty name shows
        // that none was started.
        EXPECT_EQ(p.screen.Pickrpt().reportFileName(), QString()) << release;
        EXPECT_EQ(p.status(), release ? poEntered : poReleased);
        EXPECT_EQ(p.screen.state().currentOrder, 1240) << release;
    }
}

// These reports run on a control of their own, so the one for purchase orders stays untouched.
// Their failure box has its own wording and title, though the error number is the same 20507.
TEST(POPrintScreen, PendingPurchaseDollarsByVendorAndByCategory)
{
    PrintScreen p(poEntered);
    p.screen.entry(QStringLiteral("mnuSubVend"))->trigger();
    EXPECT_EQ(p.screen.CrystalReport1().reportFileName(),
              p.folder() + QStringLiteral("po_pending_dollarsV.rpt"));
    p.screen.entry(QStringLiteral("mnuSubSales"))->trigger();
    EXPECT_EQ(p.screen.CrystalReport1().reportFileName(),
              p.folder() + QStringLiteral("po_pending_dollarsS.rpt"));
    EXPECT_EQ(p.screen.Pickrpt().reportFileName(), QString());
    const auto shown = p.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Print Error: 20507"));
}

// The default purchase order printed to PDF and read back: the bill-to block a line each under the
// title, and each line's ordered quantity under its heading "Ordered", for both kinds of PO.
TEST(POPrintReports, TheDefaultPurchaseOrderPrintsItsBillToBlockAndTheQuantityOrdered)
{
    test::POWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("Sales_Category"), 3}});
    w.addPO(1240, purchasing::poEntered);
    w.addReceived(1240, 1, 100, 10, 6, 2.5, {{QStringLiteral("Description"), QStringLiteral("COLA 12OZ")}});
    // 1200 is chosen to bring out the thousands separator: it has to print as "1,200" and still
    // end under its heading.
    w.addReceived(1240, 2, 100, 1200, 1, 0.5, {{QStringLiteral("Description"), QStringLiteral("COLA CAN")}});
    w.setOnlyRow(QStringLiteral("Distributor"), {{QStringLiteral("D_Name"), QStringLiteral("VELMORA WHOLESALE")},
                                                 {QStringLiteral("D_Addr1"), QStringLiteral("40 Mill Rd")},
                                                 {QStringLiteral("D_City"), QStringLiteral("Troy")},
                                                 {QStringLiteral("D_State"), QStringLiteral("NY")},
                                                 {QStringLiteral("D_Zip"), QStringLiteral("12180")}});
    // Written the way the screen builds them, with the doubled apostrophe and double spaces. On
    // the page the name has one apostrophe again, and simplified() reduces the spaces, so "Albany
    // NY  12207" is compared as "Albany NY 12207".
    const QStringList vendorBillTo{QStringLiteral("BillToName='O''HARA FOODS'"),
                                   QStringLiteral("BillToAddr1='12 Dock St'"),
                                   QStringLiteral("BillToAddr2='Suite 4'"),
                                   QStringLiteral("BillToCity='Albany  NY  12207'")};
    const QStringList noBillTo{QStringLiteral("BillToName=''"), QStringLiteral("BillToAddr1=''"),
                               QStringLiteral("BillToAddr2=''"), QStringLiteral("BillToCity=''")};
    const struct {
        const char* file;
        const QStringList& formulas;
        std::vector<const char*> header; // the lines under the title, in order
    } cases[] = {
        {"po_Ordering.rpt", vendorBillTo, {"Bill To: O'HARA FOODS", "12 Dock St", "Suite 4", "Albany NY 12207"}},
        // Without a bill-to vendor the PO bills the distributor.
        {"po_Ordering.rpt", noBillTo, {"Bill To: VELMORA WHOLESALE", "40 Mill Rd", "Troy, NY 12180"}},
        {"po_Ordering_DIRECT.rpt", vendorBillTo, {}}};
    for (const auto& c : cases) {
        // A new control for each case, so no formula of the case before can fill the bill-to
        // block.
        report::ReportControl control = common::reportControl(*w.session);
        control.setReportFileName(w.session->settings.dataFolder + QLatin1String(c.file));
        for (int i = 0; i < c.formulas.size(); ++i)
            control.setFormula(i, c.formulas[i]);
        control.setSelectionFormula(QStringLiteral("{PO_Header.PO_Number} = 1240"));
        control.setDestination(report::Destination::File);
        // The two cases with the same definition share this path; that works because each PDF is
        // read before the next case runs.
        const QString pdf = w.root() + QLatin1String(c.file) + QStringLiteral(".pdf");
        control.setPrintFileName(pdf);
        control.run();
        // Two views of the same lines: the raw ones keep the column positions needed for
        // alignment, the simplified ones are easy to compare. Their indexes match, so a position
        // found in one is used in the other.
        const QStringList lines = test::pdfText(pdf).split(QLatin1Char('\n'));
        QStringList simple;
        for (const QString& l : lines)
            simple << l.simplified();
        // indexOf() with a pattern must match the whole line, so the title has to begin it. The
        // header lines are then read by stepping on from here; value() gives an empty string past
        // the end, so a short page fails the comparison instead of reading out of range.
        qsizetype at = simple.indexOf(QRegularExpression(QStringLiteral("Purchase Order.*")));
        ASSERT_GE(at, 0) << c.file;
        for (const char* text : c.header)
            EXPECT_EQ(simple.value(++at), QString::fromLatin1(text)) << c.file;
        if (c.header.empty()) { EXPECT_EQ(simple.filter(QStringLiteral("Bill To")).size(), 0) << c.file; }
        EXPECT_EQ(simple.filter(QStringLiteral("Bill To")).size(), c.header.empty() ? 0 : 1) << c.file;

        // Numbers stand right-aligned under their heading: each quantity ends where "Ordered" ends.
        const QString heading =
            lines.value(simple.indexOf(QRegularExpression(QStringLiteral("Line .*Ordered.*"))));
        // "Ordered" has 7 letters, so this is the column just after its last one. If the heading
        // is missing, indexOf() gives -1 and the sum is 6, which the next check stops.
        const qsizetype end = heading.indexOf(QStringLiteral("Ordered")) + 7;
        ASSERT_GT(end, 7) << c.file;
        const struct {
            const char* description;
            const char* ordered;
        } rows[] = {{"COLA 12OZ", "10"}, {"COLA CAN", "1,200"}};
        for (const auto& r : rows) {
            const QStringList found = lines.filter(QString::fromLatin1(r.description));
            // Both lines carry item 100, so the description is what tells them apart, and each
            // must appear exactly once.
            ASSERT_EQ(found.size(), 1) << c.file << " " << r.description;
            // What stands in the ten characters before the end of the heading (two more after it, as
            // pdftotext places characters to the nearest column).
            const QString under = found[0].mid(end - 10, 12).simplified();
            // The window can also catch the tail of the column to the left, so only its last word
            // is compared: "12OZ 10" would give "10".
            EXPECT_EQ(under.section(QLatin1Char(' '), -1), QString::fromLatin1(r.ordered))
                << c.file << "\n" << heading.toStdString() << "\n" << found[0].toStdString();
        }
    }
}

// The receiving report prints whole quantities as they are ("10", never "10.") and parts as far as
// they go, and the pack its extension multiplies by.
TEST(POPrintReports, TheReceivingReportPrintsWholeQuantitiesWithoutAPoint)
{
    test::POWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("Sales_Category"), 3}});
    w.addPO(1240, purchasing::poEntered);
    w.addReceived(1240, 1, 100, 10, 6, 2.5, {{QStringLiteral("Description"), QStringLiteral("COLA 12OZ")}});
    // The short quantity of 2.5 gives the report a real fraction to print next to the whole
    // numbers.
    w.addReceived(1240, 2, 100, 20, 1, 0.5,
                  {{QStringLiteral("Description"), QStringLiteral("COLA CAN")}, {QStringLiteral("Recd_Short"), 2.5}});
    report::ReportControl control = common::reportControl(*w.session);
    control.setReportFileName(w.session->settings.dataFolder + QStringLiteral("po_Posting.rpt"));
    control.setSelectionFormula(QStringLiteral("{PO_Header.PO_Number} = 1240"));
    control.setDestination(report::Destination::File);
    const QString pdf = w.root() + QStringLiteral("receiving.pdf");
    control.setPrintFileName(pdf);
    control.run();
    const QString text = test::pdfText(pdf);
    // Looks for a digit and a point followed by a space or the end of the text: "10." is caught,
    // while "2.5" and "2.50" pass.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d\\.(\\s|$)")).match(text).hasMatch()) << text.toStdString();
    QStringList lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        lines << l.simplified();
    // The extension is quantity times pack times price: 10 * 6 * 2.50 = 150.00 here, and 20 * 1 *
    // 0.50 = 10.00 on the next line, where the short quantity doesn't reduce it.
    EXPECT_EQ(lines.filter(QStringLiteral("COLA 12OZ")).value(0), QStringLiteral("1 100 COLA 12OZ 10 10 0 0 6 2.50 $150.00"));
    EXPECT_EQ(lines.filter(QStringLiteral("COLA CAN")).value(0), QStringLiteral("2 100 COLA CAN 20 20 0 2.5 1 0.50 $10.00"));
}

} // namespace
} // namespace kx

namespace kx
{
namespace
{

// Runs each definition against one order with one line, so one row is expected from all of them,
// whether or not they are given a selection.
TEST(POPrintReports, TheDefaultDefinitionsPrintAPO)
{
    test::POWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("Sales_Category"), 3}});
    w.addPO(1240, purchasing::poEntered);
    w.addReceived(1240, 1, 100, 2, 6, 2.5, {{QStringLiteral("Description"), QStringLiteral("COLA")}});
    const char* files[] = {"po_Ordering.rpt",   "po_Ordering_DIRECT.rpt",  "po_warehouse.rpt",
                           "po_Posting.rpt",    "po_pending_dollarsV.rpt", "po_pending_dollarsS.rpt",
                           "reorder_2locPO.rpt"};
    for (const char* file : files) {
        report::ReportControl control = common::reportControl(*w.session);
        control.setReportFileName(w.session->settings.dataFolder + QLatin1String(file));
        control.setFormula(0, QStringLiteral("BillToName='O''HARA'"));
        // The comparison is case-sensitive: "po_O" and "po_P" take in the ordering and posting
        // reports, but not "po_pending", "po_warehouse" or "reorder", which run without a
        // selection.
        if (QByteArray(file).startsWith("po_O") || QByteArray(file).startsWith("po_P"))
            control.setSelectionFormula(QStringLiteral("{PO_Header.PO_Number} = 1240"));
        // Turns an error into a failure that names the file, so one bad definition doesn't keep
        // the remaining ones from being tried.
        try {
            const auto doc = control.prepare();
            EXPECT_EQ(doc->rowCount(), 1) << file;
            EXPECT_TRUE(doc->pageText(0).join(QLatin1Char('\n')).contains(QStringLiteral("COLA"))) << file;
        } catch (const Error& e) {
            ADD_FAILURE() << file << ": " << e.number() << " " << e.description().toStdString();
        }
    }
}

} // namespace
} // namespace kx
