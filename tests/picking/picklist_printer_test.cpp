/*
 * Drives pick list printing from both commands, a run over a route and the order on screen,
 * against a test database. The tests add orders, let PicklistPrinter work through the shared
 * report control, and then read the marks left in Order_Header, the messages shown and the files
 * or print jobs made. The hooks sit between the printer and its output, so a test can record
 * report runs, make them fail or catch the label document. Settings, setup and hooks must be in
 * place before routeRun() or current(), which build the printer.
 */
#include "app/workstation_init.h"
#include "common/session_report.h"
#include "data/report_library.h"
#include "orders/order_context.h"
#include "orders/receivable_guard.h"
#include "picking/picklist_printer.h"
#include "platform/error.h"
#include "platform/print/printers.h"
#include "platform/print/text_document.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

struct PrinterFixture : ::testing::Test {
    // Declared first because the report control below is built from its session, and members are
    // initialised in order of declaration.
    test::TestWorld w;
    report::ReportControl pickrpt = common::reportControl(*w.session);
    orders::OrderContext context;
    PicklistSetup setup{QStringLiteral("PICKLIST")};
    PicklistHooks hooks;
    QStringList runs;       // selection formula of every report run
    int failuresToCome = 0; // runs that fail with the number below before one succeeds
    // Thrown by the run hook as the error's number, which the title of the message then repeats.
    int failure = 20545;
    int cleared = 0;
    std::optional<PickSelection> answer;

    PrinterFixture()
    {
        // pickReport names this definition without its extension.
        QFile::copy(QStringLiteral(":/reports/picking/PICKLIST.rpt"),
                    w.dataFolder() + QStringLiteral("PICKLIST.rpt"));
        Settings& s = w.session->settings;
        // A route run writes this user into OrderPickedBy_ID as 905, the order on screen as plain
        // 5.
        s.signedOnUserNumber = 5;
        // PDF output leaves files in the PDF folder under the data folder, which the tests can
        // count.
        pickrpt.setPrinterName(PrinterCatalog::pdfPrinterName());
        test::addCustomer(w.main(), 1, QStringLiteral("SHOP"));
        hooks.run = [this](report::ReportControl& c) {
            // Recorded before a failure is thrown, so runs counts the failed tries as well.
            runs << c.selectionFormula();
            if (failuresToCome > 0) {
                --failuresToCome;
                throw Error(failure, QStringLiteral("busy"));
            }
            c.run();
        };
    }
    // Adds two lines, 2 pieces in category 1 and 1 piece in category 3, which give 3 pieces but 2
    // cartons. With no invoice and no wand mark, the order is open to a route run unless printed
    // is set.
    void order(int number, const char* route, int stop, bool printed = false)
    {
        test::addOrder(w.main(), number, 1,
                       {{QStringLiteral("C_Truck"), QString::fromLatin1(route)},
                        {QStringLiteral("C_Stop"), stop},
                        {QStringLiteral("Wand_Order"), 0},
                        {QStringLiteral("Invoice_Number"), 0},
                        {QStringLiteral("Picklist_Printed"), printed ? -1 : 0},
                        {QStringLiteral("ePickCreated"), 0},
                        {QStringLiteral("OrderPickedBy_ID"), 0}});
        test::addOrderLine(w.main(), number, 1, 300, 2,
                           {{QStringLiteral("Quantity_Ordered"), 2}, {QStringLiteral("Sales_Category"), 1}});
        test::addOrderLine(w.main(), number, 2, 301, 1,
                           {{QStringLiteral("Quantity_Ordered"), 1}, {QStringLiteral("Sales_Category"), 3}});
    }
    // A column name cannot be bound, so it goes into the query text, while the order number is a
    // parameter.
    int field(int order, const char* name)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT %1 FROM Order_Header WHERE Order_Number = :o")
                        .arg(QString::fromLatin1(name)),
                    {{QStringLiteral(":o"), order}})
            .toInt();
    }
    // Both ticks are set, so the run takes orders that are neither invoiced nor printed. The
    // stored answer takes the place of the dialog. Returns the number of orders handled, which is
    // also counted when files are made and nothing is printed.
    int routeRun(const char* route)
    {
        PickSelection s;
        if (route) s.route = QString::fromLatin1(route);
        s.check1 = s.check2 = true;
        answer = s;
        PicklistPrinter printer(*w.session, pickrpt, setup, hooks);
        return printRoutePicklists(
            printer, context, {[this](const PickChooseInput&) { return answer; }, [this] { ++cleared; }});
    }
    // Puts the number into the context as the order on screen, then prints or previews that order.
    void current(int number, bool preview = false)
    {
        context.order.currentOrder = number;
        PicklistPrinter printer(*w.session, pickrpt, setup, hooks);
        printCurrentPicklist(printer, context, {preview, {}, [this] { ++cleared; }});
    }
    QStringList titles() const
    {
        QStringList t;
        for (const auto& m : w.ui.messages())
            t << m.title;
        return t;
    }
};

TEST_F(PrinterFixture, ARouteRunPrintsItsOpenOrdersHighestStopFirstToPdfAndMarksThem)
{
    order(1, "12", 3);
    order(2, "12", 9);
    order(3, "12", 5, true);
    order(4, "7", 1);
    // Order 3 is already printed and order 4 is on another route. Of the other two, stop 9 goes
    // before stop 3.
    EXPECT_EQ(routeRun("12"), 2);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("{Order_Header.Order_Number} = 2"),
                                 QStringLiteral("{Order_Header.Order_Number} = 1")}));
    for (int o : {1, 2}) {
        EXPECT_EQ(field(o, "Picklist_Printed"), -1);
        EXPECT_EQ(field(o, "OrderPickedBy_ID"), 905);
        EXPECT_EQ(field(o, "ePickCreated"), 0);
    }
    EXPECT_EQ(field(4, "Picklist_Printed"), 0);
    EXPECT_EQ(QDir(w.dataFolder() + QStringLiteral("PDF")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(context.order.currentOrder, 0); // the run prints from its own, the screen stays empty
    // The control keeps the formulas of the last order printed: 2 + 1 pieces, and the 2 of
    // category 1 as cartons.
    EXPECT_EQ(pickrpt.formula(0), QStringLiteral("totPieces='3'"));
    EXPECT_EQ(pickrpt.formula(1), QStringLiteral("totCartons='2'"));
}

TEST_F(PrinterFixture, ARouteWithAnApostropheAndALockedOrderGoOn)
{
    order(1, "O'NEIL", 3);
    order(2, "O'NEIL", 9);
    auto other = db::Database::open(w.mainDbPath());
    // A second connection plays another workstation holding order 2. The optional lets the test
    // release the lock at a chosen point.
    std::optional<orders::OrderLock> held;
    held.emplace(*other, 2);
    // The locked order is told and passed over, and the run goes on to order 1.
    EXPECT_EQ(routeRun("O'NEIL"), 1);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Order Record Locked")});
    EXPECT_EQ(field(2, "Picklist_Printed"), 0);
    EXPECT_EQ(field(1, "Picklist_Printed"), -1);
    // Once the other workstation lets go, the next run takes it.
    held.reset();
    // Order 1 is marked by now, so the count of 1 is order 2.
    EXPECT_EQ(routeRun("O'NEIL"), 1);
    EXPECT_EQ(field(2, "Picklist_Printed"), -1);
}

TEST_F(PrinterFixture, ThePricingOptionMuLimitsTheRouteRunToTwoCategoriesButNotTheOrderOnScreen)
{
    w.session->settings.settingsPricingOption = QStringLiteral("MUN");
    order(1, "12", 3);
    routeRun("12");
    // Added after the route run, so that run covers order 1 alone and runs gets one entry from
    // each command.
    order(2, "12", 4);
    current(2);
    EXPECT_EQ(runs, (QStringList{QStringLiteral(
                                     "{Order_Header.Order_Number} = 1 And ({Order_Detail.Sales_Category} = 1 "
                                     "Or {Order_Detail.Sales_Category} = 2) "),
                                 QStringLiteral("{Order_Header.Order_Number} = 2")}));
}

TEST_F(PrinterFixture, AnEPickOnlyRunPrintsNothingAndStampsTheUser)
{
    Settings& s = w.session->settings;
    s.ePickPath = w.root() + QStringLiteral("epick/");
    s.taxRightPath = w.root() + QStringLiteral("stamps/");
    QDir().mkpath(s.taxRightPath);
    QDir().mkpath(s.ePickPath);
    order(1, "12", 3);
    order(2, "12", 9);
    // Set before the run, which asks whether to print. No leaves the printing out and goes on with
    // the files alone.
    w.ui.answer(Answer::No);
    EXPECT_EQ(routeRun("12"), 2);
    EXPECT_TRUE(runs.isEmpty());
    for (int o : {1, 2}) {
        // Nothing was printed, so the order is still unprinted to a later run.
        EXPECT_EQ(field(o, "Picklist_Printed"), 0);
        EXPECT_EQ(field(o, "OrderPickedBy_ID"), 905);
        EXPECT_EQ(field(o, "ePickCreated"), -1);
        // The tax stamping file is written for each order even though no pick list comes out.
        EXPECT_TRUE(QFile::exists(s.taxRightPath + QString::number(o) + QStringLiteral(".IMP")));
    }
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Print Picklist / Create ePick File(s)"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("ePick Order Files Created = 2"));
    // Each order gives a pair of files, one .OR1 and one .IDX.
    EXPECT_EQ(QDir(s.ePickPath).entryList({QStringLiteral("*.OR1")}, QDir::Files).size(), 2);
    EXPECT_EQ(QDir(s.ePickPath).entryList({QStringLiteral("*.IDX")}, QDir::Files).size(), 2);
}

TEST_F(PrinterFixture, AnEPickOnlyRunWhoseExportFailsLeavesTheOrdersUnmarked)
{
    // This folder is not created, so the export has nowhere to write.
    w.session->settings.ePickPath = w.root() + QStringLiteral("no-epick-folder/");
    order(1, "12", 3);
    w.ui.answer(Answer::No);
    EXPECT_EQ(routeRun("12"), 0);
    // The question counts among the messages, which is why two titles are expected.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Print Picklist / Create ePick File(s)"),
                                     QStringLiteral("Error Creating ePick File")}));
    EXPECT_EQ(field(1, "ePickCreated"), 0);
    EXPECT_EQ(field(1, "OrderPickedBy_ID"), 0);
    EXPECT_EQ(field(1, "Picklist_Printed"), 0);
}

TEST_F(PrinterFixture, NothingToPrintAndACancelledChoice)
{
    // Already printed, so the ticks leave the route with nothing to print.
    order(1, "12", 3, true);
    EXPECT_EQ(routeRun("12"), 0);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("No Non-Printed Orders Found"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Picklist Printing"));
    // The second half is a dialog closed without a choice, which ends the run with 0.
    answer.reset();
    PicklistPrinter printer(*w.session, pickrpt, setup, hooks);
    EXPECT_EQ(
        printRoutePicklists(printer, context, {[](const PickChooseInput&) { return std::nullopt; }, {}}), 0);
}

TEST_F(PrinterFixture, AMissingDefinitionIsToldAndLeavesTheOrderUnmarked)
{
    setup.pickReport = QStringLiteral("NOPE");
    order(1, "12", 3);
    current(1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().at(0).text, QStringLiteral("Picklist format not found."));
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Error Number: 20507"));
    EXPECT_EQ(field(1, "Picklist_Printed"), 0);
    // The screen is cleared even though the printing failed.
    EXPECT_EQ(cleared, 1);
}

TEST_F(PrinterFixture, TheOrderOnScreenPreviewsAndIsMarkedWithItsUser)
{
    order(1, "12", 3);
    current(1, true);
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs().at(0).kind, QStringLiteral("preview"));
    // A preview marks the order just as a print does.
    EXPECT_EQ(field(1, "Picklist_Printed"), -1);
    EXPECT_EQ(field(1, "OrderPickedBy_ID"), 5);
}

TEST_F(PrinterFixture, ABusyPrinterIsTriedThreeMoreTimes)
{
    order(1, "12", 3);
    // Three tries fail and the fourth works, which makes four runs.
    failuresToCome = 3;
    current(1);
    EXPECT_EQ(runs.size(), 4);
    EXPECT_EQ(field(1, "Picklist_Printed"), -1);
    runs.clear();
    // One failure more uses up all four tries; the error is then shown and the order stays
    // unmarked.
    failuresToCome = 4;
    // The first half has marked the order; without this reset the last check would read that mark.
    w.main().execute(QStringLiteral("UPDATE Order_Header SET Picklist_Printed = 0"));
    current(1);
    EXPECT_EQ(runs.size(), 4);
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("A printer error has occurred. Recall the order and try printing it again."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Error Number: 20545"));
    EXPECT_EQ(field(1, "Picklist_Printed"), 0);
}

TEST_F(PrinterFixture, AChangedInvoiceStopsBothCommands)
{
    order(1, "12", 3);
    // Together these members describe a recalled invoice with changes. Both commands must then
    // stop with a message before a report runs.
    context.order.recallMode = true;
    context.order.invoiceChanges = true;
    context.order.header.Invoice_Number = 44;
    current(1);
    routeRun("12");
    ASSERT_EQ(w.ui.messages().size(), 2u);
    for (const auto& m : w.ui.messages())
        EXPECT_EQ(m.title, QStringLiteral("Invoice: Changes Made"));
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(field(1, "Picklist_Printed"), 0);
}

TEST_F(PrinterFixture, TheTextAndLandscapePickListsGoToThePickListPrinter)
{
    // This index leads to Warehouse Label, not to the PDF printer that the fixture sets on the
    // control.
    w.session->settings.picklistPrinterIndex = 2;
    order(1, "12", 3);
    setup.pickReport = QStringLiteral("Custom1");
    current(1, true);
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    // Custom1 goes out as pages without passing through the report hook, and the request for a
    // preview makes no difference.
    EXPECT_EQ(w.printers.jobs().at(0).kind, QStringLiteral("pages"));
    EXPECT_EQ(w.printers.jobs().at(0).deviceName, QStringLiteral("Warehouse Label"));
    EXPECT_TRUE(runs.isEmpty());

    // The second member asks for landscape.
    setup = {QStringLiteral("PICKLIST"), true};
    w.session->settings.stampedInventoryEnabled = true;
    // Starts empty, so a hook that is not reached cannot pass as landscape.
    std::optional<QPageLayout::Orientation> orientation;
    QString printerName, stamped;
    // Starts as Window, so finding Printer below proves that it was set in spite of the preview
    // flag.
    report::Destination destination = report::Destination::Window;
    hooks.run = [&](report::ReportControl& c) {
        orientation = c.orientation();
        printerName = c.printerName();
        destination = c.destination();
        // Formula 2 is expected to stay empty here even with stamped stock switched on.
        stamped = c.formula(2);
        c.run();
    };
    current(1, true);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(printerName, QStringLiteral("Warehouse Label"));
    EXPECT_EQ(destination, report::Destination::Printer);
    EXPECT_EQ(stamped, QString());
    EXPECT_EQ(w.printers.jobs().back().deviceName, QStringLiteral("Warehouse Label"));
    EXPECT_EQ(w.printers.jobs().back().kind, QStringLiteral("pages"));
}

TEST_F(PrinterFixture, ANewDataFolderPrintsWithItsDefaultDefinition)
{
    // Takes away the fixture's copy, so the definition has to come from the installation.
    QFile::remove(w.dataFolder() + QStringLiteral("PICKLIST.rpt"));
    EXPECT_TRUE(data::installDefaultReports(app::catalogue(), w.dataFolder())
                    .contains(QStringLiteral("PICKLIST.rpt")));
    // The name in a new database's Settings has no extension and must fit the file just installed.
    const QString named =
        w.main().scalar(QStringLiteral("SELECT Picklist_FileName FROM Settings")).toString();
    EXPECT_EQ(named, QStringLiteral("PICKLIST"));
    setup.pickReport = named;
    order(1, "12", 3);
    current(1);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(field(1, "Picklist_Printed"), -1);
    EXPECT_EQ(QDir(w.dataFolder() + QStringLiteral("PDF")).entryList(QDir::Files).size(), 1);
}

TEST_F(PrinterFixture, ARetailLabelRunMarksEveryLabelledOrderAndTheLabelFlagIsItsOwn)
{
    Settings& s = w.session->settings;
    s.retailLabelMode = 1;
    s.taxRightPath = w.root() + QStringLiteral("stamps/");
    QDir().mkpath(s.taxRightPath);
    QStringList banners; // the banner line of every order, in the one document of the run
    int documents = 0;
    // Catches the label document in place of printing it. Each banner is cut at its first slash,
    // which leaves the customer and the order.
    hooks.printLabels = [&](const print::TextDocument& doc) {
        ++documents;
        for (const QString& l : doc.plainText().split(QStringLiteral("\r\n")))
            if (l.startsWith(QStringLiteral("   CUSTOMER  "))) banners << l.section(QStringLiteral(" / "), 0, 0);
    };
    // Order 2 comes first both by entry and by stop, so banners running 1, 2 show that labels
    // follow neither.
    order(2, "12", 9);
    order(1, "12", 3);
    EXPECT_EQ(routeRun("12"), 2);
    EXPECT_EQ(documents, 1);
    // by customer, then order
    EXPECT_EQ(banners, (QStringList{QStringLiteral("   CUSTOMER  1 : SHOP    Order: 1"),
                                    QStringLiteral("   CUSTOMER  1 : SHOP    Order: 2")}));
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(field(1, "Picklist_Printed"), -1);
    // A label run marks its orders as printed but writes no tax stamping file and runs no report.
    EXPECT_FALSE(QFile::exists(s.taxRightPath + QStringLiteral("1.IMP")));
    updateLabelFlag(*w.session, 2);
    EXPECT_EQ(field(2, "Labels_Printed"), -1);
    // The label run itself leaves Labels_Printed alone; updateLabelFlag() sets it, and just for
    // the order it is given.
    EXPECT_EQ(field(1, "Labels_Printed"), 0);
}

TEST_F(PrinterFixture, AFieldCutInTheTaxStampingFileIsToldAndThePickListStillPrints)
{
    Settings& s = w.session->settings;
    s.taxRightPath = w.root() + QStringLiteral("stamps/");
    QDir().mkpath(s.taxRightPath);
    // Too long for its field in the tax stamping file, so it is cut, and the message ends with the
    // column's name.
    w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 1}},
                    {{QStringLiteral("C_Name"), QStringLiteral("A NAME OF FORTY CHARACTERS, NO LESS, OK!")}});
    order(1, "12", 3);
    current(1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Tax Stamping File"));
    EXPECT_TRUE(w.ui.messages().at(0).text.endsWith(QStringLiteral("C_Name")));
    EXPECT_EQ(runs.size(), 1);
    // Trouble with the stamping file does not hold up the pick list or its mark.
    EXPECT_EQ(field(1, "Picklist_Printed"), -1);
    // A folder that is not there: told with the file's name, and the pick list still prints.
    s.taxRightPath = w.root() + QStringLiteral("nowhere/");
    w.ui.clear();
    // The order on screen prints again although it is already marked, unlike in a route run with
    // both ticks set.
    current(1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages().at(0).text.startsWith(QStringLiteral("The tax stamping file ") +
                                                      s.taxRightPath +
                                                      QStringLiteral("1.IMP could not be written.")));
    EXPECT_EQ(runs.size(), 2);
}

} // namespace
} // namespace kx::picking
