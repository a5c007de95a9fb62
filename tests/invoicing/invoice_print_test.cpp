/*
 * Checks what the invoice printer asks of a report control and, in a few tests, what the printed
 * PDF then says. PrintWorld sets up one customer, order and invoice, and its run hook stands
 * between printer and report control: it records a run first and carries it out only when
 * reallyRun is set. Tests change the config, context, settings or database before they print, then
 * read what that print left in runs, in the totals or in the user messages. print() goes through
 * printInvoice, while the tests of what follows an invoice, such as the change-due window or a
 * second receipt, call printLoop. The last two tests call the printer choice, the rebate check and
 * the cache refresh directly.
 */
#include "invoicing/invoice_print.h"
#include "invoicing/invoice_run.h"
#include "orders/order_repository.h"
#include "platform/report_fixture.h"
#include "support/builders.h"
#include "support/report_lines.h"
#include "support/test_world.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// What one run of a report control was asked to do.
struct PrintRun {
    // The bare file name without its folder, so that expectations don't depend on where the data
    // folder lies.
    QString file;
    QString selection;
    QString caption; // formula 5
    QString balance; // formula 6
    int copies = 0;
    report::Destination destination = report::Destination::Printer;
    QString printer;
};

// Order 700 of customer 120, invoiced as 1001, with the default invoice definition in the data folder
// as INVOICE.rpt and INVOICE2.rpt.
struct PrintWorld {
    test::TestWorld w;
    OrderContext context;
    OrderScreenConfig config;
    OrderPrinters printers;
    // One entry for each call of the run hook, in printing order; it keeps growing when a test
    // prints twice, which is why later checks use back().
    std::vector<PrintRun> runs;
    bool preview = false;
    // While this is false nothing is printed, so a test can ask for a report file that does not
    // exist and still check the request.
    bool reallyRun = false;
    QString pdfFile; // when set, a real run writes the invoice to this PDF file

    PrintWorld()
    {
        // Both names get a copy of the same definition, so formats 0 and 2 can really run. Nothing
        // is copied for format 3, which the missing-file test depends on.
        for (const char* name : {"INVOICE.rpt", "INVOICE2.rpt"})
            QFile::copy(QStringLiteral(":/reports/invoicing/INVOICE.rpt"),
                        w.dataFolder() + QString::fromLatin1(name));
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER SHOP"),
                          {{QStringLiteral("C_InvoiceFormat"), 0}});
        OrderHeader h;
        h.Order_Number = 700;
        h.C_Number = 120;
        h.Invoice_Number = 1001;
        OrderRepository(w.main()).create(h);
        w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), 1001},
                                                     {QStringLiteral("Invoice_Order_Number"), 700},
                                                     {QStringLiteral("C_Number"), 120},
                                                     {QStringLiteral("Invoice_Date"), QDate(2026, 12, 17)},
                                                     {QStringLiteral("Invoice_Total"), 25.0}});
        // Ten at 2.50 make the 25.00 of the invoice total. The price equals the reference price,
        // so the order starts without a rebate, and tests that want one lower Price.
        test::addOrderLine(w.main(), 700, 1, 11, 10.0,
                           {{QStringLiteral("Quantity_Ordered"), 10.0},
                            {QStringLiteral("Price"), 2.5},
                            {QStringLiteral("Description"), QStringLiteral("COLA 12OZ")},
                            {QStringLiteral("Sales_Category"), 1},
                            {QStringLiteral("Price_Reference"), 2.5}});
        context.order.header = h;
        context.order.currentOrder = 700;
        context.order.currentCustomer = 120;
        loadCustomer();
        config.invoiceReport = QStringLiteral("INVOICE");
        config.invoiceCopies = 1;
        printers.OrderRpt.name = PrinterCatalog::pdfPrinterName();
        printers.labelRpt.name = QStringLiteral("Warehouse Label");
    }
    // The context holds a row read earlier, so a later change to the Customer table shows there
    // only after this is called again.
    void loadCustomer()
    {
        context.customerContext.row =
            w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
    }
    // Updates the table and then reloads the row, so that the database and the context agree on
    // the format before printing.
    void invoiceFormat(int format)
    {
        w.main().execute(QStringLiteral("UPDATE Customer SET C_InvoiceFormat = :f"),
                         {{QStringLiteral(":f"), format}});
        loadCustomer();
    }
    // The hooks capture this world by pointer and must not outlive it. They read preview, pdfFile
    // and reallyRun when they are called, so a test may still change these after taking the hooks.
    InvoicePrintHooks hooks()
    {
        InvoicePrintHooks h;
        h.preview = [this] { return preview; };
        h.run = [this](report::ReportControl& r) {
            // Recorded before the redirection to a file below, so destination and printer show
            // what the invoice printer asked for even when the output goes to a PDF file.
            runs.push_back({QFileInfo(r.reportFileName()).fileName(), r.selectionFormula(), r.formula(5),
                            r.formula(6), r.copies(), r.destination(), r.printerName()});
            // Every run gets the same file name, so after several copies the file is read as the
            // output of the last one.
            if (!pdfFile.isEmpty()) {
                r.setDestination(report::Destination::File);
                r.setPrintFileName(pdfFile);
            }
            if (reallyRun) r.run();
        };
        return h;
    }
    // Builds a new InvoiceContext and printer each time, but over the same session, config and
    // context: totals written by one print are still there for the next unless the test resets
    // them.
    void print(bool reprint = false)
    {
        InvoiceContext c(*w.session, config, context);
        c.reprintOnly = reprint;
        InvoicePrinter(c, printers, hooks()).printInvoice();
    }
};

TEST(InvoicePrint, TheFormatNumberChoosesTheReportFileAndTheSelectionNamesTheOrder)
{
    struct Case {
        int format;
        const char* file;
        int overrideInvoiceType;
    };
    // The format number is added to the configured name INVOICE, and 0 adds nothing: 0 gives
    // INVOICE.rpt and 2 gives INVOICE2.rpt. INVOICE1.rpt is not among the copied files, which does
    // not matter because these runs are only recorded.
    const Case cases[] = {{0, "INVOICE.rpt", 0}, {1, "INVOICE1.rpt", 1}, {2, "INVOICE2.rpt", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        PrintWorld p;
        p.invoiceFormat(c.format);
        // A value that no case expects, so the check below proves that printing sets it: to 1 for
        // format 1, and back to 0 for formats 0 and 2.
        p.context.order.overrideInvoiceType = 7;
        p.print();
        ASSERT_EQ(p.runs.size(), 1u);
        EXPECT_EQ(p.runs[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(p.runs[0].selection, QStringLiteral("{Invoices.Invoice_Order_number} = 700 And "
                                                      "{Order_Header.Order_Number} = 700"));
        EXPECT_EQ(p.runs[0].destination, report::Destination::Printer);
        EXPECT_EQ(p.context.order.overrideInvoiceType, c.overrideInvoiceType);
    }
}

// The default definition prints the invoice to the built-in PDF printer.
TEST(InvoicePrint, TheDefaultDefinitionPrintsTheInvoiceToPdf)
{
    PrintWorld p;
    p.invoiceFormat(2);
    p.reallyRun = true;
    p.print();
    // A failed run is told to the user, as the missing-file test shows, so an empty list means the
    // definition loaded and ran.
    EXPECT_TRUE(p.w.ui.messages().empty());
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].printer, PrinterCatalog::pdfPrinterName());
}

// Uses EXPECT because the fatal ASSERT macros of GoogleTest work only in functions returning void.
// If the file can't be opened the failure is noted and an empty text goes back to the comparison.
QString goldenText(const char* name)
{
    QFile f(QStringLiteral(KX_INVOICING_GOLDEN) + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// The text with each run of blanks made one: the PDF's text places words by their position on the page,
// so its blanks shift with the width of the printing time (9:59 or 10:00) in the page header.
QString spacedOnce(QString text)
{
    // Matches spaces only, so line breaks stay and the comparison still sees which line a word is
    // on.
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return text.replace(blanks, QStringLiteral(" "));
}

// The PDF's text with the time of printing masked and the ends of lines trimmed.
QString printedText(const QString& pdf)
{
    // Needs a date followed by a time, such as 12/17/2026 9:59 AM. A date alone, like the invoice
    // date, is left as it is and stays part of the comparison.
    static const QRegularExpression printed(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d [AP]M"));
    QStringList lines;
    for (QString line : test::pdfText(pdf).split(QLatin1Char('\n'))) {
        line.replace(printed, QStringLiteral("[printed]"));
        // Form feeds are trimmed along with blanks, in whatever order they end the line, so a page
        // end leaves no trace in the text.
        while (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\f')))
            line.chop(1);
        lines << line;
    }
    // Drops the empty lines at the end, after which exactly one line break is added, so the text
    // ends the same way however much white space the page leaves.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A two-line invoice with sales tax and a delivery charge, for a customer who owes 243.19 on earlier
// invoices, printed to PDF and read back: the distributor's address and telephone under its name,
// the Amount column ending with the subtotal, the tax, the charges and the total, each once, and the
// balance before this invoice.
TEST(InvoicePrint, ATwoLineInvoiceWithTaxAndABalancePrintsItsTotalsOnce)
{
    PrintWorld p;
    db::Database& db = p.w.main();
    db.execute(QStringLiteral("UPDATE Distributor SET D_Addr1 = '40 Mill Road', D_City = 'Troy', "
                              "D_State = 'NY', D_Zip = '12180', D_Phone = '5185550142'"));
    // Ordered 4 but 3.0 is the quantity that is charged: 3 at 4.25 make 12.75, while 4 would make
    // 17.00 and break the subtotal expected below.
    test::addOrderLine(db, 700, 2, 12, 3.0,
                       {{QStringLiteral("Quantity_Ordered"), 4.0},
                        {QStringLiteral("Price"), 4.25},
                        {QStringLiteral("Description"), QStringLiteral("CHIPS 2OZ")},
                        {QStringLiteral("Sales_Category"), 2}});
    db.execute(QStringLiteral("UPDATE Invoices SET Invoice_SalesTax = 2.27, Delivery_Charge = 5, "
                              "Invoice_Total = 45.02"));
    // Invoice 980 is paid in full and adds nothing; 990 leaves 300 - 56.81 = 243.19. The entry of
    // 1001 must be left out, or the previous balance would come to 288.21.
    const struct {
        int invoice;
        const char* date;
        double amount, applied;
    } receivables[] = {{980, "2026-10-02", 100, 100},
                       {990, "2026-11-20", 300, 56.81},
                       {1001, "2026-12-17", 45.02, 0}}; // this invoice's own entry
    for (const auto& r : receivables)
        test::addReceivable(db,
                  {{QStringLiteral("C_Number"), 120},
                   {QStringLiteral("Invoice_Number"), r.invoice},
                   {QStringLiteral("AR_Date"), QString::fromLatin1(r.date)},
                   {QStringLiteral("Amount"), r.amount},
                   {QStringLiteral("Applied"), r.applied}});
    p.w.session->settings.printBalanceOnInvoice = true;
    p.reallyRun = true;
    p.pdfFile = p.w.root() + QStringLiteral("invoice.pdf");
    p.print();
    // Stops here when the run failed, since there would be no PDF worth reading. The message text
    // is read only when the check fails, that is when the list has an entry.
    ASSERT_TRUE(p.w.ui.messages().empty()) << p.w.ui.messages()[0].text.toStdString();
    const QString text = printedText(p.pdfFile);
    // The subtotal is 25.00 + 12.75 = 37.75. With 2.27 tax and 5.00 delivery the total is 45.02.
    // Counting them, rather than looking for them, catches a total printed twice.
    EXPECT_EQ(text.count(QStringLiteral("$37.75")), 1);
    EXPECT_EQ(text.count(QStringLiteral("$45.02")), 1);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Previous Balance +\\$243\\.19"))));
    // Only the blanks of the golden text are evened out here, so the golden file itself must
    // already hold [printed] in place of the time, trimmed lines and a single line break at its
    // end.
    EXPECT_EQ(spacedOnce(text).toStdString(), spacedOnce(goldenText("invoice_two_lines.txt")).toStdString());

    // Without balances on invoices no balance line prints, rather than a balance of 0.
    p.w.session->settings.printBalanceOnInvoice = false;
    // Prints to the same PDF file again, so the text read next is that of the second print.
    p.print();
    EXPECT_FALSE(printedText(p.pdfFile).contains(QStringLiteral("Balance")));
}

TEST(InvoicePrint, CopiesFollowTheSettingsOrTheChoiceAndZeroPrintsNothingOnANewInvoice)
{
    struct Case {
        const char* proves;
        int invoiceCopies;
        int overrideCopies;
        bool reprint;
        std::size_t runs;
        int copies;
    };
    // An override of -1 means no choice was made and the configured 2 copies apply; any other
    // value in the table replaces them. Zero suppresses a new invoice altogether, but a reprint
    // with zero still prints one copy.
    const Case cases[] = {
        {"not chosen", 2, -1, false, 1, 2},      {"chosen as the settings", 2, 2, false, 1, 2},
        {"chosen otherwise", 2, 3, false, 1, 3}, {"zero on a new invoice", 2, 0, false, 0, 0},
        {"zero on a reprint", 2, 0, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        PrintWorld p;
        p.config.invoiceCopies = c.invoiceCopies;
        p.context.order.overrideCopies = static_cast<std::int16_t>(c.overrideCopies);
        p.print(c.reprint);
        ASSERT_EQ(p.runs.size(), c.runs);
        // With zero runs expected there is no first entry to read.
        if (c.runs) { EXPECT_EQ(p.runs[0].copies, c.copies); }
    }
}

TEST(InvoicePrint, CopyCaptionsPrintOneCopyEachWithItsCaption)
{
    PrintWorld p;
    p.config.copyText = true;
    p.config.copyText1 = QStringLiteral("CUSTOMER");
    p.config.copyText2 = QStringLiteral("OFFICE");
    p.config.copyText3 = QStringLiteral("DRIVER");
    // With captions on, three copies become three runs of one copy instead of one run of three,
    // because the caption is a formula of the report and has one value for a whole run.
    p.config.invoiceCopies = 3;
    p.print();
    ASSERT_EQ(p.runs.size(), 3u);
    const char* captions[] = {"copyText='CUSTOMER'", "copyText='OFFICE'", "copyText='DRIVER'"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.runs[i].caption, QString::fromLatin1(captions[i]));
        EXPECT_EQ(p.runs[i].copies, 1);
    }

    // Preview: one run to the window, no captions.
    PrintWorld q;
    q.config.copyText = true;
    q.config.invoiceCopies = 3;
    q.preview = true;
    q.print();
    ASSERT_EQ(q.runs.size(), 1u);
    EXPECT_EQ(q.runs[0].destination, report::Destination::Window);
    EXPECT_EQ(q.runs[0].caption, QString());
}

// With the later copies on the fourth printer, a "REBATES" second copy prints the rebates report only
// when a cigarette line is priced below its reference price.
TEST(InvoicePrint, TheRebatesCopyPrintsOnlyWithRebates)
{
    for (const bool rebates : {false, true}) {
        SCOPED_TRACE(rebates);
        PrintWorld p;
        // Sends the copies after the first to labelRpt, which PrintWorld names Warehouse Label;
        // the first stays on the invoice printer.
        p.w.session->settings.invoiceCopiesLabel = true;
        p.config.copyText = true;
        p.config.copyText1 = QStringLiteral("ONE");
        // Written in mixed case here and in capitals in the next test: the caption is recognised
        // either way.
        p.config.copyText2 = QStringLiteral("Rebates");
        p.config.copyText3 = QStringLiteral("THREE");
        p.config.invoiceCopies = 3;
        // Puts the price at 2.25, below the reference price of 2.50, which makes the line a
        // rebate.
        if (rebates) p.w.main().execute(QStringLiteral("UPDATE Order_Detail SET Price = 2.25"));
        p.print(true);
        std::vector<QString> files;
        for (const PrintRun& r : p.runs)
            files.push_back(r.file + QLatin1Char('@') + r.printer);
        // Without rebates the second copy is dropped, not replaced, leaving two runs. With rebates
        // there are three, and the third is expected from the rebates file as well.
        std::vector<QString> expected = {QStringLiteral("INVOICE.rpt@Kestrix PDF")};
        if (rebates) expected.push_back(QStringLiteral("INVOICErebates.rpt@Warehouse Label"));
        expected.push_back((rebates ? QStringLiteral("INVOICErebates.rpt") : QStringLiteral("INVOICE.rpt")) +
                           QStringLiteral("@Warehouse Label"));
        EXPECT_EQ(files, expected);
        // The third copy keeps its own caption even when the second was dropped; captions don't
        // move up.
        EXPECT_EQ(p.runs.back().caption, QStringLiteral("copyText='THREE'"));
    }
}

TEST(InvoicePrint, TheRebatesCopyPrintsWithItsDefaultDefinition)
{
    PrintWorld p;
    p.w.session->settings.invoiceCopiesLabel = true;
    p.config.copyText = true;
    p.config.copyText1 = QStringLiteral("ONE");
    p.config.copyText2 = QStringLiteral("REBATES");
    p.config.invoiceCopies = 2;
    p.w.main().execute(QStringLiteral("UPDATE Order_Detail SET Price = 2.25"));
    p.reallyRun = true;
    p.pdfFile = p.w.root() + QStringLiteral("rebates.pdf"); // the last copy, the rebates one
    p.print(true);
    EXPECT_TRUE(p.w.ui.messages().empty());
    ASSERT_EQ(p.runs.size(), 2u);
    EXPECT_EQ(p.runs[1].file, QStringLiteral("INVOICErebates.rpt"));
    const QString text = test::pdfText(p.pdfFile);
    // The rebate is 2.50 - 2.25 = 0.25 a piece, and for the 10 pieces of the line $2.50.
    for (const char* shown : {"REBATES", "COLA 12OZ", "0.25", "$2.50", "Total Rebates"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
}

TEST(InvoicePrint, AMissingFileIsToldAndTheInvoiceStaysRecorded)
{
    PrintWorld p;
    // Format 3 asks for INVOICE3.rpt, which PrintWorld does not copy. The run must be a real one,
    // since the failure comes from running the report and not from setting it up.
    p.invoiceFormat(3);
    p.reallyRun = true;
    p.print();
    ASSERT_EQ(p.w.ui.messages().size(), 1u);
    const QString text = p.w.ui.messages()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Invoice format not found or printer error.\r\n\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nInvoice was recorded but could not be printed.")));
    // The title joins the configured report name, the customer's format number and the error
    // number.
    EXPECT_EQ(p.w.ui.messages()[0].title, QStringLiteral("Format: INVOICE 3 Error: 20507"));
    // The invoice row inserted by PrintWorld must still be there: a failed print may not undo the
    // recording.
    EXPECT_EQ(p.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")).toInt(), 1);
}

TEST(InvoicePrint, TheChangeDueWindowFollowsANewCounterSaleOnly)
{
    for (const bool reprint : {false, true}) {
        PrintWorld p;
        // Marks the order as a counter sale; the house-charge tests below set it for the same
        // reason.
        p.config.pricingOption = QStringLiteral("POS");
        int shown = 0;
        InvoicePrintHooks hooks = p.hooks();
        // Only counts the calls. The counter is captured by reference, and both it and the hooks
        // last for one round of the loop.
        hooks.changeDue = [&shown] { ++shown; };
        InvoiceContext c(*p.w.session, p.config, p.context);
        c.reprintOnly = reprint;
        InvoicePrinter(c, p.printers, hooks).printLoop();
        EXPECT_EQ(shown, reprint ? 0 : 1);
        EXPECT_EQ(p.runs.size(), 1u);
    }
}

TEST(InvoicePrint, AHouseChargeGetsExactlyOneSecondReceipt)
{
    // The setting works as a switch, not as a number: 0 gives the invoice alone, while 1 and 2
    // both give the invoice and one more receipt.
    for (const int receipts : {0, 1, 2}) {
        SCOPED_TRACE(receipts);
        PrintWorld p;
        p.config.pricingOption = QStringLiteral("POS");
        p.w.session->settings.houseChargeReceipts = receipts;
        p.context.totals.POS_HouseCharge = true;
        InvoiceContext c(*p.w.session, p.config, p.context);
        InvoicePrinter(c, p.printers, p.hooks()).printLoop();
        EXPECT_EQ(p.runs.size(), receipts > 0 ? 2u : 1u);
    }
}

// The second house-charge receipt is the receipt: one copy on the invoice printer with its caption,
// whatever copies and captions the invoice has, showing the balance the user picked for the invoice
// without asking again.
TEST(InvoicePrint, TheSecondHouseChargeReceiptPrintsTheReceiptOnce)
{
    PrintWorld p;
    Settings& s = p.w.session->settings;
    p.config.pricingOption = QStringLiteral("POS");
    s.houseChargeReceipts = 1;
    s.invoiceCopiesLabel = true;
    s.printBalanceOnInvoice = true;
    s.promptBalanceOnInvoice = true;
    p.config.copyText = true;
    p.config.copyText1 = QStringLiteral("STORE");
    p.config.copyText2 = QStringLiteral("OFFICE");
    p.config.invoiceCopies = 2;
    p.context.totals.POS_HouseCharge = true;
    // An open entry of 80 on an earlier invoice, so there is a balance to ask about.
    test::addReceivable(p.w.main(),
                      {{QStringLiteral("C_Number"), 120},
                       {QStringLiteral("Invoice_Number"), 990},
                       {QStringLiteral("AR_Date"), QStringLiteral("2026-11-20")},
                       {QStringLiteral("Amount"), 80.0},
                       {QStringLiteral("Applied"), 0.0}});
    int asked = 0;
    InvoicePrintHooks hooks = p.hooks();
    // The hook is offered the full open balance of 80 and answers 12.50. That lower figure shows
    // in the results which of the two amounts each receipt printed.
    hooks.chooseBalance = [&asked](const BalanceSelectionInput& input) {
        ++asked;
        EXPECT_EQ(input.zBalance, Currency::fromNumber(80));
        return Currency::fromNumber(12.5);
    };
    // One context and one printer serve both the invoice and the receipt, so the balance chosen
    // for the first is at hand for the second, and asked stays at 1.
    InvoiceContext c(*p.w.session, p.config, p.context);
    InvoicePrinter(c, p.printers, hooks).printLoop();
    EXPECT_EQ(asked, 1);
    // Joins printer, copies, caption and balance of each run into one text, so a single comparison
    // checks the order of the runs too.
    std::vector<QString> printed;
    for (const PrintRun& r : p.runs)
        printed.push_back(r.printer + QStringLiteral(" x") + QString::number(r.copies) + QLatin1Char(' ') +
                          r.caption + QLatin1Char(' ') + r.balance);
    EXPECT_EQ(printed,
              (std::vector<QString>{
                  QStringLiteral("Kestrix PDF x1 copyText='STORE' previousBalance=12.5"),
                  QStringLiteral("Warehouse Label x1 copyText='OFFICE' previousBalance=12.5"),
                  QStringLiteral("Kestrix PDF x1 copyText='HOUSE CHARGE RECEIPT' previousBalance=12.5")}));
}

TEST(InvoicePrint, TheBalanceAsItStandsGoesToTheScreenAndTheChosenBalanceOnlyToTheInvoice)
{
    PrintWorld p;
    Settings& s = p.w.session->settings;
    s.printBalanceOnInvoice = true;
    // Adds 80 on an earlier invoice and 25 on the invoice being printed. With the payment of -30
    // below the balance is 80 - 30 = 50; counting the invoice's own entry would make it 75.
    for (const auto& [invoice, amount] : {std::pair{990, 80.0}, std::pair{1001, 25.0}})
        test::addReceivable(p.w.main(),
                          {{QStringLiteral("C_Number"), 120},
                           {QStringLiteral("Invoice_Number"), invoice},
                           {QStringLiteral("AR_Date"), QStringLiteral("2026-11-20")},
                           {QStringLiteral("Amount"), amount},
                           {QStringLiteral("Applied"), 0.0}});
    // A payment is saved without an invoice number; it counts.
    test::addReceivable(p.w.main(),
                      {{QStringLiteral("C_Number"), 120},
                       {QStringLiteral("Invoice_Number"), QVariant()},
                       {QStringLiteral("AR_Type"), QStringLiteral("C")},
                       {QStringLiteral("AR_Date"), QStringLiteral("2026-11-25")},
                       {QStringLiteral("Amount"), -30.0},
                       {QStringLiteral("Applied"), 0.0}});
    p.print();
    // A reference, not a copy: it goes on showing the context's totals after they are reset and
    // filled by the second print.
    const OrderTotals& t = p.context.totals;
    EXPECT_EQ(t.myTotalBalance, Currency::fromNumber(50)); // the invoice's own entry left out
    EXPECT_EQ(t.CreditCheck_Previous_Balance, Currency::fromNumber(50));
    EXPECT_TRUE(t.arBalanceShown);
    EXPECT_EQ(p.runs.back().balance, QStringLiteral("previousBalance=50"));

    // Clears what the first print left, so the second half can tell a value that was not set from
    // an old 50.
    p.context.totals = OrderTotals{};
    s.promptBalanceOnInvoice = true;
    InvoicePrintHooks hooks = p.hooks();
    hooks.chooseBalance = [](const BalanceSelectionInput&) { return Currency::fromNumber(12.5); };
    InvoiceContext c(*p.w.session, p.config, p.context);
    InvoicePrinter(c, p.printers, hooks).printInvoice();
    // A chosen balance reaches the total used for the invoice, but the credit check figure stays
    // at zero and nothing is marked as shown, because 12.50 is not what the customer really owes.
    EXPECT_EQ(t.myTotalBalance, Currency::fromNumber(12.5));
    EXPECT_EQ(t.CreditCheck_Previous_Balance, Currency());
    EXPECT_FALSE(t.arBalanceShown);
    EXPECT_EQ(p.runs.back().balance, QStringLiteral("previousBalance=12.5"));
}

TEST(InvoicePrint, PrinterChoiceByNameOrPosition)
{
    test::TestWorld w;
    Settings& s = w.session->settings;
    s.invoicePrinterName = QStringLiteral("Office Laser");
    // The picklist printer is given by its position in the printer list and the invoice printer by
    // name, so one call covers both ways of choosing.
    s.picklistPrinterIndex = 2;
    s.reportPrinterDevice = QStringLiteral("nowhere");
    const OrderPrinters p = choosePrinters(s, w.printers, 3);
    EXPECT_EQ(p.OrderRpt.name, QStringLiteral("Office Laser"));
    EXPECT_EQ(p.OrderRpt.copies, 3);
    EXPECT_EQ(p.Pickrpt.name, QStringLiteral("Warehouse Label"));
    EXPECT_EQ(p.labelRpt.name, QStringLiteral("Front Counter"));
    EXPECT_EQ(p.labelRpt.destination, report::Destination::Window);

    // No printer stands at position 9, so the setup must return false and tell the user once.
    s.picklistPrinterIndex = 9;
    ReportPrinterSetup setup;
    EXPECT_FALSE(setup.setPrinter(*w.session, OrderScreenConfig{}));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(
        w.ui.messages()[0].text,
        QStringLiteral("Printer settings are incorrect for this workstation. Click 'Setup | View Workstation "
                       "Options'; Set valid invoice/picklist printers."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 9"));

    OrderPrinters defaults;
    s.reportPrinterIndex = 1;
    resetDefaultPrinter(s, w.printers, defaults);
    EXPECT_EQ(defaults.OrderRpt.name, QStringLiteral("Office Laser"));
}

TEST(InvoicePrint, RebatesAndTheCacheRefresh)
{
    PrintWorld p;
    // The comparison is strict: 2.50 against a reference of 2.50 is no rebate, 2.40 is.
    EXPECT_FALSE(confirmRebates(p.w.main(), 700)); // priced exactly at its reference
    p.w.main().execute(QStringLiteral("UPDATE Order_Detail SET Price = 2.4"));
    EXPECT_TRUE(confirmRebates(p.w.main(), 700));

    // Both answers are prepared before the call, because the questions come up while
    // refreshInvoiceCache is running.
    p.w.ui.answer(Answer::Yes);
    p.w.ui.answer(Answer::No);
    refreshInvoiceCache(*p.w.session);
    ASSERT_EQ(p.w.ui.messages().size(), 2u);
    EXPECT_EQ(p.w.ui.messages()[0].text, QStringLiteral("Refresh ?"));
    EXPECT_EQ(p.w.ui.messages()[0].title, QStringLiteral("Refresh Invoice Data Before Print"));
}

} // namespace
} // namespace kx::invoicing
