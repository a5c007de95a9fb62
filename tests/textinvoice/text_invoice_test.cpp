/*
 * Prints invoices into memory from a small test database and checks the resulting lines, columns,
 * counters and totals. A world object holds the database, order, settings and replaceable parts of
 * a print. Printing builds a new printer from them, catches its document in a string and copies
 * its state out. The carry outlives the printer, so page length and custom lines can pass from one
 * print to the next. Derived worlds install the standard parts and swap some for small lambdas. To
 * isolate the lines of one part, they print with and without it and take the difference.
 */
#include "admin/receipt_lines.h"
#include "common/text.h"
#include "invoicing/invoice_print.h"
#include "invoicing/invoice_run.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_base1.h"
#include "textinvoice/text_invoice_base2.h"
#include "textinvoice/text_invoice_detail.h"
#include "textinvoice/text_invoice_footer.h"
#include "textinvoice/text_invoice_openings.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace kx::textinvoice
{

using namespace kx::invoicing;
using namespace kx::orders;

namespace
{

// The golden folder and the name are joined without a separator, so the folder macro must end with
// one. Bytes are read as Latin-1, one character per byte. A file that cannot be opened gives an
// empty string, so a wrong name shows up as a failed comparison with the printed text and not as
// an error about the file.
QString textGolden(const char* name)
{
    QFile f(QStringLiteral(KX_TEXTINVOICE_GOLDEN) + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The printed text with LF line ends, as the golden files hold it.
QString unixText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Splits at line feeds after the line ends are unified. The line end that closes the text leaves
// one empty piece behind, and that one piece is dropped: "A\r\nB\r\n" gives A and B. An empty line
// printed last survives, since just one piece goes, and an empty document gives an empty list. A
// form feed is no line end here, so it stays in front of the first line of the next sheet.
QStringList linesOf(const QString& text)
{
    QStringList lines = unixText(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Order 700 of customer 120 invoiced as 1001 on 12-17-2026, a distributor with three header lines.
struct TextWorld {
    test::TestWorld w;
    // The order as the printer receives it. It holds copies of database values, so a test that
    // changes a table may have to change this as well; which of the two counts depends on the
    // value printed.
    OrderContext context;
    OrderScreenConfig config;
    // Handed to the printer of each print and kept by the world. DETAIL_LINES, the custom invoice
    // lines and the running price totals can be read here after the printer is gone, and a later
    // print starts with what an earlier one left, as the page length of layout 30 shows.
    TextInvoiceCarry carry;
    // Copied into the printer at the start of a print. A test changes a part here before it
    // prints; changing it later has no effect on a printer already prepared.
    TextInvoiceParts parts;
    TextInvoiceState state; // as the last print left it
    QString text;           // the last document
    // Grows by one entry per document and is never cleared, so a test that checks it sees the
    // devices of all its prints in order.
    QStringList devices;    // where each document went
    bool reprint = false;
    std::function<receivables::ReceivableBalance()> balance; // the printer's own when empty

    TextWorld()
    {
        // The fourth header line holds blanks, which is not the same as a line without a value.
        // Layout 21 shows the difference: the blank line prints as 40 blanks, while the fifth
        // line, which has no value, prints as an empty line.
        w.setOnlyRow(QStringLiteral("Distributor"),
                     {{QStringLiteral("Header_Line01"), QStringLiteral("VELMORA DISTRIBUTING")},
                      {QStringLiteral("Header_Line02"), QStringLiteral("12 MILL ROAD")},
                      {QStringLiteral("Header_Line03"), QStringLiteral("SPRINGFIELD IL")},
                      {QStringLiteral("Header_Line04"), QStringLiteral("   ")}});
        // These values come back in the expected lines of several tests, for example ST-88 in the
        // resale line of layout 13, NET 10 in the order line of layout 14 and CS1 in the customer
        // ID of layout 21. Changing one here changes the golden headers too.
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER SHOP"),
                          {{QStringLiteral("C_CoName"), QStringLiteral("CORNER SHOP INC")},
                           {QStringLiteral("C_Address"), QStringLiteral("5 MAIN ST")},
                           {QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD")},
                           {QStringLiteral("C_State"), QStringLiteral("IL")},
                           {QStringLiteral("C_Zip"), QStringLiteral("62701")},
                           {QStringLiteral("C_Phone"), QStringLiteral("217-555-0101")},
                           {QStringLiteral("C_Terms"), QStringLiteral("NET 10")},
                           {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("ST-88")},
                           {QStringLiteral("C_CigtLicenseNumber"), QStringLiteral("CL-42")},
                           {QStringLiteral("C_Password"), QStringLiteral("CS1")}});
        test::addOrder(w.main(), 700, 120,
                       {{QStringLiteral("Invoice_Number"), 1001},
                        {QStringLiteral("S_Name"), QStringLiteral("PAT LEE")},
                        {QStringLiteral("C_Truck"), QStringLiteral("12")},
                        {QStringLiteral("C_Stop"), QStringLiteral("7")}});
        // The invoice number stands in the order row, in the invoice row and in the context, and
        // the three must agree for an ordinary print. The date is one day before the day of
        // printing set in prepare(), so a line that showed the wrong one of the two would be
        // noticed.
        w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), 1001},
                                                     {QStringLiteral("Invoice_Order_Number"), 700},
                                                     {QStringLiteral("C_Number"), 120},
                                                     {QStringLiteral("Invoice_Date"), QDate(2026, 12, 17)},
                                                     {QStringLiteral("Invoice_Total"), 25.0}});
        context.order.currentOrder = 700;
        context.order.currentCustomer = 120;
        context.order.header.Invoice_Number = 1001;
        loadCustomer();
        config.invoiceReport = QStringLiteral("CUSTOM04");
        config.invoiceCopies = 1;
    }
    void loadCustomer()
    {
        // The context keeps the row as it was when read. After a change in the Customer table this
        // must run again, or the printer still sees the old values.
        context.customerContext.row =
            w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
    }
    void setCustomer(const QString& field, const QVariant& value)
    {
        // The column name becomes part of the statement, because a bound parameter can stand for a
        // value but not for a name. The value itself is bound. The reload afterwards brings the
        // context in line with the table.
        w.main().execute(QStringLiteral("UPDATE Customer SET ") + field + QStringLiteral(" = :v"),
                         {{QStringLiteral(":v"), value}});
        loadCustomer();
    }
    void prepare(TextInvoicePrinter& p)
    {
        // Date and time are fixed so that the expected texts hold on any day. The clock's 14:05:09
        // prints as 02:05:09 PM in layout 21.
        p.reprintOnly = reprint;
        p.today = QDate(2026, 12, 18);
        p.clock = [] { return QDateTime(QDate(2026, 12, 18), QTime(14, 5, 9)); };
        p.parts = parts;
        // An empty function must not replace the printer's own balance calculation, so it is
        // assigned only when a test has set one.
        if (balance) p.receivableBalance = balance;
        // The document is turned into text here instead of going to a device. The lambda holds a
        // pointer to this world, so the world must outlive the printer. A test that prints twice
        // finds the second document in text, the first being overwritten.
        p.output = [this](const print::TextDocument& doc, const QString& device) {
            text = doc.plainText();
            devices << device;
        };
    }
    // Prints the layout; returns its base layout.
    int print(int layout)
    {
        // A new printer for each print, so nothing of its state can reach the next one except
        // through the carry, the context or the settings.
        TextInvoicePrinter p(*w.session, config, context, carry);
        prepare(p);
        // The argument is changed by the call: it goes in as the layout number and comes back as
        // the base layout, so 22 returns as 4. That is why print() returns its own parameter.
        p.printCustomInvoice(layout);
        // The printer ends with this function, so its state is copied out. When the print throws,
        // this line is not reached and the world keeps the state of the print before.
        state = p.state();
        return layout;
    }
    // The lines one part printed: the layout printed without it and then with it.
    QStringList linesOfPart(TextInvoicePart TextInvoiceParts::*part, int layout)
    {
        // The part is taken out, the invoice printed and its lines counted; then the part is put
        // back and the invoice printed again. Whatever follows the counted lines belongs to the
        // part: a header of 13 lines and a document of 15 give the last two. This holds only if
        // the part prints after everything else that is installed. Text and state afterwards are
        // those of the second print, and devices has grown by two.
        const TextInvoicePart kept = parts.*part;
        parts.*part = nullptr;
        print(layout);
        const qsizetype before = linesOf(text).size();
        parts.*part = kept;
        print(layout);
        return linesOf(text).mid(before);
    }
};

} // namespace

TEST(TextInvoiceLayouts, TheTableGivesEachNumberItsBaseVariantFlagPageLengthAndSource)
{
    // The number is read from the report name without regard to letter case. A name that is no
    // custom layout gives no value instead of 0, so the caller can tell it from a layout number.
    EXPECT_EQ(customLayoutNumber(QStringLiteral("CUSTOM13")), 13);
    EXPECT_EQ(customLayoutNumber(QStringLiteral("custom13")), 13);
    EXPECT_EQ(customLayoutNumber(QStringLiteral("INVOICE")), std::nullopt);

    struct Case {
        int layout, base, x1, x2, x3, flag;
        std::optional<int> lines;
        DetailSource source;
        bool customLines;
    };
    // Layouts 13 and 8 share base 2 and differ in their variants and page length; 22 and 9 share
    // base 4 and differ in the flag. Layout 30 is its own base with no variants and no page
    // length, which is the case where a print keeps the length of the one before.
    const Case cases[] = {
        {13, 2, 1, 1, 0, 0, 48, DetailSource::M, true},
        {8, 2, 1, 0, 0, 0, 46, DetailSource::M, true},
        {22, 4, 1, 0, 0, 22, 46, DetailSource::K, false},
        {9, 4, 1, 0, 0, 0, 46, DetailSource::K, false},
        {17, 2, 7, 7, 0, 0, 48, DetailSource::C, false},
        {19, 2, 7, 7, 7, 19, 58, DetailSource::B, false},
        {3, 3, 0, 0, 0, 0, 54, DetailSource::L, false},
        {30, 30, 0, 0, 0, 0, std::nullopt, DetailSource::M, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const TextInvoiceLayout l = textInvoiceLayout(c.layout);
        EXPECT_EQ(l.base, c.base);
        EXPECT_EQ(l.invoice_xtras, c.x1);
        EXPECT_EQ(l.invoice_xtras2, c.x2);
        EXPECT_EQ(l.invoice_xtras3, c.x3);
        EXPECT_EQ(l.flag, c.flag);
        // Compared as an optional, so a layout without a page length must have no value; a 0 would
        // not match.
        EXPECT_EQ(l.DETAIL_LINES, c.lines);
        EXPECT_EQ(l.source, c.source);
        EXPECT_EQ(l.customLines, c.customLines);
    }
}

TEST(TextInvoiceDriver, SetsTheBaseLayoutFlagsAndPageLengthOfEachPrint)
{
    TextWorld t;
    // Layout 22 is base layout 4 with variant 1, a page of 46 lines and its own flag. The tests of
    // headers, items and footers rely on this split, since several layouts share the code of one
    // base.
    EXPECT_EQ(t.print(22), 4);
    EXPECT_EQ(t.state.invoice_xtras, 1);
    EXPECT_EQ(t.state.invoice_xtras2, 0);
    EXPECT_EQ(t.carry.DETAIL_LINES, 46);
    EXPECT_TRUE(t.state.layoutFlag(22));

    // Printing 19 and then 24 shows that the flags exclude one another: of 19 to 27 just 24 is on
    // afterwards, and the flag of the earlier print does not linger.
    t.print(19);
    t.print(24);
    for (int n = 19; n <= 27; ++n)
        EXPECT_EQ(t.state.layoutFlag(n), n == 24) << n;

    // Layout 5 sets a page of 57 lines. Layout 30 has no length of its own, so the 57 stays in the
    // carry, while the variants are set back to 0.
    t.print(5);
    EXPECT_EQ(t.print(30), 30);
    EXPECT_EQ(t.state.invoice_xtras, 0);
    EXPECT_EQ(t.carry.DETAIL_LINES, 57); // the previous page length
}

TEST(TextInvoiceLayouts, DetailSourcesOrderTheLinesOnBothEngines)
{
    test::TestWorld w;
    db::Database& db = w.main();
    struct Line {
        int line;
        double shipped;
        const char* delivery;
        int category, priceClass;
        const char* description;
    };
    // The six lines are chosen so that each sort key decides something: a credit, a "D" line, a
    // line with nothing shipped, two categories, two price classes, and two equal descriptions
    // that leave the line number to break the tie. Line n is of item 100 + n and has location 10 -
    // n, so an order by location runs against the line order.
    const Line lines[] = {{1, -1, "", 1, 1, "A RETURN"}, {2, 2, "D", 1, 1, "B DELIVERED"},
                          {3, 0, "", 2, 1, "C NONE"},    {4, 3, "", 2, 1, "A SECOND"},
                          {5, 1, "", 1, 2, "Z FIRST"},   {6, 1, "", 1, 1, "Z FIRST"}};
    for (const Line& l : lines)
        test::addOrderLine(db, 700, l.line, 100 + l.line, l.shipped,
                           {{QStringLiteral("Delivery_Code"), QString::fromLatin1(l.delivery)},
                            {QStringLiteral("Sales_Category"), l.category},
                            {QStringLiteral("Price_Class"), l.priceClass},
                            {QStringLiteral("Location"), 10 - l.line},
                            {QStringLiteral("Description"), QString::fromLatin1(l.description)}});
    // Runs the statement of a source for order 700 and reduces the result to line numbers, so each
    // expectation below reads as a plain sequence. The second argument 1 replaces the order of the
    // source by the line order.
    const auto order = [&](DetailSource source, int overrideSort) {
        std::vector<int> out;
        for (const db::Row& r :
             db.rows(detailSourceSql(source, overrideSort), {{QStringLiteral(":order"), 700}}))
            out.push_back(r.value(QStringLiteral("Line_Number")).toInt());
        return out;
    };
    EXPECT_EQ(order(DetailSource::B, 1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Credits last, then "D" lines last, then category, price class and description; ties by line.
    EXPECT_EQ(order(DetailSource::B, 0), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(order(DetailSource::D, 0), (std::vector<int>{1, 2, 4, 5, 6})); // only shipped lines
    // Layout 3: credits last, then category, vendor and description.
    EXPECT_EQ(order(DetailSource::L, 0), (std::vector<int>{2, 5, 6, 4, 3, 1}));
    // Credits get no special place in this source. Category 1 comes first by description, A
    // RETURN, B DELIVERED and the two Z FIRST in line order, then category 2 with A SECOND before
    // C NONE.
    EXPECT_EQ(order(DetailSource::M, 0), (std::vector<int>{1, 2, 5, 6, 4, 3}));
    // Category 1 by location, the others by line.
    EXPECT_EQ(order(DetailSource::H, 0), (std::vector<int>{6, 5, 2, 1, 3, 4}));
    // By item sequence; lines whose item has no Inventory row come first, by line, on both engines.
    for (const auto& [item, sequence] : {std::pair{101, 4}, std::pair{102, 3}, std::pair{103, 2}})
        test::addItem(db, item, QStringLiteral("ITEM"), {{QStringLiteral("Sequence"), sequence}});
    EXPECT_EQ(order(DetailSource::C, 0), (std::vector<int>{4, 5, 6, 3, 2, 1}));
    // For these sources the check is that the statement runs and returns all six lines; their
    // order is not tested here.
    for (DetailSource s : {DetailSource::A, DetailSource::E, DetailSource::F,
                           DetailSource::G, DetailSource::I, DetailSource::J, DetailSource::K})
        EXPECT_EQ(order(s, 0).size(), 6u);
}

TEST(TextInvoiceLayouts, CustomInvoiceLinesAreFiveItemsCutTo80)
{
    TextWorld t;
    // Without the file the reader returns no value, which a caller can tell from a file of empty
    // items.
    EXPECT_EQ(readCustomInvoiceLines(t.w.dataFolder()), std::nullopt);
    // Index 1 is the first of the five lines. Index 0 is not filled from the file, as the empty
    // first element in the expected array shows.
    t.carry.customInvoiceLines[1] = QStringLiteral("EARLIER");
    t.print(13);
    EXPECT_EQ(t.carry.customInvoiceLines[1], QStringLiteral("EARLIER")); // no file keeps the lines

    // One item ends at a comma or at a line end. The quotes keep the comma of the second item as
    // text, 007 is read as a number and comes back as 7, and the item of 90 characters is cut to
    // 80. So the five items come from four lines of the file.
    t.w.touch(QStringLiteral("Custom_Invoice.txt"),
              QStringLiteral("THANK YOU,\"NET 10, NO RETURNS\"\r\n007\r\n") + QString(90, QLatin1Char('x')) +
                  QStringLiteral("\r\nLAST\r\n"));
    t.print(13);
    const std::array<QString, 6> expected{
        QString(),           QStringLiteral("THANK YOU"),   QStringLiteral("NET 10, NO RETURNS"),
        QStringLiteral("7"), QString(80, QLatin1Char('x')), QStringLiteral("LAST")};
    EXPECT_EQ(t.carry.customInvoiceLines, expected);

    // The file now has two items where five are read. The print ends with error 62 and does not
    // fill the rest with blanks.
    t.w.touch(QStringLiteral("custom_invoice.txt"), QStringLiteral("ONE\r\nTWO\r\n"));
    try {
        t.print(8);
        FAIL() << "fewer than five items";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 62);
    }
}

TEST(TextInvoiceHeader, BaseLayoutsPrintTheirGoldenHeaders)
{
    // Each golden file holds the whole document of a world without detail or footer, so what is
    // compared is the header alone. The reprint cases of layouts 9 and 22 have files of their own.
    struct Case {
        int layout;
        bool reprint;
        const char* golden;
    };
    const Case cases[] = {{4, false, "text_header_4.txt"},          {9, true, "text_header_9_reprint.txt"},
                          {22, true, "text_header_22_reprint.txt"}, {5, false, "text_header_5.txt"},
                          {6, false, "text_header_6.txt"},          {7, false, "text_header_7.txt"},
                          {11, false, "text_header_11.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // A new world for each case keeps the reprint flag and the carry of one layout out of the
        // next.
        TextWorld t;
        t.reprint = c.reprint;
        t.w.session->settings.signedOnUserName = QStringLiteral("DANA");
        t.print(c.layout);
        EXPECT_EQ(unixText(t.text).toStdString(), textGolden(c.golden).toStdString());
    }

    // Layout 4 prints seven header lines, yet its counter stands at 1. The counter is therefore no
    // count of the lines on the sheet in this layout, and code that needs the position on the page
    // cannot take it from there.
    TextWorld t;
    t.print(4);
    EXPECT_EQ(linesOf(t.text).size(), 7);
    EXPECT_EQ(t.state.lineNumber, 1);
    EXPECT_EQ(t.state.pageNumber, 1);
}

TEST(TextInvoiceHeader, LongValuesPushTheLineAndNumbersPrintWhole)
{
    TextWorld t;
    const QString name = QStringLiteral("THE VERY LONG CORNER SHOP NAME!"); // 31 characters
    t.setCustomer(QStringLiteral("C_Name"), name);
    // The number is changed in both tables but not in the context, which still says 1001. The
    // header prints 1234567, so it takes the number from the database.
    t.w.main().execute(QStringLiteral("UPDATE Invoices SET Invoice_Number = 1234567"));
    t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 1234567"));
    t.print(6);
    const QStringList lines = linesOf(t.text);
    // The number takes its full seven characters and stands directly against the date, 12-17-26
    // and then 1234567 without a blank between them. Nothing is cut to make room.
    EXPECT_EQ(lines[0], QString(83, QLatin1Char(' ')) + QStringLiteral("12-17-261234567"));
    EXPECT_EQ(lines[4], QString(7, QLatin1Char(' ')) + name);

    // Short numbers are filled from the left: 42 in six columns gets four blanks in front.
    EXPECT_EQ(identifierField(42, 6), QStringLiteral("    42"));
    // The mask ends with a blank, so 1234.5 becomes "1234.50 " with eight characters, and a width
    // of nine adds one blank in front. With seven columns the closing blank is given up and the
    // seven characters of the amount just fit.
    EXPECT_EQ(amountField(1234.5, QStringLiteral("#####0.00 "), 9), QStringLiteral(" 1234.50 "));
    EXPECT_EQ(amountField(1234.5, QStringLiteral("#####0.00 "), 7), QStringLiteral("1234.50"));
    // Even without its closing blank 123456.50 needs nine characters and the field has eight. The
    // field fills with asterisks, because a cut amount could be taken for a real one.
    EXPECT_EQ(amountField(123456.5, QStringLiteral("###0.00 "), 8), QStringLiteral("********"));
    // The text is trimmed before it is cut: " NET 30 DAYS " loses its leading blank and then keeps
    // four characters, the last of them the blank after NET.
    EXPECT_EQ(leftJustified(QStringLiteral(" NET 30 DAYS "), 4), QStringLiteral("NET "));
}

TEST(TextInvoiceHeader, LayoutFiveWithABlankMessagePrintsOneBlank)
{
    TextWorld t;
    t.w.setOnlyRow(QStringLiteral("Distributor"), {{QStringLiteral("Header_Message"), QStringLiteral("  ")}});
    t.print(5);
    EXPECT_EQ(linesOf(t.text)[14], QStringLiteral(" "));
    t.w.setOnlyRow(QStringLiteral("Distributor"),
                   {{QStringLiteral("Header_Message"), QStringLiteral("HAPPY HOLIDAYS")}});
    t.print(5);
    EXPECT_EQ(linesOf(t.text)[14], QString(50, QLatin1Char(' ')) + QStringLiteral("HAPPY HOLIDAYS"));
}

TEST(TextInvoiceHeader, EveryLayoutEndsWithItsLineCounter)
{
    // The counter each header leaves is where the detail begins to count towards the page length,
    // so a wrong value moves every page break of that layout. It is set even when no header is
    // installed and nothing prints: in this world layout 3 still reaches 13.
    const std::map<int, int> expected = {{1, 13},  {2, 13},  {3, 13},  {4, 1},   {5, 23},  {6, 15},  {7, 14},
                                         {8, 15},  {9, 1},   {10, 13}, {11, 14}, {12, 13}, {13, 15}, {14, 16},
                                         {15, 13}, {16, 9},  {17, 13}, {18, 14}, {19, 13}, {20, 13}, {21, 25},
                                         {22, 1},  {23, 22}, {24, 15}, {25, 21}, {26, 11}, {27, 28}};
    TextWorld t;
    for (const auto& [layout, lineNumber] : expected) {
        t.print(layout);
        EXPECT_EQ(t.state.lineNumber, lineNumber) << layout;
    }
}

TEST(TextInvoiceHeader, LaterPagesKeepTheSavingsAndTheMarginFollowsTheOption)
{
    TextWorld t;
    // Starts at a value the printer would not give, so the test fails if the detail part is never
    // called.
    double onPageTwo = -1;
    // The part plays a detail that fills its page: it closes the sheet with the continuation and
    // then prints the header of the next one. The header on page two must not set the savings
    // back, since they are summed over the whole invoice and printed at its end.
    t.parts.detail = [&](TextInvoicePrinter& p, int base) {
        p.state().POS_TotalSavings = 4.5;
        p.printCustomContinue(base);
        p.printCustomHeader(base);
        onPageTwo = p.state().POS_TotalSavings;
    };
    t.print(6);
    EXPECT_EQ(onPageTwo, 4.5);
    EXPECT_EQ(t.state.pageNumber, 2);
    t.print(6);
    EXPECT_EQ(t.state.pageNumber, 2); // a new invoice starts at page 1 again

    // The setting named customInvoiceCopies gives the width of the left margin in blanks. 3 gives
    // three blanks, while 0 and a negative value give an empty margin.
    for (const auto& [option, margin] : {std::pair{3, "   "}, std::pair{0, ""}, std::pair{-2, ""}}) {
        t.w.session->settings.customInvoiceCopies = option;
        t.print(4);
        EXPECT_EQ(t.state.MY_MARGIN, QString::fromLatin1(margin)) << option;
    }
}

TEST(TextInvoiceContinue, FeedsToThePageLengthAndPrintsTheLayoutsMark)
{
    // Each case: the layout, the line counter the detail reached, the lines the continuation printed.
    struct Case {
        // The detail is replaced by a counter value, so a case can start the continuation at any
        // place on the page without printing items. In layout 6 the page has 47 lines: from 45 two
        // blank lines are fed before the mark, at 47 and past it at 50 none.
        int layout;
        int lineNumber;
        QStringList lines;
    };
    // The rule belongs to the continuation of layout 3. That layout feeds a single line even from
    // 20, since it counts its feed from 53 up to its page length of 54. Layout 18 feeds one blank
    // line and prints no mark at all.
    const QString rules = QString(80, QLatin1Char('-'));
    const Case cases[] = {
        {6, 47, {QString(90, QLatin1Char(' ')) + QStringLiteral("   CONTINUED")}},
        {6, 50, {QString(90, QLatin1Char(' ')) + QStringLiteral("   CONTINUED")}},
        {6,
         45,
         {QStringLiteral(" "), QStringLiteral(" "),
          QString(90, QLatin1Char(' ')) + QStringLiteral("   CONTINUED")}},
        {3,
         20,
         {QStringLiteral(" "), rules, QStringLiteral(" "),
          QString(60, QLatin1Char(' ')) + QStringLiteral("     Continued ...  ")}},
        {18, 57, {QStringLiteral(" ")}},
        {26,
         51,
         {QStringLiteral(" "), QStringLiteral(" "),
          QString(34, QLatin1Char(' ')) + QStringLiteral("PAGE 1    ") + QString(20, QLatin1Char(' ')) +
              QStringLiteral(" * CONTINUED *")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        TextWorld t;
        int before = 0;
        QStringList printed;
        t.parts.detail = [&](TextInvoicePrinter& p, int base) {
            p.state().lineNumber = c.lineNumber;
            // The header may already stand on the first sheet, so its lines are counted first and
            // skipped afterwards. pageLines(0) is the first sheet; the continuation ends it, and
            // the sheet number of 2 shows that a new one has begun.
            before = p.document().pageLines(0).size();
            p.printCustomContinue(base);
            printed = p.document().pageLines(0).mid(before);
            EXPECT_EQ(p.document().sheetNumber(), 2);
        };
        t.print(c.layout);
        EXPECT_EQ(printed, c.lines);
    }
}

TEST(TextInvoiceContinue, PageTwoOfLayout26AndBaseFiveStartAFreshSheetWithTheHeader)
{
    TextWorld t;
    // Each round does what a full page does: an item, the counter at the page length, the
    // continuation that ends the sheet, then the header that opens the next. The two calls belong
    // together in this order; without the header the next sheet would start without one. Two
    // breaks give three sheets.
    t.parts.detail = [](TextInvoicePrinter& p, int base) {
        for (int page = 0; page < 2; ++page) {
            p.printLine(QStringLiteral("ITEM"));
            p.state().lineNumber = p.carry().DETAIL_LINES;
            p.printCustomContinue(base);
            p.printCustomHeader(base);
        }
        p.printLine(QStringLiteral("ITEM"));
    };
    t.print(26);
    // Sheets are parted by form feeds, so two breaks show as three pieces. The middle one must
    // carry its own page number.
    const QStringList sheets = unixText(t.text).split(QLatin1Char('\f'));
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("PAGE 2     ")));

    t.print(5);
    const QStringList five = unixText(t.text).split(QLatin1Char('\f'));
    ASSERT_EQ(five.size(), 3);
    // The header of base layout 5 begins with five blank lines on each sheet; the continued mark ends
    // its sheet with four.
    EXPECT_TRUE(five[1].startsWith(QStringLiteral(" \n \n \n \n \n")));
    EXPECT_TRUE(five[0].endsWith(QStringLiteral("       CONTINUED\n \n \n \n \n")));
}

TEST(TextInvoiceContinue, ThePageBufferPrintsThirtyEightRowsOfTwoColumns)
{
    TextWorld t;
    // Fills 40 slots by hand where the items would. Slots count from 1, and 38 of them make a
    // column, so the 39th stands beside the first: row r prints slot r and then slot r + 38.
    t.parts.detail = [](TextInvoicePrinter& p, int) {
        for (int i = 1; i <= 40; ++i)
            p.state().pageBuffer[i] = QStringLiteral("L%1 ").arg(i, 2, 10, QLatin1Char('0'));
    };
    t.print(3);
    const QStringList lines = linesOf(t.text);
    ASSERT_EQ(lines.size(), 38); // the stand-in header of base layout 3 prints nothing
    EXPECT_EQ(lines[0], QStringLiteral("L01 L39 "));
    EXPECT_EQ(lines[1], QStringLiteral("L02 L40 "));
    EXPECT_EQ(lines[2], QStringLiteral("L03 "));
    EXPECT_EQ(lines[37], QStringLiteral("L38 "));
    // The buffer is emptied once it has been printed. Otherwise a short last page would show items
    // of the page before in the slots it did not fill.
    EXPECT_EQ(t.state.pageBuffer[1], QString());
}

TEST(TextInvoiceDriver, PrintsOnTheInvoicePrinterAndAsksForTheStoreCopy)
{
    TextWorld t;
    // Index 0 finds a printer by name. Index 7 finds none in this world and gives an empty device
    // name, which leaves the choice to the print layer.
    t.w.session->settings.invoicePrinterIndex = 0;
    t.print(4);
    t.w.session->settings.invoicePrinterIndex = 7;
    t.print(4);
    EXPECT_EQ(t.devices, (QStringList{QStringLiteral("Front Counter"), QString()}));
    EXPECT_TRUE(t.w.ui.messages().empty());

    // The print layer's own way out: the current (default) printer.
    TextInvoicePrinter p(*t.w.session, t.config, t.context, t.carry);
    int layout = 4;
    p.printCustomInvoice(layout);
    ASSERT_EQ(t.w.printers.jobs().size(), 1u);
    EXPECT_EQ(t.w.printers.jobs()[0].deviceName, QStringLiteral("Office Laser"));

    // The question about the store copy needs both the counter's pricing option and a house
    // charge. Layout 23 does not ask, so there is still no message after it, and the one message
    // at the end comes from layout 4.
    t.config.pricingOption = QStringLiteral("POS");
    t.context.totals.POS_HouseCharge = true;
    t.print(23); // layout 23 has its own receipt
    EXPECT_TRUE(t.w.ui.messages().empty());
    t.print(4);
    ASSERT_EQ(t.w.ui.messages().size(), 1u);
    EXPECT_EQ(t.w.ui.messages()[0].text,
              QStringLiteral("Please tear Store Copy ... press Enter to continue"));
    EXPECT_EQ(t.w.ui.messages()[0].title, QStringLiteral("STORE COPY"));
}

TEST(TextInvoiceDriver, TheBalanceOfLayout21StaysWithinItsPrintAndAFailureShowsTheInvoiceBox)
{
    TextWorld t;
    OrderPrinters printers;
    std::vector<QString> balances;
    bool balanceOn = false;
    InvoicePrintHooks hooks;
    // Here the invoice printer builds the text printer itself, and the hook is the one place where
    // a test can reach it before it prints. The output is discarded, and the balance part records
    // whether the balance was switched on for this print.
    hooks.prepareTextInvoice = [&](TextInvoicePrinter& p) {
        p.output = [](const print::TextDocument&, const QString&) {};
        p.parts.balance = [&](TextInvoicePrinter& q, int) { balanceOn = q.state().printBalanceOnInvoice; };
    };
    // Receives the report of a report invoice instead of running it. Formula 6 is the text of the
    // balance, so an empty string means that no balance goes on the report.
    hooks.run = [&](report::ReportControl& r) { balances.push_back(r.formula(6)); };
    // Each call builds a new context from the same settings and order, as successive invoices on
    // one screen would. What one print changes in the session settings would therefore reach the
    // next.
    const auto printInvoice = [&](const char* format) {
        t.config.invoiceReport = QString::fromLatin1(format);
        InvoiceContext c(*t.w.session, t.config, t.context);
        InvoicePrinter(c, printers, hooks).printInvoice();
    };
    printInvoice("CUSTOM21");
    // Layout 21 turns the balance on in the state of its print and leaves the session setting off.
    // If it wrote to the setting instead, the report invoice and layout 2 printed after it would
    // show a balance too.
    EXPECT_TRUE(balanceOn);
    EXPECT_FALSE(t.w.session->settings.printBalanceOnInvoice);
    EXPECT_EQ(printers.lastCustomLayout, 21);
    printInvoice("INVOICE");
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_EQ(balances[0], QString()); // no balance on the report invoice
    printInvoice("CUSTOM02");
    EXPECT_FALSE(balanceOn);
    EXPECT_TRUE(t.w.ui.messages().empty());

    // Without this table the text print fails. The failure ends in a single message box that says
    // the invoice was recorded but not printed, and the invoice row is still there.
    t.w.main().execute(QStringLiteral("DROP TABLE CigTotals"));
    printInvoice("CUSTOM04");
    ASSERT_EQ(t.w.ui.messages().size(), 1u);
    EXPECT_TRUE(
        t.w.ui.messages()[0].text.startsWith(QStringLiteral("Invoice format not found or printer error.")));
    EXPECT_TRUE(
        t.w.ui.messages()[0].text.endsWith(QStringLiteral("Invoice was recorded but could not be printed.")));
    EXPECT_EQ(t.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices")).toInt(), 1);
}

TEST(TextInvoiceDriver, Layout15TotalsTheLastCategoryAndLayout19KeepsRoomForItsTotals)
{
    TextWorld t;
    t.w.main().execute(QStringLiteral("UPDATE Invoices SET Sales03 = 12.5"));
    t.config.categoryDescriptions[3] = QStringLiteral("CANDY");
    // -1 means that no category group has been printed, so there is nothing to total. With 3 the
    // total is printed from Sales03 of the invoice under the configured name of category 3.
    int category = -1;
    t.parts.detail = [&](TextInvoicePrinter& p, int) { p.state().prevCat = category; };
    t.print(15);
    EXPECT_TRUE(linesOf(t.text).isEmpty()); // no category group printed
    category = 3;
    t.print(15);
    EXPECT_EQ(
        linesOf(t.text),
        (QStringList{QStringLiteral(" "), QStringLiteral("                 Category Total: CANDY    $12.50"),
                     QStringLiteral(" ")}));
    // The header of layout 15 leaves the counter at 13, and the total adds its three lines, the
    // blank ones included.
    EXPECT_EQ(t.state.lineNumber, 16);

    // Layout 19 past its page length less 10 starts a new page before the totals.
    int reached = 0;
    t.parts.detail = [&](TextInvoicePrinter& p, int) { p.state().lineNumber = reached; };
    // Layout 19 has a page of 58 lines and keeps ten free, which makes 48 the last place where the
    // totals still fit. From 49 they go to a second page.
    for (const auto& [line, pages] : {std::pair{48, 1}, std::pair{49, 2}}) {
        reached = line;
        t.print(19);
        EXPECT_EQ(t.state.pageNumber, pages) << line;
    }
}

namespace
{

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A text world printing with the standard header and detail, its order lines added one by one.
struct DetailWorld : TextWorld {
    // Gives each added line the next line number, starting at 1. A test that empties Order_Detail
    // and wants to start over must set this back itself.
    int nextLine = 1;
    DetailWorld()
    {
        // The standard parts are installed first and the footer taken out afterwards; the other
        // way round the call would put it back. A test that needs the footer calls the function
        // again.
        useStandardTextInvoiceParts(parts);
        parts.footer = nullptr; // the footer has tests of its own
        w.session->settings.offInvoiceAllowances = true;
    }
    // A line of item 4417 "COLA 12OZ", category 2, pack 24, size "12 OZ", at 10.00 with quantity 1.
    void line(const db::Row& more = {})
    {
        // The given fields are laid over the defaults, so a test names just what matters to it: a
        // Price of 2.5 still leaves pack 24 and category 2. The quantity of 1 can be replaced the
        // same way through Quantity_Shipped.
        test::addOrderLine(w.main(), 700, nextLine++, 4417, 1,
                           test::withFields({{QStringLiteral("Description"), QStringLiteral("COLA 12OZ")},
                                             {QStringLiteral("Sales_Category"), 2},
                                             {QStringLiteral("Pack"), 24},
                                             {QStringLiteral("Size"), QStringLiteral("12 OZ")},
                                             {QStringLiteral("Price"), 10.0}},
                                            more));
    }
    // The lines the detail printed after the header of the layout.
    QStringList detail(int layout) { return linesOfPart(&TextInvoiceParts::detail, layout); }
};

QString fieldOf(const QString& line, int from, int to)
{
    // Columns count from 1 and both ends belong to the field, as on a printed form, while mid()
    // counts from 0. Columns 72 to 80 become mid(71, 9). A line that ends earlier gives a shorter
    // text, so a wrong width shows up as a mismatch.
    return line.mid(from - 1, to - from + 1);
}

} // namespace

TEST(TextInvoiceDetail, TotalsFollowTheQuantityTheCodeAndTheCategory)
{
    // One line per rule: a credit in category 1, the codes U and M, a credit with other tobacco
    // tax, and a line with state and prepaid taxes. Each quantity is different enough that a sum
    // shows which lines went into it.
    DetailWorld t;
    t.line({{QStringLiteral("Quantity_Shipped"), -2},
            {QStringLiteral("Sales_Category"), 1},
            {QStringLiteral("Delivery_Code"), QStringLiteral("D")}});
    t.line({{QStringLiteral("Quantity_Shipped"), 3}, {QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
    t.line({{QStringLiteral("Quantity_Shipped"), 5}, {QStringLiteral("Delivery_Code"), QStringLiteral("M")}});
    t.line({{QStringLiteral("Quantity_Shipped"), -1},
            {QStringLiteral("Sales_Category"), 4},
            {QStringLiteral("OTP_Level"), 7},
            {QStringLiteral("OTP_Amount_State"), 0.5},
            {QStringLiteral("OTP_Amount_City"), 0.25}});
    t.line({{QStringLiteral("Quantity_Shipped"), 12},
            {QStringLiteral("Other_Tax01_State"), 0.10},
            {QStringLiteral("Cig_PrepaidTax"), 0.30}});
    const QStringList lines = t.detail(1);
    const TextInvoiceState& st = t.state;
    // Credits are kept apart from the pieces: -2 in category 1 and -1 in the others. The pieces of
    // other goods are 3 + 5 + 12 = 20, without the credits and whatever the code.
    EXPECT_EQ(st.tReturns01, -2);
    EXPECT_EQ(st.tReturnsOther, -1);
    EXPECT_EQ(st.tPiecesCig, 0);
    EXPECT_EQ(st.tPiecesNonCig, 20);
    EXPECT_EQ(st.categoryQuantity[1], 0);  // D does not count here
    EXPECT_EQ(st.categoryQuantity[2], 15); // U counts, M does not
    EXPECT_EQ(st.tPieces[1], -2);
    // For tPieces the rule differs from categoryQuantity: the U line is left out and the M line
    // counts, 5 + 12 = 17. The two arrays look alike but cannot stand in for each other.
    EXPECT_EQ(st.tPieces[2], 17);
    // Taxes are multiplied by the quantity with its sign, so the credit takes its tax back: -1
    // times (0.50 + 0.25). The prepaid total is 12 times 0.30 and the state tax 12 times 0.10.
    EXPECT_EQ(st.otherTaxTotals[7], Currency::fromDouble(-0.75));
    EXPECT_EQ(st.NYS_PrepaidInvoiceTotal, Currency::fromDouble(3.6));
    EXPECT_EQ(st.otherTaxStateTotal[1], Currency::fromDouble(1.2));
    EXPECT_EQ(st.otherTaxStateTotal[2], Currency());
    EXPECT_EQ(st.previousCategory, 4); // lines come by category

    // The credit prints its extension in parentheses and gets the credit message whatever its code.
    EXPECT_EQ(fieldOf(lines[0], 72, 80), QStringLiteral("  (20.00)"));
    EXPECT_EQ(lines[1], sp(17) + QStringLiteral("Above Item(s) : CREDIT"));
    EXPECT_EQ(fieldOf(lines[2], 9, 10), QStringLiteral("U "));
    EXPECT_EQ(lines[4], sp(17) + QStringLiteral("Above Item Was Delivered By Manufacturers Rep"));

    // A second print of the same invoice gives the same other-tax totals.
    t.print(1);
    EXPECT_EQ(t.state.otherTaxStateTotal[1], Currency::fromDouble(1.2));
}

// A line's location is a text copy of the item's: layout 10 prints its lines in the order of their
// locations as texts (10 before 9), and a location that is no number is kept and printed; layout 25
// sorts its cigarettes by location the same way, its other lines by number.
TEST(TextInvoiceDetail, LinesSortByTheirLocationsAsTexts)
{
    DetailWorld t;
    db::Database& db = t.w.main();
    const struct {
        int line;
        const char* location;
        const char* description;
        int category;
    } lines[] = {{1, "9", "APPLE CHEW", 1}, {2, "10", "BERRY CHEW", 1}, {3, "B-12", "CHERRY CHEW", 1},
                 {4, "2", "DATE BAR", 2}, {5, "1", "ELDER BAR", 2}};
    for (const auto& l : lines)
        t.line({{QStringLiteral("Location"), QString::fromLatin1(l.location)},
                {QStringLiteral("Description"), QString::fromLatin1(l.description)},
                {QStringLiteral("Sales_Category"), l.category}});
    const auto order = [&](DetailSource source) {
        std::vector<int> out;
        for (const db::Row& r : db.rows(detailSourceSql(source, 0), {{QStringLiteral(":order"), 700}}))
            out.push_back(r.value(QStringLiteral("Line_Number")).toInt());
        return out;
    };
    EXPECT_EQ(order(DetailSource::A), (std::vector<int>{5, 2, 4, 1, 3}));
    EXPECT_EQ(order(DetailSource::H), (std::vector<int>{2, 1, 3, 4, 5}));
    const QString text = t.detail(10).join(QLatin1Char('\n'));
    const qsizetype berry = text.indexOf(QStringLiteral("BERRY CHEW"));
    const qsizetype apple = text.indexOf(QStringLiteral("APPLE CHEW"));
    const qsizetype cherry = text.indexOf(QStringLiteral("CHERRY CHEW"));
    // indexOf() gives -1 for a text that is not there, and -1 would pass the comparison below. The
    // first position is therefore checked on its own.
    ASSERT_GE(berry, 0) << text.toStdString();
    EXPECT_LT(berry, apple);
    EXPECT_LT(apple, cherry);
    const QStringList printed = text.split(QLatin1Char('\n')).filter(QStringLiteral("CHERRY CHEW"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("B-12"))) << printed[0].toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Location FROM Order_Detail WHERE Line_Number = 3")).toString(),
              QStringLiteral("B-12"));
}

// Layout 25's cigarettes sort by location without regard to letter case, as every text of the
// program compares, and alike on both engines; a cigarette line without a location comes first.
TEST(TextInvoiceDetail, Layout25SortsItsCigarettesByLocationWithoutRegardToCase)
{
    DetailWorld t;
    // The upper and lower case letters are mixed on purpose. By character code "A-3" and "B-1"
    // would both come before "a-2"; without regard to case a-2 comes first. The last line has a
    // typed null as its location, which is no text and not an empty one.
    const struct {
        QVariant location;
        const char* description;
    } lines[] = {{QStringLiteral("B-1"), "BERRY CHEW"},
                 {QStringLiteral("a-2"), "APPLE CHEW"},
                 {QStringLiteral("A-3"), "CHERRY CHEW"},
                 {QVariant(QMetaType(QMetaType::QString)), "DATE CHEW"}};
    for (const auto& l : lines)
        t.line({{QStringLiteral("Location"), l.location},
                {QStringLiteral("Description"), QString::fromLatin1(l.description)},
                {QStringLiteral("Sales_Category"), 1}});
    std::vector<int> order;
    for (const db::Row& r :
         t.w.main().rows(detailSourceSql(DetailSource::H, 0), {{QStringLiteral(":order"), 700}}))
        order.push_back(r.value(QStringLiteral("Line_Number")).toInt());
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
    const QString text = t.detail(25).join(QLatin1Char('\n'));
    // Collects the positions in the order expected on paper. Once the first is known to be found,
    // a sorted list also proves that the others were, since a -1 after it would break the order.
    std::vector<qsizetype> at;
    for (const char* d : {"DATE CHEW", "APPLE CHEW", "CHERRY CHEW", "BERRY CHEW"})
        at.push_back(text.indexOf(QString::fromLatin1(d)));
    EXPECT_GE(at[0], 0) << text.toStdString();
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text.toStdString();
}

TEST(TextInvoiceDetail, OutOfStockMessagesBelongToLayouts24To27)
{
    const std::pair<int, QString> cases[] = {{1, QString()},
                                             {13, QString()},
                                             {24, QStringLiteral("Above Item: OUT OF STOCK")},
                                             {26, QStringLiteral("Above Item: OUT OF STOCK")},
                                             {27, QStringLiteral("*** OUT OF STOCK ***")}};
    for (const auto& [layout, message] : cases) {
        SCOPED_TRACE(layout);
        DetailWorld t;
        t.line({{QStringLiteral("Quantity_Shipped"), 0}});
        const QStringList lines = t.detail(layout);
        // The message counts as printed if the second line is exactly the expected text. For
        // layouts 1 and 13 the expected text is empty, so a blank second line would count as
        // printed and fail the test.
        const bool printed = lines.size() > 1 && lines[1].trimmed() == message;
        EXPECT_EQ(printed, !message.isEmpty());
    }
}

TEST(TextInvoiceDetail, QuantityMasksAndRetailFollowTheLayout)
{
    struct Case {
        int layout;
        double quantity;
        QString qtyText;
        // Counted from 0, since it goes into mid() below, unlike the columns given to fieldOf().
        int from = 0; // where the item line prints it
    };
    // The same 2.4 prints as 2.40, 2.4 or 2 depending on the layout's mask, and the whole-number
    // masks round. A quantity that outgrows its field prints asterisks: 123456.5 in the eight
    // columns of layout 1, and 1234 in the three of layout 18.
    const Case cases[] = {
        {1, 2.5, QStringLiteral("    2.50")},      {12, 2.5, QStringLiteral("    2.5")},
        {13, 2, QStringLiteral("       2")},       {16, 2.5, QStringLiteral("    2.5")},
        {1, 123456.5, QStringLiteral("********")}, {14, 2.4, QStringLiteral("    2.4"), 19},
        {17, 2.4, QStringLiteral("       2")},     {18, 2.4, QStringLiteral("  2")},
        {18, 1234, QStringLiteral("***")},         {19, 2.4, QStringLiteral("       2")},
        {20, 2.4, QStringLiteral("       2"), 36}, {21, 2.4, QStringLiteral("        2 @"), 44},
        {23, 2.4, QStringLiteral("    2"), 10},    {2, 2.4, QStringLiteral("    2.40")},
        {24, 2.4, QStringLiteral("    2")},        {25, 2.4, QStringLiteral("    2")},
        {26, 2.4, QStringLiteral("      2")},      {27, 2.4, QStringLiteral("      2")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        DetailWorld t;
        t.line({{QStringLiteral("Quantity_Shipped"), c.quantity}});
        EXPECT_EQ(t.detail(c.layout)[0].mid(c.from, c.qtyText.size()), c.qtyText);
    }

    // Margins: retail extension and net price.
    EXPECT_EQ(retailMarginText(10.0, 9.5), QStringLiteral("  5"));
    // The margin is the part of the retail value left after the net price, in whole percent: (10 -
    // 8) / 10 is 20. A price above retail gives a negative margin, and a net price of 0 prints
    // asterisks.
    EXPECT_EQ(retailMarginText(10.0, 8.0), QStringLiteral(" 20"));
    EXPECT_EQ(retailMarginText(10.0, 12.0), QStringLiteral("-20"));
    EXPECT_EQ(retailMarginText(10.0, 0.0), QStringLiteral("***"));
    // Without a retail value there is nothing to divide by, so the field stays blank.
    EXPECT_EQ(retailMarginText(0.0, 5.0), QStringLiteral("   "));

    DetailWorld t;
    t.line({{QStringLiteral("Retail"), 100.0}});
    t.line({{QStringLiteral("Retail"), 0.75}});
    const QStringList lines = t.detail(1);
    // 100.00 needs six characters and the retail column has five, so the column shows asterisks.
    // 0.75 fits with one blank in front.
    EXPECT_EQ(fieldOf(lines[0], 59, 63), QStringLiteral("*****"));
    EXPECT_EQ(fieldOf(lines[1], 59, 63), QStringLiteral(" 0.75"));
}

TEST(TextInvoiceDetail, DataFailuresEndThePrint)
{
    // Each row is one kind of bad data: a category outside the totals, a tax level outside the
    // totals, a pack of zero beside an allowance, and a quantity without a value. The last has a
    // code that keeps it out of the category count, so the failure comes later, from the total at
    // the end.
    const db::Row cases[] = {
        {{QStringLiteral("Sales_Category"), 13}},
        {{QStringLiteral("OTP_Level"), 52}},
        {{QStringLiteral("Pack"), 0}, {QStringLiteral("OffInvoice_Amount"), 0.5}},
        {{QStringLiteral("Quantity_Shipped"), QVariant()}},
        // Not counted by category, but layout 15 totals its category at the end.
        {{QStringLiteral("Sales_Category"), 13}, {QStringLiteral("Delivery_Code"), QStringLiteral("M")}}};
    // The three arrays are read by the same index, and the loop runs to a fixed 5. A new case
    // needs an entry in each of them and a higher bound.
    const int numbers[] = {9, 9, 11, 94, 9};
    const int layouts[] = {1, 1, 1, 1, 15};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        DetailWorld t;
        t.line(cases[i]);
        try {
            t.print(layouts[i]);
            // Marks the failure and goes on, so one case that prints does not hide the cases after
            // it.
            ADD_FAILURE() << "printed";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), numbers[i]);
        }
    }
}

TEST(TextInvoiceStandardHeader, Layout1PrintsItsGoldenInvoice)
{
    DetailWorld t;
    t.w.setOnlyRow(QStringLiteral("Distributor"),
                   {{QStringLiteral("Header_Line01"), QStringLiteral("VELMORA DISTRIBUTING")},
                    {QStringLiteral("Header_Line02"), QStringLiteral("12 MILL ROAD AND A VERY LONG LINE")},
                    {QStringLiteral("Header_Message"), QStringLiteral("HAPPY HOLIDAYS")}});
    t.line({{QStringLiteral("Retail"), 0.59},
            {QStringLiteral("Taxable"), -1},
            {QStringLiteral("Sales_Tax"), 0.8},
            {QStringLiteral("Promotion"), QStringLiteral("BUY 2 GET 1")}});
    t.line({{QStringLiteral("Quantity_Shipped"), 10},
            {QStringLiteral("OffInvoice_Amount"), 0.5},
            {QStringLiteral("DepositAmount"), 0.05},
            {QStringLiteral("Delivery_Code"), QStringLiteral("F")}});
    t.print(1);
    EXPECT_EQ(unixText(t.text).toStdString(), textGolden("text_invoice_1.txt").toStdString());
    // 13 header lines, two item lines and four under them: the promotion of the first item, then
    // the allowance, deposit and code message of the second.
    EXPECT_EQ(t.state.lineNumber, 13 + 2 + 4);
}

TEST(TextInvoiceStandardHeader, LayoutsPlaceTheirColumnsMessagesAndHeadings)
{
    DetailWorld t;
    // Sets the message and leaves the other columns of the row as they were, which is why the
    // distributor's name still stands on the first line below.
    t.w.setOnlyRow(QStringLiteral("Distributor"), {{QStringLiteral("Header_Message"), QStringLiteral("  ")}});
    // The comma operator runs the print before the text is read. Two function arguments would give
    // no such order.
    QStringList lines = linesOf((t.print(12), t.text));
    EXPECT_EQ(lines[0].toStdString(), (sp(30) + QStringLiteral("VELMORA DISTRIBUTING") + sp(10) + sp(12) +
                                       QStringLiteral("Invoice:  1001"))
                                          .toStdString());
    EXPECT_EQ(lines[5].size(), 80); // no label on line 6
    // A blank message prints as a full stop on its line in layout 12. Layouts 17, 19 and 20 print
    // one blank in the same place.
    EXPECT_EQ(lines[8], QStringLiteral("."));
    EXPECT_EQ(lines[10], QString(92, QLatin1Char('-')));
    EXPECT_EQ(lines.size(), 13);

    lines = linesOf((t.print(13), t.text));
    EXPECT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[1].mid(60), QStringLiteral("Date:   12/17/26"));
    EXPECT_EQ(lines[7].toStdString(),
              (QStringLiteral("Resale #  ST-88      ") + sp(39) + QStringLiteral("Phone: 217-555-0101 "))
                  .toStdString());

    lines = linesOf((t.print(10), t.text));
    EXPECT_EQ(lines[0],
              sp(30) + QStringLiteral("VELMORA DISTRIBUTING") + sp(20) + QStringLiteral("Invoice:  1001"));
    EXPECT_EQ(lines[6], sp(30) + sp(40) + QStringLiteral("Page:  1"));
    EXPECT_EQ(lines[10].size(), 94);

    for (int layout : {17, 19, 20}) {
        lines = linesOf((t.print(layout), t.text));
        EXPECT_EQ(lines[8], sp(1)) << layout;
    }
    // Prints again on every call, so it sees the invoice type set just before. The column heading
    // is the twelfth line of these layouts.
    const auto heading = [&](int layout) { return linesOf((t.print(layout), t.text))[11]; };
    EXPECT_TRUE(heading(19).contains(QStringLiteral(" T   UNIT COST")));
    // Type 1 puts the UPC heading in place of the marks in layouts 19 and 20. Type 2 does not, so
    // the test is for the value 1 and not for any value other than 0.
    t.context.order.overrideInvoiceType = 1;
    EXPECT_TRUE(heading(19).contains(QStringLiteral("UPC NUMBER")));
    EXPECT_TRUE(heading(20).contains(QStringLiteral("UPC NUMBER")));
    t.context.order.overrideInvoiceType = 2;
    EXPECT_FALSE(heading(20).contains(QStringLiteral("UPC NUMBER")));

    // Layout 13 prints its telephone under the block: row 7 holds 30 blanks and the seventh line.
    t.w.main().execute(QStringLiteral("UPDATE Distributor SET Header_Line07 = 'ROUTE 7'"));
    lines = linesOf((t.print(13), t.text));
    EXPECT_EQ(lines[6].toStdString(),
              (sp(30) + common::padRight(QStringLiteral("ROUTE 7"), 30)).toStdString());
}

TEST(TextInvoiceDetail, Layout15TotalsACategoryBeforeTheNextGroup)
{
    DetailWorld t;
    t.config.categoryDescriptions[1] = QStringLiteral("CIGARETTES");
    t.config.categoryDescriptions[3] = QStringLiteral("CANDY");
    t.w.main().execute(QStringLiteral("UPDATE Invoices SET Sales01 = 40, Sales03 = 5"));
    // Two lines of category 1 and one of category 3, so the total must come after the group and
    // not after each line.
    t.line({{QStringLiteral("Sales_Category"), 1}});
    t.line({{QStringLiteral("Sales_Category"), 1}});
    t.line({{QStringLiteral("Sales_Category"), 3}});
    const QStringList lines = t.detail(15);
    // Two items, a blank line, the total and a blank line; then one item and the same three lines
    // again. The first total is printed when the category changes, the last one after the detail
    // has ended.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[3], QStringLiteral("                 Category Total: CIGARETTES    $40.00"));
    EXPECT_EQ(lines[7], QStringLiteral("                 Category Total: CANDY    $5.00"));
    // The header leaves 13. Six lines reach the end of the second group's item, and the closing
    // total adds three, so all nine printed lines are counted.
    EXPECT_EQ(t.state.lineNumber, 13 + 6 + 3);
}

TEST(TextInvoiceDetail, ItemLinesOfLayouts16And12AndThePageBreak)
{
    DetailWorld t;
    // Layout 16 adds the prepaid tax to the price it prints: 2.50 + 0.30 is 2.80, and ten of them
    // make 28.00.
    t.line({{QStringLiteral("Price"), 2.5},
            {QStringLiteral("Cig_PrepaidTax"), 0.3},
            {QStringLiteral("Quantity_Shipped"), 10},
            {QStringLiteral("Sales_Tax"), 1.0}});
    QString line = t.detail(16)[0];
    EXPECT_EQ(fieldOf(line, 55, 56), QStringLiteral(" *"));
    EXPECT_EQ(fieldOf(line, 57, 63), QStringLiteral("   2.80"));
    EXPECT_EQ(fieldOf(line, 69, 77), QStringLiteral("   28.00 "));

    DetailWorld u;
    // A UPC made of zeros counts as none. Its twelve columns stay blank, and the line keeps its
    // width of 91.
    u.line({{QStringLiteral("UPC_Number"), QStringLiteral("0000000000")}});
    line = u.detail(12)[0];
    EXPECT_EQ(fieldOf(line, 61, 72), sp(12));
    EXPECT_EQ(line.size(), 91);

    // Five lines for an item with promotion, message, deposit and line message: at 49 of 54 the item
    // moves whole to the next page.
    for (const auto& [before, pages] : {std::pair{48, 1}, std::pair{49, 2}}) {
        DetailWorld v;
        // The header ends at 13 and each of these items takes one line, so the counter reaches the
        // wanted value just before the long item.
        for (int i = 13; i < before; ++i)
            v.line();
        v.line({{QStringLiteral("Promotion"), QStringLiteral("PROMO")},
                {QStringLiteral("Item_Message"), QStringLiteral("NEW")},
                {QStringLiteral("DepositAmount"), 0.05},
                {QStringLiteral("Delivery_Code"), QStringLiteral("N")}});
        v.print(1);
        EXPECT_EQ(v.state.pageNumber, pages) << before;
        // 48 + 5 is 53, still below the page length of 54. 49 + 5 would reach it, so the item
        // moves as a whole and the counter becomes 13 + 5 on the second page. The space is checked
        // before the first line of the item is printed, otherwise its lines would be torn apart.
        EXPECT_EQ(v.state.lineNumber, pages == 1 ? before + 5 : 13 + 5) << before;
    }
}

TEST(TextInvoiceDetail, LinesUnderTheItem)
{
    DetailWorld t;
    // The allowance is shown as a deduction, once per unit and once for the line: 0.50 and 10
    // times 0.50, both in parentheses.
    t.line({{QStringLiteral("Quantity_Shipped"), 10}, {QStringLiteral("OffInvoice_Amount"), 0.5}});
    EXPECT_EQ(t.detail(1)[1],
              sp(17) + sp(28) + sp(15) + QStringLiteral("     (0.50)") + QStringLiteral("   (5.00)"));

    DetailWorld u;
    // The text after the marker is an amount. Layout 23 adds it to the price and takes it off
    // again: 10.00 + 1.25 = 11.25, less 1.25, leaves 10.00. The deposit line below it is 24 times
    // 0.05. With no amount after the marker the allowance counts as zero and prints as .00.
    u.line({{QStringLiteral("Item_Message"), QStringLiteral("*SUBCLASS*1.25")},
            {QStringLiteral("DepositAmount"), 0.05},
            {QStringLiteral("Quantity_Shipped"), 24}});
    u.line({{QStringLiteral("Item_Message"), QStringLiteral("*SUBCLASS*")}});
    QStringList lines = u.detail(23);
    EXPECT_EQ(lines[1], sp(17) + QStringLiteral("Price: 11.25 Less Allowance: 1.25 Net Cost: 10.00"));
    EXPECT_EQ(lines[2],
              sp(55) + QStringLiteral("    0.05 ") + QStringLiteral("    1.20 ") + QStringLiteral("  CRV"));
    EXPECT_EQ(lines[4], sp(17) + QStringLiteral("Price: 10.00 Less Allowance: .00 Net Cost: 10.00"));
    // Layout 2 prints the deposit of one unit without a leading zero, on the line after the item
    // message.
    lines = u.detail(2);
    EXPECT_EQ(lines[2], sp(17) + QStringLiteral("DEPOSIT  $.05"));

    for (int layout : {26, 27}) {
        DetailWorld v;
        v.line({{QStringLiteral("Promotion"), QStringLiteral("PROMO")}});
        lines = v.detail(layout);
        EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("PROMO"))) << layout;
    }
}

TEST(TextInvoiceDetail, Layout11LineAndLayout27ClosingLine)
{
    DetailWorld t;
    t.line({{QStringLiteral("UPC_Number"), QStringLiteral("0000000000")},
            {QStringLiteral("DepositAmount"), 0.05},
            {QStringLiteral("Item_Message"), QStringLiteral("NEW ITEM")}});
    // The item has a deposit too, but layout 11 prints two lines: the item and its message. The
    // zero UPC again leaves its columns blank.
    QStringList lines = t.detail(11);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(),
              (QStringLiteral("    4417      1.00    COLA 12OZ                      12 OZ") + sp(14) +
               sp(12) + QStringLiteral("  10.00       10.00 "))
                  .toStdString());
    EXPECT_EQ(lines[1], sp(30) + QStringLiteral("NEW ITEM"));

    DetailWorld u;
    u.config.categoryDescriptions[2] = QStringLiteral("SODA");
    u.config.categoryDescriptions[3] = QStringLiteral("CANDY");
    // The total of a group is the sum of its quantities, 3 + 4 = 7, and stands after its last
    // item. The second group ends with the detail, so its total is the last line.
    u.line({{QStringLiteral("Quantity_Shipped"), 3}});
    u.line({{QStringLiteral("Quantity_Shipped"), 4}});
    u.line({{QStringLiteral("Quantity_Shipped"), 5}, {QStringLiteral("Sales_Category"), 3}});
    lines = u.detail(27);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], sp(38) + QStringLiteral("Total SODA:   7"));
    EXPECT_EQ(lines.last(), sp(38) + QStringLiteral("Total CANDY:   5"));
    EXPECT_EQ(u.state.lineNumber, 28 + 5); // every printed line counted, none more
}

TEST(TextInvoiceDetail, LayoutsWithoutGroupLinesPrintNoBlankLineBetweenCategories)
{
    DetailWorld t;
    t.line();
    t.line({{QStringLiteral("Sales_Category"), 3}});
    // Layout 13 first, so a group line it leaves cannot reach the layouts after it.
    for (const auto& [layout, blankLines] : {std::pair{13, 1}, std::pair{17, 0}, std::pair{19, 0},
                                             std::pair{20, 0}, std::pair{16, 1}, std::pair{17, 0}}) {
        const QStringList lines = t.detail(layout);
        EXPECT_EQ(lines.count(sp(1)), blankLines) << layout;
        EXPECT_EQ(lines.size(), 2 + blankLines) << layout;
        // The counter must agree with the lines printed, with the blank line and without it. The
        // header count is optional in the table and read here without a check, so it works just
        // for layouts that have one.
        EXPECT_EQ(t.state.lineNumber, *textInvoiceLayout(layout).headerLines + 2 + blankLines) << layout;
    }
}

TEST(TextInvoiceOpenings, Layout23PrintsTheWebAddressAndTelephoneSettingsIn14Columns)
{
    DetailWorld t;
    // With empty settings the 14 columns in front stay as blanks, so the distributor's address
    // does not move to the left.
    QStringList lines = linesOf((t.print(23), t.text));
    EXPECT_TRUE(lines[1].startsWith(sp(14) + sp(20) + QStringLiteral("12 MILL ROAD")));
    // The web text loses its leading blank and is then cut to 14 characters. The telephone text
    // has 12 and is filled up to 14, so the columns after it stay in place.
    t.w.session->settings.invoiceWebAddress = QStringLiteral(" WWW.VELMORA.COM.US");
    t.w.session->settings.invoicePhoneText = QStringLiteral("217-555-0199");
    lines = linesOf((t.print(23), t.text));
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("WWW.VELMORA.CO") + sp(20) + QStringLiteral("12 MILL ROAD")));
    EXPECT_TRUE(
        lines[2].startsWith(QStringLiteral("217-555-0199  ") + sp(19) + QStringLiteral("SPRINGFIELD")));
}

TEST(TextInvoiceOwnLines, Layout18PrintsCentsAndKeepsTheRunningTotals)
{
    DetailWorld t;
    // A credit of one, for an item without a row in the items. Layout 18 prints Price_Reference
    // and its extension in cents, 1250 and 1250CR, and not the Price of 10.00. The item number is
    // filled with zeros to six digits and the UPC cut to its first ten.
    t.line({{QStringLiteral("Item_Number"), 123},
            {QStringLiteral("Quantity_Shipped"), -1},
            {QStringLiteral("Price_Reference"), 12.5},
            {QStringLiteral("Retail"), 0.99},
            {QStringLiteral("UPC_Number"), QStringLiteral("0123456789012")},
            {QStringLiteral("Taxable"), -1}});
    // The second item has a first retail price of 1.09 in its item row and no retail on the line,
    // so the line shows 109 and 0. Its extension is 2 times 11.00, or 2200 cents.
    t.line({{QStringLiteral("Quantity_Shipped"), 2}, {QStringLiteral("Price_Reference"), 11.0}});
    test::addItem(t.w.main(), 4417, QStringLiteral("COLA"), {{QStringLiteral("Retail1"), 1.09}});
    const QStringList lines = t.detail(18);
    ASSERT_EQ(lines.size(), 3); // the credit message under the first
    // An item missing from the items prints no first retail price: 0 in cents.
    EXPECT_EQ(lines[0].toStdString(),
              (QStringLiteral(" -1  000123 COLA 12OZ") + sp(19) +
               QStringLiteral("0123456789      0     99TX  -1") + QStringLiteral("  1250   1250CR"))
                  .toStdString());
    EXPECT_EQ(lines[2].toStdString(), (QStringLiteral("  2  004417 COLA 12OZ") + sp(19) + sp(10) +
                                       QStringLiteral("    109      0     2  1100   2200"))
                                          .toStdString());
    // The totals follow the sign of the quantity. Retail is 0.99 times pack 24 times -1. The price
    // is -10 + 20 = 10, and the reference price -12.50 + 22 = 9.50, so the credit is taken off in
    // all three.
    EXPECT_DOUBLE_EQ(t.carry.Telxon_TotalRetail, 0.99 * 24 * -1);
    EXPECT_DOUBLE_EQ(t.carry.Telxon_TotalPrice, 10.0);
    EXPECT_DOUBLE_EQ(t.carry.Telxon_TotalRefPrice, 9.5);
}

TEST(TextInvoiceOwnLines, Layouts19And20MarkOtherTaxAndThePriceAgainstHistoryOrTheLastChange)
{
    struct Case {
        bool lastPrice;
        std::vector<std::pair<QDate, double>> sales; // the customer's posted purchases of the item
        int changedDaysAgo;
        QString mark;
    };
    const QDate today(2026, 12, 18);
    // With lastPrice on, the price of 10.00 is compared with the customer's latest sale: none
    // gives N, the same price a blank, another price a star. The fourth case lists its dates in
    // reverse, so the latest date must decide and not the last row. With lastPrice off, a change
    // seven days ago still gets the star and one eight days ago does not.
    const Case cases[] = {
        {true, {}, 0, QStringLiteral("|N|")},
        {true, {{QDate(2026, 11, 2), 10.0}}, 0, QStringLiteral("| |")},
        {true, {{QDate(2026, 11, 2), 10.0}, {QDate(2026, 12, 1), 9.5}}, 0, QStringLiteral("|*|")},
        {true, {{QDate(2026, 12, 1), 10.0}, {QDate(2026, 11, 2), 9.5}}, 0, QStringLiteral("| |")},
        {false, {}, 7, QStringLiteral("|*|")},
        {false, {}, 8, QStringLiteral("| |")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark.toStdString() + " " + std::to_string(c.changedDaysAgo));
        DetailWorld t;
        t.w.session->settings.lastPriceOnInvoice = c.lastPrice;
        // Set in every case, so the seven days also stand there while the sales history decides,
        // where they must have no effect.
        t.w.session->settings.lastPriceDays = 7;
        for (const auto& [date, price] : c.sales)
            t.w.main().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("C_Number"), 120},
                                                                {QStringLiteral("Item_Number"), 4417},
                                                                {QStringLiteral("Invoice_Date"), date},
                                                                {QStringLiteral("Price"), price}});
        // Another customer's purchase of the item counts for nothing.
        t.w.main().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("C_Number"), 121},
                                                            {QStringLiteral("Item_Number"), 4417},
                                                            {QStringLiteral("Invoice_Date"), today},
                                                            {QStringLiteral("Price"), 3.0}});
        t.line({{QStringLiteral("Price_Reference"), 12.0},
                {QStringLiteral("Quantity_Shipped"), 2},
                {QStringLiteral("Date_LastChange"), today.addDays(-c.changedDaysAgo)}});
        const QString nineteen = t.detail(19)[0];
        EXPECT_EQ(nineteen.size(), 75);
        EXPECT_EQ(fieldOf(nineteen, 61, 63), c.mark);
        EXPECT_EQ(fieldOf(nineteen, 44, 46), QStringLiteral("| |"));
        // Layout 19 prints the regular price of 12.00 and extends it, 24.00 for two. Layout 20
        // prints the price charged, 10.00, and extends that. The same line therefore gives
        // different amounts in the two layouts.
        EXPECT_EQ(fieldOf(nineteen, 50, 56), QStringLiteral("  12.00")); // the regular price
        EXPECT_EQ(fieldOf(nineteen, 67, 75), QStringLiteral("   24.00 "));
        const QString twenty = t.detail(20)[0];
        EXPECT_EQ(twenty.size(), 78);
        EXPECT_EQ(fieldOf(twenty, 64, 66), c.mark);
        EXPECT_EQ(fieldOf(twenty, 45, 59), sp(8) + QStringLiteral("  10.00"));
        EXPECT_EQ(fieldOf(twenty, 70, 78), QStringLiteral("   20.00 "));
    }

    DetailWorld t;
    t.line({{QStringLiteral("Other_Tax01_County"), 0.1},
            {QStringLiteral("Price_Reference"), 12.0},
            {QStringLiteral("UPC_Number"), QStringLiteral("04900000443")}});
    // A county part of the other tax is enough for the T mark.
    EXPECT_EQ(fieldOf(t.detail(19)[0], 44, 46), QStringLiteral("|T|"));
    EXPECT_DOUBLE_EQ(t.carry.Telxon_TotalRefPrice, 12.0);
    EXPECT_DOUBLE_EQ(t.carry.Telxon_TotalPrice, 10.0);
    t.detail(20);
    // Layout 20 takes the price itself as its reference, hence 10 instead of 12. It also shows
    // that the running totals start again with each print, or the 12.00 of layout 19 would still
    // be in them.
    EXPECT_DOUBLE_EQ(t.carry.Telxon_TotalRefPrice, 10.0);
    // Invoice type 1 prints the UPC in the place of the marks.
    t.context.order.overrideInvoiceType = 1;
    EXPECT_EQ(t.detail(19)[0].toStdString(), (QStringLiteral("       1    COLA 12OZ") + sp(19) +
                                              QStringLiteral("   04900000443     12.00     12.00 "))
                                                 .toStdString());
    EXPECT_EQ(fieldOf(t.detail(20)[0], 47, 60), QStringLiteral("   04900000443"));
}

TEST(TextInvoiceOwnLines, ColumnsOfLayouts21To27)
{
    struct Case {
        int layout;
        db::Row line;
        int from, to; // columns of the item line, after the blanks and margin it starts with
        QString field;
    };
    // Lets a case name its fields with plain literals. The fields are added one by one, and a
    // field named twice would keep its later value.
    const auto r = [](std::initializer_list<std::pair<const char*, QVariant>> fields) {
        db::Row row;
        for (const auto& [name, value] : fields)
            row = test::withFields(row, {{QString::fromLatin1(name), value}});
        return row;
    };
    // The margin in layout 24 is worked out per unit: a price of 12.00 over pack 24 is 0.50, and
    // against a retail of 0.75 that leaves .33. Without a retail price, or with one of 0.40 below
    // the unit price, the column stays blank. In layout 26 the code U replaces the pack and size,
    // 24/12, by EACH.
    const Case cases[] = {
        {21, r({{"Price", 2.5}, {"Quantity_Shipped", 3}}), 45, 64, QStringLiteral("        3 @ $2.50   ")},
        {21, r({{"UPC_Number", QStringLiteral("0000000000")}}), 32, 43, sp(12)},
        {21, r({{"UPC_Number", QStringLiteral("12345")}}), 32, 43, QStringLiteral("000000012345")},
        {23, r({}), 1, 10, QStringLiteral("4417      ")},
        {23, r({{"Retail", 0.75}, {"Price", 1234.5}}), 57, 79, QStringLiteral("1234.50 1,234.50    .75")},
        {24, r({{"Price", 12.0}, {"Retail", 0.75}}), 45, 57, QStringLiteral("   .75   0.50")},
        {24, r({{"Price", 12.0}, {"Retail", 0.75}}), 82, 84, QStringLiteral(".33")},
        {24, r({{"Price", 12.0}, {"Retail", 0.0}}), 82, 84, sp(3)},
        {24, r({{"Price", 12.0}, {"Retail", 0.40}}), 82, 84, sp(3)},
        {24, r({{"Price", 0.0}, {"Retail", 0.75}}), 82, 84, QStringLiteral(".00")},
        {24, r({{"Size", QStringLiteral(" 12 OZ")}}), 1, 8, QStringLiteral("    1 12")},
        {25, r({{"Delivery_Code", QStringLiteral("U")}}), 1, 17, QStringLiteral("    1    4417 12 ")},
        {26, r({{"Delivery_Code", QStringLiteral("U")}}), 1, 13, QStringLiteral("   1 U   4417")},
        {26, r({{"Delivery_Code", QStringLiteral("U")}}), 47, 52, QStringLiteral("EACH  ")},
        {26, r({}), 47, 52, QStringLiteral("24/12 ")},
        {27, r({{"Description", QStringLiteral("  COLA 12OZ ORIGINAL CLASSIC BOTTLE")}}), 1, 85,
         QStringLiteral("   1") + sp(14) + QStringLiteral("  4417") + sp(11) +
             QStringLiteral("COLA 12OZ ORIGINAL CLASSIC BOTTLE").leftJustified(50)},
        {27, r({}), 86, 107, QStringLiteral(" 10.00") + sp(7) + QStringLiteral("   10.00 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layout) + " " + c.field.toStdString());
        DetailWorld t;
        t.line(c.line);
        // The item row is added after the order line. The two are joined when the invoice prints,
        // so the order in which a test adds them does not matter.
        test::addItem(t.w.main(), 4417, QStringLiteral("COLA"));
        // Layouts 26 and 27 start their item lines with three blanks. Leaving them out lets the
        // cases give the columns as they count within the line.
        const int lead = c.layout == 26 || c.layout == 27 ? 3 : 0;
        EXPECT_EQ(t.detail(c.layout)[0].mid(lead + c.from - 1, c.to - c.from + 1).toStdString(),
                  c.field.toStdString());
    }

    // Layout 23 prints the first ten characters of the item's other description.
    DetailWorld t;
    t.line();
    test::addItem(t.w.main(), 4417, QStringLiteral("COLA"),
                  {{QStringLiteral("AltDesc"), QStringLiteral("ABCDEFGHIJKL")}});
    // The other description is cut to ten characters and takes the place where the item number
    // stands when there is none. The width of the line stays at 79.
    EXPECT_EQ(t.detail(23)[0].left(15), QStringLiteral("ABCDEFGHIJ    1"));
    EXPECT_EQ(t.detail(23)[0].size(), 79);
    // With the margin, layouts 24 to 27 move right; 26 and 27 keep their three blanks first.
    t.w.session->settings.customInvoiceCopies = 2;
    EXPECT_EQ(t.detail(24)[0].left(7), QStringLiteral("      1"));
    EXPECT_EQ(t.detail(24)[0].size(), 2 + 84);
    EXPECT_EQ(t.detail(26)[0].size(), 3 + 2 + 77);
    EXPECT_EQ(t.detail(27)[0].size(), 3 + 2 + 107);
}

TEST(TextInvoiceOwnLines, Layout24WithAPackOfZeroFailsAndLayout27TotalsEachCategoryGroup)
{
    DetailWorld t;
    // Layout 24 divides the price by the pack to get the unit price, so a pack of zero ends the
    // print with error 11, here without any allowance on the line.
    t.line({{QStringLiteral("Pack"), 0}});
    try {
        t.print(24);
        ADD_FAILURE() << "printed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 11);
    }

    DetailWorld u;
    u.config.categoryDescriptions[1] = QStringLiteral("CIGARETTES");
    u.config.categoryDescriptions[2] = QStringLiteral("SODA");
    u.line({{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Quantity_Shipped"), 2}});
    u.line({{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Quantity_Shipped"), 22}});
    u.line({{QStringLiteral("Sales_Category"), 2}});
    const QStringList lines = u.detail(27);
    ASSERT_EQ(lines.size(), 5);
    // 2 + 22 for the first group, printed before the first line of the next. The second total
    // holds just its own 1, so the sum starts again at each change of category.
    EXPECT_EQ(lines[2], sp(38) + QStringLiteral("Total CIGARETTES:   24"));
    EXPECT_EQ(fieldOf(lines[3], 4, 7), QStringLiteral("   1"));
    EXPECT_EQ(lines[4], sp(38) + QStringLiteral("Total SODA:   1"));
}

TEST(TextInvoiceStandardHeader, PageIsThePrintersSheetNumber)
{
    DetailWorld t;
    int sheetsBefore = 0;
    // A block that overruns its sheet makes the printer break the sheet by itself.
    t.parts.detail = [&](TextInvoicePrinter& p, int base) {
        for (int i = 0; i < 200; ++i)
            p.printLine(QStringLiteral("X"));
        // Taken before the continuation, which adds one more sheet. The number expected on the
        // next header is therefore this one plus 1.
        sheetsBefore = p.document().sheetNumber();
        p.printCustomContinue(base);
        p.printCustomHeader(base);
    };
    t.print(1);
    ASSERT_GT(sheetsBefore, 1);
    // The page counter knows of one continuation and says 2, while the sheets broken by the
    // printer itself are not in it. The header prints the sheet number, so the two differ here,
    // and the printed one matches the paper.
    EXPECT_EQ(t.state.pageNumber, 2);
    const QString page = QStringLiteral("Page:  ") + QString::number(sheetsBefore + 1);
    EXPECT_TRUE(linesOf(t.text).filter(QStringLiteral("Page:  ")).last().endsWith(page));
    EXPECT_TRUE(linesOf(t.text)[6].endsWith(QStringLiteral("Page:  1")));
}

namespace
{

// A text world printing the standard footer after a detail that only sets the line counter.
struct FooterWorld : TextWorld {
    // Read when the detail part runs, not when the world is built, so a test can set it before
    // each print.
    int reached = 20;               // lineNumber after the detail
    std::optional<FooterValues> got; // what the footer handed to the base layout's block
    FooterWorld()
    {
        useStandardTextInvoiceParts(parts);
        // These lambdas hold a pointer to the world, so it must stay where it was built and not be
        // copied. The second takes the place of the block of the base layout: it keeps the values
        // and prints nothing, so footer() returns just what is common to the layouts.
        parts.detail = [this](TextInvoicePrinter& p, int) { p.state().lineNumber = reached; };
        parts.footerBlock = [this](TextInvoicePrinter&, int, FooterValues v) { got = std::move(v); };
    }
    void setInvoice(const QString& assignments)
    {
        // No condition on the row, since the world has a single invoice. The assignments stand in
        // the statement as written and add to those made before.
        w.main().execute(QStringLiteral("UPDATE Invoices SET ") + assignments);
    }
    // The lines the footer printed.
    QStringList footer(int layout) { return linesOfPart(&TextInvoiceParts::footer, layout); }
    FooterValues values(int layout)
    {
        // Emptied before the print, so the values can come from this print alone. If the footer
        // never reaches the block, value() throws instead of giving the values of an earlier
        // layout.
        got.reset();
        print(layout);
        return got.value();
    }
};

int leadingBlankLines(const QStringList& lines)
{
    // Counts lines of exactly one blank, which is how the printer feeds. An empty line or a wider
    // one ends the count.
    int n = 0;
    while (n < lines.size() && lines[n] == sp(1))
        ++n;
    return n;
}

} // namespace

TEST(TextInvoiceFooter, FeedsToTheFooterPosition)
{
    struct Case {
        int layout;
        int reached;
        int feed;
    };
    // The feed fills the page up to the place of the footer: layout 1 with 54 lines needs four
    // from 50 and none from 54 on. Layouts 19 and 20 stop at 58 - 10 = 48, so 40 gives eight.
    const Case cases[] = {
        {1, 54, 0},  {1, 60, 0}, {1, 50, 4},  // none at DETAIL_LINES or past it
        {14, 55, 0}, {14, 50, 5},             // variant 4 feeds one line less
        {19, 40, 8}, {20, 48, 0},             // 19 and 20 stop ten lines above their 58
        {3, 20, 1},  {4, 30, 1},  {9, 20, 0}, // base 3 and 4 feed from 53
    };
    FooterWorld t;
    for (const Case& c : cases) {
        t.reached = c.reached;
        EXPECT_EQ(leadingBlankLines(t.footer(c.layout)), c.feed) << c.layout << " at " << c.reached;
    }
    EXPECT_EQ(t.footer(4).size(), 1); // base 4 prints no head of its own
}

TEST(TextInvoiceFooter, PreparesItsValuesByLayout)
{
    FooterWorld t;
    // The subtotal is what remains of the total without the charges: 100 - 2 - 3 - 5 - 4 = 86. The
    // taxable sales are chosen so large that their field overflows.
    t.setInvoice(QStringLiteral("Invoice_Total = 100, Invoice_CigDiscount = 2, Invoice_Deposit = 3, "
                                "Invoice_SalesTax = 5, Delivery_Charge = 4, Sales_Taxable = 1234567.5"));
    FooterValues v = t.values(1);
    EXPECT_EQ(v.subtotalLine, QStringLiteral("    Sub Total:") + sp(5) + QStringLiteral("$86.00 "));
    EXPECT_EQ(v.taxLine, QStringLiteral("    Sales Tax:") + sp(6) + QStringLiteral("$5.00 "));
    EXPECT_EQ(v.invoiceTotalLine, QStringLiteral("INVOICE TOTAL:") + sp(4) + QStringLiteral("$100.00 "));
    EXPECT_EQ(v.fuelChargeLine, QStringLiteral("  Fuel Charge:") + sp(6) + QStringLiteral("$4.00 "));
    EXPECT_EQ(v.fuelChargeValue, 4.0);
    EXPECT_EQ(v.totalCrvLine, QStringLiteral("Total CRV:    ") + sp(6) + QStringLiteral("$3.00 "));
    // A million no longer fits 12 characters even without its trailing blank.
    EXPECT_EQ(v.taxableSalesLine, QStringLiteral("    Taxable Sales:") + QString(12, QLatin1Char('*')));
    // A money field is twelve wide and ends in a blank, or in a parenthesis when negative, so the
    // digits stay in line. 999,999.99 with its sign and the blank fills it exactly.
    EXPECT_EQ(moneyField(999999.99), QStringLiteral("$999,999.99 "));
    EXPECT_EQ(moneyField(-25), QStringLiteral("    ($25.00)"));
    EXPECT_EQ(v.longRule, QString(20, QLatin1Char('-')));
    EXPECT_EQ(v.signatureLine, QStringLiteral("Received by  ___________________________"));

    // The amounts stay the same from layout to layout, and the label in front changes. Layout 16
    // keeps 14 blanks where its tax label would stand, and layout 14 has no label column at all.
    v = t.values(22);
    EXPECT_EQ(v.subtotalLine.left(14), QStringLiteral("     SubTotal:"));
    EXPECT_EQ(v.taxLine.left(14), QStringLiteral("    Total Tax:"));
    EXPECT_EQ(v.invoiceTotalLine.left(14), QStringLiteral("        TOTAL:"));
    EXPECT_EQ(t.values(13).taxLine.left(14), QStringLiteral("  Tobacco Tax:"));
    EXPECT_EQ(t.values(16).taxLine, sp(14) + sp(6) + QStringLiteral("$5.00 "));
    EXPECT_EQ(t.values(14).taxLine, sp(6) + QStringLiteral("$5.00 "));

    // A charge of zero removes the fuel line altogether, while the total CRV line becomes 26
    // blanks, the width of its label and amount, so what follows it stays in its columns. The
    // other CRV line prints $0.00.
    t.setInvoice(QStringLiteral("Delivery_Charge = 0, Invoice_Deposit = 0"));
    v = t.values(1);
    EXPECT_TRUE(v.fuelChargeLine.isEmpty());
    EXPECT_FALSE(v.fuelChargeValue);
    EXPECT_EQ(v.totalCrvLine, sp(26));
    EXPECT_EQ(v.crvLine, QStringLiteral("      C.R.V. :") + sp(6) + QStringLiteral("$0.00 "));

    v = t.values(21);
    EXPECT_EQ(v.longRule, QString(20, QLatin1Char('=')));
    EXPECT_EQ(v.signatureLine, QStringLiteral("Sign:  ") + QString(33, QLatin1Char('_')));

    // Pieces and cartons: 30 pieces of which 12 cigarette cartons, 2 delivered before.
    t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Total_Pieces = 30"));
    t.setInvoice(QStringLiteral("Cartons_PreviousDelivery = 2"));
    // Replaces the detail that sets the line counter, because the piece count is what matters
    // here. Non-cigarettes are 30 - 12 = 18, and the truck brings 12 - 2 = 10 cartons.
    t.parts.detail = [](TextInvoicePrinter& p, int) { p.state().tPiecesCig = 12; };
    v = t.values(1);
    EXPECT_EQ(v.totalPiecesLine, QStringLiteral("Total Pieces:      30"));
    EXPECT_EQ(v.nonCigaretteLine, QStringLiteral("Non Cigarette:     18"));
    EXPECT_EQ(v.truckCartonsLine, QStringLiteral("Cartons Del'd by Truck:      10") + sp(9));
    EXPECT_EQ(v.cartonsDeliveredLine, QStringLiteral("Cartons Delivered:           12") + sp(9));
    EXPECT_EQ(t.values(22).totalPiecesLine, QStringLiteral("Total # of Items:      30"));
    EXPECT_EQ(t.values(13).cartonsDeliveredLine, QStringLiteral("Cartons Delivered:     12") + sp(15));
    EXPECT_EQ(t.values(16).cartonsDeliveredLine, sp(11) + QStringLiteral("    12.0") + sp(46));
    EXPECT_EQ(t.values(16).nonCigaretteLine, sp(11) + QStringLiteral("    18.0") + sp(26));
    EXPECT_EQ(t.values(14).cartonsDeliveredLine, QStringLiteral("Total Cartons (Cigts):     12.0"));
}

TEST(TextInvoiceFooter, RuleAndMessageLinesOfTheHead)
{
    FooterWorld t;
    // Past the page length of all layouts printed here, so the first line returned is the first
    // line of the head.
    t.reached = 100; // no feed
    const QString rules = QString(80, QLatin1Char('-'));
    t.w.setOnlyRow(QStringLiteral("Distributor"),
                   {{QStringLiteral("Footer_Message"), QStringLiteral("THANK YOU FOR YOUR BUSINESS")}});
    // Layout 1 ends with the closing message line; 12 prints its own.
    const QString thanks = QStringLiteral("THANK YOU FOR YOUR BUSINESS");
    EXPECT_EQ(t.footer(1), (QStringList{rules, common::padRight(thanks, 70)}));
    // The rule is as wide as the layout: 92 for layout 12, 94 for 10 and 89 for 15. Layouts 14, 18
    // and 24 have neither rule nor message here.
    EXPECT_EQ(t.footer(12), QStringList{rules + QString(12, QLatin1Char('-'))});
    EXPECT_EQ(t.footer(10), QStringList{rules + QString(14, QLatin1Char('-'))});
    EXPECT_EQ(t.footer(15), QStringList{rules + QString(9, QLatin1Char('-'))});
    EXPECT_TRUE(t.footer(14).isEmpty());
    EXPECT_TRUE(t.footer(18).isEmpty());
    EXPECT_TRUE(t.footer(24).isEmpty());

    // The order's message wins (the field holds 50 characters, so only layouts that cut to 30 cut it).
    const QString longMessage = QString(45, QLatin1Char('M'));
    t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Message = :m"),
                       {{QStringLiteral(":m"), longMessage}});
    EXPECT_EQ(t.footer(13), (QStringList{longMessage + sp(20), rules}));
    EXPECT_EQ(t.values(16).footerMessageText, QString(30, QLatin1Char('M')));
    t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Message = ''"));
    EXPECT_EQ(t.values(21).footerMessageText, common::padRight(thanks, 50));

    // Layouts 19 and 20: cartons of category 1 beyond half of group 7, then the pieces of 2 to 5.
    t.config.categoryDescriptions[1] = QStringLiteral("CIGARETTES");
    t.config.categoryDescriptions[3] = QStringLiteral("CANDY");
    // Half of group 7 is taken off the cartons, 20 - 6 / 2 = 17, and the names are cut to eight
    // characters. The four pieces come from category 3; the categories without pieces take no
    // space in the line.
    t.setInvoice(QStringLiteral("Total_Cartons = 20, Cartons07 = 6"));
    t.parts.detail = [](TextInvoicePrinter& p, int) {
        p.state().lineNumber = 40;
        p.state().tPieces[3] = 4;
    };
    // The counter stands at 40 and the footer place at 48, so eight lines of feed come first and
    // are skipped.
    QStringList lines = t.footer(19).mid(8);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("   17 CIGARETT") + QStringLiteral("      4 CANDY   "));
    // 3 - 6 / 2 leaves no cartons, and the detail gives no pieces. The line between the two rules
    // is then empty, but it is still printed.
    t.setInvoice(QStringLiteral("Total_Cartons = 3, Cartons07 = 6"));
    t.parts.detail = [](TextInvoicePrinter& p, int) { p.state().lineNumber = 40; };
    EXPECT_EQ(t.footer(20).mid(8), (QStringList{rules, QString(), rules}));
}

TEST(TextInvoiceFooter, CartonTableByGroup)
{
    FooterWorld t;
    db::Database& db = t.w.main();
    // Group 1 gets a description with leading blanks, because the layouts treat them differently:
    // layout 1 keeps them and pads to 25, while layout 23 trims them and cuts to nine. Group 2
    // loses its row altogether, which is not the same as an empty description.
    db.execute(QStringLiteral("UPDATE CigTotals SET Cig_Description = '  MARLBORO KINGS' "
                              "WHERE Cig_Number = 1"));
    db.execute(QStringLiteral("DELETE FROM CigTotals WHERE Cig_Number = 2"));
    db.insert(QStringLiteral("CigTotals"), {{QStringLiteral("Cig_Number"), 10},
                                            {QStringLiteral("Cig_Description"), QStringLiteral("TEN")}});
    t.setInvoice(QStringLiteral("Cartons01 = 3, Cartons02 = 5, Cartons06 = 1, Cartons07 = 2"));

    FooterValues v = t.values(1);
    // A full carton line is 40 wide: 25 for the description, six for the count and nine blanks.
    EXPECT_EQ(v.cartonLine[1], common::padRight(QStringLiteral("  MARLBORO KINGS"), 25) +
                                   QStringLiteral("     3") + sp(9));
    EXPECT_EQ(v.cartonLine[2], QStringLiteral("     5") + sp(9)); // no row: the count starts the line
    EXPECT_EQ(v.cartonLine[7], sp(25) + QStringLiteral("     2") + sp(9));
    EXPECT_EQ(v.cartonLine[8], sp(25)); // description only
    EXPECT_EQ(v.cartonLine[9], sp(25));

    v = t.values(20);
    for (int group = 0; group <= 7; ++group)
        EXPECT_EQ(v.cartonLine[group], sp(6)) << group;
    EXPECT_EQ(v.cartonLine[8], sp(25));
    v = t.values(19);
    EXPECT_EQ(v.cartonLine[6], sp(25) + QStringLiteral("     1") + sp(9));
    EXPECT_EQ(v.cartonLine[7], sp(25)); // group 7 is in the category pieces line
    v = t.values(23);
    EXPECT_EQ(v.cartonLine[1], QStringLiteral("MARLBORO "));
    EXPECT_EQ(v.cartonLine[0], sp(9));
    EXPECT_EQ(t.values(24).cartonLine[1], common::padRight(QStringLiteral("  MARLBORO KINGS"), 25));

    t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Total_Pieces = 30"));
    t.parts.detail = [](TextInvoicePrinter& p, int) { p.state().tPiecesCig = 12; };
    // Layout 3 prints its counts with one decimal, which takes two more characters and leaves
    // seven blanks after it. Group 6 has a carton here but shows its description column alone.
    v = t.values(3);
    EXPECT_EQ(v.cartonLine[1], common::padRight(QStringLiteral("  MARLBORO KINGS"), 25) +
                                   QStringLiteral("     3.0") + sp(7));
    EXPECT_EQ(v.cartonLine[6], sp(25));
    EXPECT_EQ(v.totalPiecesLine, QStringLiteral("Total Pieces:      30.0"));
    EXPECT_EQ(v.nonCigaretteLine, QStringLiteral("Non Cigarette:     18.0"));
}

namespace
{

// Receivable entries of customer 120 beside the invoice 1001 being printed; payments, adjustments and
// returned checks are saved without an invoice number (null).
struct BalanceWorld : DetailWorld {
    // Number of the next receivable entry, starting at 1 in each world so that the entries stay
    // apart.
    int nextEntry = 1;
    void entry(const char* type, double amount, const char* date, const QVariant& invoice = QVariant(),
               const char* ref = "")
    {
        // An entry without an invoice number gets a null, which the default argument stands for.
        // One test passes 0 instead, and both must count as entries that belong to no invoice.
        w.main().insert(QStringLiteral("Cust_Receivables"),
                        {{QStringLiteral("P_Number"), nextEntry++},
                         {QStringLiteral("C_Number"), 120},
                         {QStringLiteral("Invoice_Number"), invoice},
                         {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
                         {QStringLiteral("AR_Ref"), QString::fromLatin1(ref)},
                         {QStringLiteral("AR_Date"), QString::fromLatin1(date)},
                         {QStringLiteral("Amount"), amount},
                         {QStringLiteral("Applied"), 0.0}});
    }
    QStringList block(int layout, OrderDisplay::BalancePrint choice)
    {
        // The choice of the order screen is set first, since the balance part reads it during both
        // prints of linesOfPart().
        context.display.balancePrint = choice;
        return linesOfPart(&TextInvoiceParts::balance, layout);
    }
};

using Print = OrderDisplay::BalancePrint;

} // namespace

TEST(TextInvoiceBalance, Layout13ListsTheOpenEntriesOrSumsThem)
{
    BalanceWorld t;
    // The open entries before this invoice are 100.00 - 40.00 + 25.50 - 25.00 = 60.50. The 25.00
    // of invoice 1001 is printed apart, and together they make 85.50. The reference of the check
    // is cut to six characters and its amount printed without the minus sign.
    t.entry("I", 100.00, "2026-11-02", 990);
    t.entry("C", -40.00, "2026-11-10", {}, "CHK4471X");
    t.entry("A", 25.50, "2026-11-15", {}, "ADJ");
    t.entry("I", 25.00, "2026-12-17", 1001); // this invoice
    t.entry("X", -25.00, "2026-11-20", 0, "MISC"); // an old entry keeps 0
    const QStringList detail = t.block(13, Print::Detail);
    EXPECT_EQ((detail.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString(),
              textGolden("text_balance_13_detail.txt").toStdString());
    EXPECT_EQ(t.state.myTotalBalance, Currency()); // not printed a second time by the totals
    // The header ends at 15. Four of the five entries are listed, the one of this invoice not
    // among them, and the block has two lines more.
    EXPECT_EQ(t.state.lineNumber, 15 + 4 + 2);

    EXPECT_EQ(t.block(13, Print::Summary),
              (QStringList{sp(1), QStringLiteral("                      LAST CHK: CHK447") +
                                      QStringLiteral("11/10/2026") + QStringLiteral("     $40.00"),
                           QStringLiteral("                      PREVIOUS BALANCE:         ") +
                               QStringLiteral("     $60.50 "),
                           QStringLiteral("                      THIS INVOICE:             ") +
                               QStringLiteral("     $25.00 "),
                           QStringLiteral("                    * TOTAL AMOUNT DUE:         ") +
                               QStringLiteral("     $85.50  *")}));
    EXPECT_EQ(t.state.lineNumber, 15 + 5);
    EXPECT_EQ(t.block(16, Print::Summary).size(), 5);
}

TEST(TextInvoiceBalance, ASummaryWithoutPaymentsShowsTodayAndNoAmount)
{
    BalanceWorld t;
    t.entry("I", 10.00, "2026-11-02", 990);
    t.entry("C", 0.0, "2026-11-03", {}, "VOID"); // a payment without an amount is no payment
    const QStringList lines = t.block(13, Print::Summary);
    // The five lines are printed even without a payment. The payment line then shows blanks for
    // the reference, the day of printing from prepare() and an amount of zero.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QStringLiteral("                      LAST CHK: ") + sp(6) +
                            QStringLiteral("12/18/2026") + QStringLiteral("      $0.00"));
}

TEST(TextInvoiceBalance, WhenTheBlockPrintsAndWhenOnlyTheBalanceIsWorkedOut)
{
    BalanceWorld t;
    // Nothing open but this invoice: no block, not even its blank line.
    t.entry("I", 25.00, "2026-12-17", 1001);
    EXPECT_TRUE(t.block(13, Print::Detail).isEmpty());

    t.entry("I", 30.00, "2026-11-02", 990);
    EXPECT_TRUE(t.block(8, Print::Detail).isEmpty()); // layout 8 never prints it
    // With the balance off it keeps what the print started with.
    EXPECT_EQ(t.state.myTotalBalance, Currency::fromNumber(30));
    // With the setting on, the balance is worked out although the block does not print, either
    // because the layout has none or because the order screen chose none. Later parts of the print
    // can then still use it.
    t.w.session->settings.printBalanceOnInvoice = true;
    for (const auto& [layout, choice] : {std::pair{8, Print::Detail}, std::pair{13, Print::None}}) {
        EXPECT_TRUE(t.block(layout, choice).isEmpty()) << layout;
        EXPECT_EQ(t.state.myTotalBalance, Currency::fromNumber(30)) << layout;
    }

    // 40 entries from line 20 of 48 need 42 lines: a new page first.
    for (int i = 0; i < 39; ++i)
        t.entry("A", 1.00, "2026-11-05", {}, "ADJ");
    t.context.display.balancePrint = Print::Detail;
    t.parts.detail = [](TextInvoicePrinter& p, int) { p.state().lineNumber = 20; };
    t.print(13);
    EXPECT_EQ(t.state.pageNumber, 2);
    EXPECT_EQ(t.state.lineNumber, 15 + 42);
}

namespace
{

// The base layout 2 block after the footer's head: an invoice of 100.00 with 5.00 tax, a 4.00 delivery
// charge, 60.00 of cigarettes and 26.00 of other sales, 30 pieces of which 12 cigarette cartons.
struct Base2World : FooterWorld {
    // Called by the detail part below on every print, after it has set the pieces, so a test can
    // add totals or override those pieces without replacing the part.
    std::function<void(TextInvoicePrinter&)> detailTotals = [](TextInvoicePrinter&) {};
    Base2World()
    {
        // The base class has put its own catching block in place. This call brings back the
        // standard parts, so that the real block can be wrapped next and the detail replaced after
        // that.
        useStandardTextInvoiceParts(parts);
        // The real block is copied into the lambda before the assignment happens, so the wrapper
        // calls the standard block and not itself. It keeps a copy of the values first, because
        // the call after it moves them away.
        parts.footerBlock = [this, block = parts.footerBlock](TextInvoicePrinter& p, int base,
                                                              FooterValues v) {
            got = v;
            block(p, base, std::move(v));
        };
        reached = 100; // no feed
        for (int group = 1; group <= 7; ++group)
            w.main().execute(
                QStringLiteral("UPDATE CigTotals SET Cig_Description = :d WHERE Cig_Number = :n"),
                {{QStringLiteral(":d"), QStringLiteral("BRAND GROUP %1").arg(group)},
                 {QStringLiteral(":n"), group}});
        parts.detail = [this](TextInvoicePrinter& p, int) {
            p.state().lineNumber = reached;
            p.state().tPiecesCig = 12;
            p.state().tPiecesNonCig = 18;
            detailTotals(p);
        };
        w.setOnlyRow(QStringLiteral("Distributor"),
                     {{QStringLiteral("Footer_Message"), QStringLiteral("THANK YOU FOR YOUR BUSINESS")}});
        w.main().execute(QStringLiteral("UPDATE Order_Header SET Total_Pieces = 30"));
        // The figures that many expectations below come from: cigarettes 60, other sales 20 + 6 =
        // 26, and cartons 20 with 6 in group 7, which give 17 where half of that group is taken
        // off.
        setInvoice(QStringLiteral("Invoice_Total = 100, Invoice_SalesTax = 5, Delivery_Charge = 4, "
                                  "Sales01 = 60, Sales02 = 20, Sales05 = 6, Cartons01 = 3, Cartons02 = 5, "
                                  "Cartons03 = 1, Cartons05 = 2, Cartons07 = 6, Total_Cartons = 20"));
    }
    // The lines the base layout's block printed.
    QStringList block(int layout)
    {
        // Prints the footer once without the block to count its head, then with it, and cuts the
        // head off. As footer() itself prints twice, one call makes four prints, so the detail
        // totals must set values and not add to them from print to print. The head has to stand in
        // front of the block for the cut to be right.
        const auto kept = parts.footerBlock;
        parts.footerBlock = nullptr;
        const qsizetype head = footer(layout).size();
        parts.footerBlock = kept;
        return footer(layout).mid(head);
    }
};

QString joined(const QStringList& lines)
{
    // Ends the last line too, as the golden files do.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

TEST(TextInvoiceBase2Footer, EachLayoutPrintsItsSteps)
{
    Base2World t;
    // All these layouts share base 2 and differ in the steps they print. The file is found by the
    // layout number, so a new layout in this list needs a golden file of that name.
    for (int layout : {2, 8, 10, 13, 14, 15, 16, 17, 19, 20, 26, 27}) {
        const QString name = QStringLiteral("text_footer_%1.txt").arg(layout);
        EXPECT_EQ(joined(t.block(layout)).toStdString(),
                  textGolden(name.toLatin1().constData()).toStdString())
            << layout;
    }
}

TEST(TextInvoiceBase2Footer, ColumnsOfTheOpeningAndTotalLines)
{
    Base2World t;
    const QStringList two = t.block(2);
    ASSERT_EQ(two.size(), 10);
    // The prepared values of the same invoice. The expectations below use them for texts that have
    // a test of their own, so what is checked here is where the block puts them.
    const FooterValues v = t.values(2);
    EXPECT_EQ(two[0], v.truckCartonsLine + sp(14) + QStringLiteral("         CIGS:") + moneyField(60));
    EXPECT_EQ(two[1], v.cartonsDeliveredLine);
    EXPECT_EQ(two[2], sp(54) + QStringLiteral("        OTHER:") + moneyField(26));
    EXPECT_EQ(two.mid(3, 2), (QStringList{v.cartonLine[1], v.cartonLine[2]}));
    EXPECT_EQ(two[5], v.cartonLine[3] + sp(14) + v.subtotalLine);
    EXPECT_EQ(two[6], sp(54) + v.taxLine);
    EXPECT_EQ(two[7], sp(1));
    EXPECT_EQ(two[8], v.signatureLine + sp(14) + v.invoiceTotalLine);

    // Layout 15 moves every label and amount 9 further right; the truck cartons keep their 4 blanks.
    const QStringList fifteen = t.block(15);
    ASSERT_EQ(fifteen.size(), two.size());
    EXPECT_EQ(fifteen[0].left(40), two[0].left(40));
    // The label takes 14 characters and the amount 12. The last 26 characters of each line are
    // therefore the same in both layouts, with nine more blanks in front of them in layout 15.
    for (int i : {0, 2, 5, 6, 8})
        EXPECT_EQ(fifteen[i], two[i].left(two[i].size() - 26) + sp(9) + two[i].right(26)) << i;

    const QStringList ten = t.block(10);
    EXPECT_EQ(ten[0].size(), 95);
    const QStringList thirteen = t.block(13);
    EXPECT_EQ(thirteen[0], sp(54) + QStringLiteral("    CIGS:") + moneyField(60));
    EXPECT_EQ(thirteen[1], sp(54) + QStringLiteral("   OTHER:") + moneyField(26));

    // Layout 17 opens with the cartons it delivered and prints carton rows 3 to 5 on their own.
    const FooterValues v17 = t.values(17);
    const QStringList seventeen = t.block(17);
    EXPECT_EQ(seventeen.mid(0, 7),
              (QStringList{v17.cartonsDeliveredLine, sp(1), v17.cartonLine[1], v17.cartonLine[2],
                           v17.cartonLine[3], v17.cartonLine[4], v17.cartonLine[5]}));
}

TEST(TextInvoiceBase2Footer, Layout16AddsThePrepaidTaxAndPrintsTheMessageOnTheTaxLine)
{
    Base2World t;
    // The detail would sum this tax from the lines; here it is given directly. Layout 16 adds it
    // to the cigarettes, 60 + 2.50, while layout 2 still prints 60.
    t.detailTotals = [](TextInvoicePrinter& p) {
        p.state().NYS_PrepaidInvoiceTotal = Currency::fromNumber(2.5);
    };
    const FooterValues v = t.values(16);
    const QStringList lines = t.block(16);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], v.cartonsDeliveredLine + moneyField(62.5));
    EXPECT_EQ(lines[3],
              common::padRight(QStringLiteral("THANK YOU FOR YOUR BUSINESS"), 30) + sp(21) + v.taxLine);
    EXPECT_EQ(lines[4], sp(51) + QStringLiteral("  Fuel Charge:") + moneyField(4));
    EXPECT_EQ(lines[5], sp(51) + v.invoiceTotalLine);
    // Only layout 16 adds it.
    EXPECT_EQ(t.block(2)[0].right(12), moneyField(60));
}

TEST(TextInvoiceBase2Footer, ClosingTextOfLayouts8And2)
{
    Base2World t;
    // Without custom_invoice.txt the lines print as the screen holds them.
    t.carry.customInvoiceLines[2] = QStringLiteral("PAYMENT DUE IN 10 DAYS");
    QStringList lines = t.block(8);
    ASSERT_GE(lines.size(), 6);
    lines = lines.mid(lines.size() - 6);
    EXPECT_EQ(lines,
              (QStringList{sp(1), sp(80), common::padRight(QStringLiteral("PAYMENT DUE IN 10 DAYS"), 80),
                           sp(80), sp(80), sp(80)}));

    // The distributor's message is cut to 70; the order's own is padded and never cut.
    const QString longThanks = QString(80, QLatin1Char('T'));
    t.w.setOnlyRow(QStringLiteral("Distributor"), {{QStringLiteral("Footer_Message"), longThanks}});
    EXPECT_EQ(t.block(2).last(), longThanks.left(70));
    t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Message = 'CALL BEFORE DELIVERY'"));
    EXPECT_EQ(t.block(2).last(), common::padRight(QStringLiteral("CALL BEFORE DELIVERY"), 70));
}

TEST(TextInvoiceBase2Footer, Layout26PrintsTheOtherTobaccoLevelsItHas)
{
    Base2World t;
    // Level 4 has a name, which is cut to ten characters. Level 3 has no row, so it prints as "OTP
    // 3".
    t.w.main().insert(QStringLiteral("OtherTaxes"),
                      {{QStringLiteral("OT_Number"), 4},
                       {QStringLiteral("OT_Description"), QStringLiteral("SMOKELESS TB")}});
    struct Case {
        std::vector<std::pair<int, double>> levels;
        // Line index and its text after the 17 blanks that lead it.
        std::vector<std::pair<int, QString>> expected;
    };
    const QString lead = sp(17);
    const Case cases[] = {
        {{{4, 12.5}},
         {{2, QString()}, {3, QStringLiteral("SMOKELESS ") + QStringLiteral("  12.50 ")}, {4, QString()}}},
        {{{3, 1.25}}, {{2, QStringLiteral("OTP 3     ") + QStringLiteral("   1.25 ")}, {3, QString()}}},
        {{{1, 2}, {2, 3}}, {{2, QString()}, {3, QString()}, {4, QString()}}},
    };
    for (const Case& c : cases) {
        t.detailTotals = [&c](TextInvoicePrinter& p) {
            for (const auto& [level, total] : c.levels)
                p.state().otherTaxTotals[level] = Currency::fromNumber(total);
        };
        const QStringList lines = t.block(26);
        ASSERT_EQ(lines.size(), 11);
        for (const auto& [index, text] : c.expected)
            EXPECT_EQ(lines[index], text.isEmpty() ? sp(1) : lead + text) << index;
        EXPECT_EQ(lines[10], sp(4) + common::padRight(QStringLiteral("THANK YOU FOR YOUR BUSINESS"), 30));
    }
    // Levels 1 and 2 keep their 18 columns when they have nothing.
    t.detailTotals = [](TextInvoicePrinter& p) { p.state().otherTaxTotals[4] = Currency::fromNumber(1); };
    const QStringList lines = t.block(26);
    // The empty column of level 1 is kept, since the sales tax beside it would otherwise move 18
    // columns to the left.
    EXPECT_EQ(lines[0].left(17 + 18 + 15), lead + sp(18) + QStringLiteral("    SALES TAX ("));
    EXPECT_EQ(lines[1],
              lead + sp(18) + QStringLiteral("    DELIVERY CHARGE") + sp(17) + QStringLiteral("    4.00 "));
    EXPECT_EQ(lines.mid(7, 3), (QStringList{sp(1), sp(1), sp(1)}));
}

TEST(TextInvoiceBase2Footer, Layouts26And27PutTheMarginBeforeTheirLinesButNotTheMessageLine)
{
    Base2World t;
    t.w.session->settings.customInvoiceCopies = 2; // the left margin of these layouts
    t.setInvoice(QStringLiteral("Invoice_SalesTax = 0, Delivery_Charge = 0"));
    const QStringList lines = t.block(26);
    ASSERT_EQ(lines.size(), 11);
    // Without tax and delivery charge the first two lines still hold the margin and the empty pieces.
    EXPECT_EQ(lines.mid(0, 2), (QStringList{sp(2 + 17 + 18), sp(2 + 17 + 18)}));
    // The two blanks of the margin come before the 39 of the line itself, while the message line
    // keeps its own four and gets no margin.
    EXPECT_EQ(lines[5], sp(2 + 39) + QStringLiteral("CARTONS:    12"));
    EXPECT_EQ(lines[10].left(5), sp(4) + QStringLiteral("T"));
    EXPECT_EQ(t.block(27)[2].left(8), sp(2 + 5) + QStringLiteral("T"));
}

TEST(TextInvoiceBase2Footer, Layout26PrintsTheOrdersTaxRate)
{
    Base2World t;
    db::Database& db = t.w.main();
    // The rate on the line is the sum of the three levels: 6 + 1 + 0.5 gives 7.50%. Each level is
    // found by the code in the order's header, so a code and its rate row belong together.
    db.execute(QStringLiteral("UPDATE TaxRates SET TaxRate = 0.06 WHERE TaxCode = 12"));
    db.insert(QStringLiteral("TaxRates_County"),
              {{QStringLiteral("TaxCode"), 3}, {QStringLiteral("TaxRate"), 0.01}});
    db.insert(QStringLiteral("TaxRates_City"),
              {{QStringLiteral("TaxCode"), 4}, {QStringLiteral("TaxRate"), 0.005}});
    t.context.order.header.TaxCode = 12;
    t.context.order.header.TaxRate = 0.06;
    t.context.order.header.countyCode = 3;
    t.context.order.header.cityCode = 4;
    EXPECT_EQ(t.block(26)[0],
              sp(17 + 18) + QStringLiteral("    SALES TAX (7.50%)") + sp(15) + QStringLiteral("    5.00 "));
    // A rate with one digit more takes one blank less after it, 14 instead of 15, so the amount
    // stays in its column.
    EXPECT_EQ(salesTaxRateLabel(0.1), QStringLiteral("    SALES TAX (10.00%)") + sp(14));
}

TEST(TextInvoiceBase2Footer, Layout27WithoutTaxAndLayout14)
{
    Base2World t;
    t.setInvoice(QStringLiteral("Invoice_SalesTax = 0"));
    const QStringList lines = t.block(27);
    ASSERT_EQ(lines.size(), 7);
    // Without tax the first line falls back to a single blank, and the lines below it keep their
    // places.
    EXPECT_EQ(lines[0], sp(1));
    EXPECT_EQ(lines.mid(3), (QStringList{sp(1), sp(1), sp(1), sp(1)}));

    const QStringList wide = t.block(14);
    ASSERT_EQ(wide.size(), 8);
    // Four wide lines of 137 columns carry all the figures of layout 14; the other four are blank.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wide[i].size(), 137) << i;
    EXPECT_EQ(wide.mid(4), (QStringList{sp(1), sp(1), sp(1), sp(1)}));
}

TEST(TextInvoiceBase2Footer, Layouts19And20AdjustThePriceAndShowTheBalance)
{
    struct Case {
        int layout;
        double ref, price, balance;
        bool balanceChecked;
        double tax;
        std::vector<std::pair<int, QString>> expected; // line of the block and its text after the carton row
    };
    const QString adjust = QStringLiteral("PRICE ADJUST: ") + moneyField(-5);
    const QString total = QStringLiteral("INVOICE TOTAL:") + moneyField(100);
    // The adjustment is the reference price less the price charged, 105 - 100 = 5, shown as a
    // deduction from a subtotal raised by the same 5. Equal totals give no such lines. A prior
    // balance of 50 turns the 100 of the invoice into 150 due. "3 / 6" is half of group 7 and the
    // group itself.
    const Case cases[] = {
        // No balance: the raised subtotal beside row 5 and the adjustment beside row 6.
        {19,
         105,
         100,
         0,
         false,
         0,
         {{4, sp(9) + QStringLiteral("Subtotal:     ") + moneyField(105)}, {5, sp(9) + adjust}}},
        {20,
         100,
         100,
         50,
         true,
         0,
         {{5, sp(43) + total},
          {6, sp(23 + 26) + QStringLiteral("PRIOR BALANCE:") + moneyField(50)},
          {7, QStringLiteral("TOTAL PIECES                 30") + sp(18) + QStringLiteral("AMOUNT DUE:   ") +
                  moneyField(150)}}},
        {19,
         100,
         100,
         0,
         false,
         0,
         {{6, QStringLiteral("     3  /  6     ")},
          {7, QStringLiteral("Grand Total                  17") + sp(18) + total}}},
        // A balance of 0 still prints both lines.
        {20,
         100,
         100,
         0,
         true,
         0,
         {{6, sp(49) + QStringLiteral("PRIOR BALANCE:") + moneyField(0)},
          {7, QStringLiteral("TOTAL PIECES                 30") + sp(18) + QStringLiteral("AMOUNT DUE:   ") +
                  moneyField(100)}}},
        // With a balance and no adjustment the tax stands beside row 5.
        {19, 100, 100, 0, true, 3.2, {{4, sp(7) + QStringLiteral("Sales Tax:    ") + moneyField(3.2)}}},
        {19,
         105,
         100,
         0,
         true,
         3.2,
         {{2, sp(9) + QStringLiteral("Subtotal:     ") + moneyField(105)},
          {3, sp(9) + adjust},
          {4, sp(7) + QStringLiteral("Sales Tax:    ") + moneyField(3.2)},
          {5, sp(9) + total}}},
    };
    for (const Case& c : cases) {
        Base2World t;
        t.setInvoice(QStringLiteral("Invoice_SalesTax = %1").arg(c.tax));
        // The choice on the order screen decides whether the balance lines print, not the amount.
        // That is how a balance of 0 can still show both lines.
        t.context.display.balancePrint = c.balanceChecked ? Print::Summary : Print::None;
        // The balance is written into the state by the detail, as if it had been worked out. No
        // receivable entries exist in this world.
        t.detailTotals = [&c](TextInvoicePrinter& p) {
            p.carry().Telxon_TotalRefPrice = c.ref;
            p.carry().Telxon_TotalPrice = c.price;
            p.state().myTotalBalance = Currency::fromNumber(c.balance);
        };
        const FooterValues v = t.values(c.layout);
        const QStringList lines = t.block(c.layout);
        ASSERT_EQ(lines.size(), 9) << c.layout;
        // Carton rows 1 to 6, then the row-7 line, the count line and the message.
        for (int row = 1; row <= 6; ++row)
            EXPECT_TRUE(lines[row - 1].startsWith(v.cartonLine[row])) << c.layout << " row " << row;
        for (const auto& [index, text] : c.expected) {
            const QString rest = index <= 5 ? lines[index].mid(v.cartonLine[index + 1].size())
                                 : index == 6 && c.layout == 19 ? lines[index].mid(v.cartonLine[7].size())
                                                                : lines[index];
            EXPECT_EQ(rest.left(text.size()), text) << c.layout << " line " << index;
            // On that line of layout 19 more may follow the expected text, so just its beginning
            // is checked.
            if (index != 6 || c.layout != 19) {
                EXPECT_EQ(rest, text) << c.layout << " line " << index;
            }
        }
        EXPECT_EQ(lines[8], common::padRight(QStringLiteral("THANK YOU FOR YOUR BUSINESS"), 70));
    }
}

// ---- Item lines of base layouts 3 to 7 and the footers of every base layout but 2

namespace
{

// Adds lines up to line number `last`, each named "ITEM" and its line number in three digits, so that
// the layouts that order by description keep line order.
void addNamedLines(DetailWorld& t, int last)
{
    // Goes on from the lines already there and does nothing if there are enough. A test can
    // therefore call it with 3, 76 and 77 on the same order and add just the difference.
    while (t.nextLine <= last)
        t.line({{QStringLiteral("Description"),
                 QStringLiteral("ITEM %1").arg(t.nextLine, 3, 10, QLatin1Char('0'))}});
}

// What base layout 3 stores for item n: quantity 1 of "ITEM n" at 10.00, 40 characters.
QString bufferEntry(int n)
{
    // 8 characters for the quantity, 26 for the name and 6 for the price make the 40 of one
    // column, so two of them side by side fill a row.
    return QStringLiteral("    1.0 ") +
           common::padRight(QStringLiteral("ITEM %1").arg(n, 3, 10, QLatin1Char('0')), 26) +
           QStringLiteral(" 10.00");
}

} // namespace

TEST(TextInvoiceBaseItems, Layout3FillsTwoColumnsAndPrintsAFullPageOnlyWhenThe77thItemComes)
{
    DetailWorld t;
    t.print(3);
    const qsizetype emptyPage = linesOf(t.text).size();
    // The 38 rows of the buffer are the last lines of the document when there is no footer, so the
    // first row is found by counting back from the end.
    const qsizetype first = emptyPage - 38; // the first row after the header

    addNamedLines(t, 3);
    t.print(3);
    QStringList lines = linesOf(t.text);
    ASSERT_EQ(lines.size(), emptyPage); // a short page still prints its 38 rows
    EXPECT_EQ(lines[first], bufferEntry(1));
    EXPECT_EQ(lines[first + 2], bufferEntry(3));
    EXPECT_EQ(lines[first + 3], QString());

    addNamedLines(t, 76);
    t.print(3);
    lines = linesOf(t.text);
    // 76 items are two columns of 38 and fill the page exactly. The page is closed when another
    // item needs a slot and not when the last slot is taken; otherwise an invoice of 76 items
    // would end with an empty second page.
    ASSERT_EQ(lines.size(), emptyPage);
    EXPECT_EQ(lines[first], bufferEntry(1) + bufferEntry(39));
    EXPECT_EQ(lines[first + 37], bufferEntry(38) + bufferEntry(76));
    EXPECT_FALSE(t.text.contains(QStringLiteral("Continued")));

    addNamedLines(t, 77);
    t.print(3);
    lines = linesOf(t.text);
    EXPECT_EQ(lines[first], bufferEntry(1) + bufferEntry(39));
    EXPECT_EQ(lines[first + 37], bufferEntry(38) + bufferEntry(76));
    EXPECT_EQ(lines[first + 38], sp(1)); // the continuation feeds from 53 to the page length
    EXPECT_TRUE(lines[first + 41].contains(QStringLiteral("Continued ...")));
    // Two full pages, and between them the four lines of the continuation: a blank line, the rule,
    // a blank line and the mark.
    ASSERT_EQ(lines.size(), 2 * emptyPage + 4);
    EXPECT_EQ(lines[lines.size() - 38], bufferEntry(77)); // slot 1 of page 2
    EXPECT_EQ(lines.last(), QString());
}

TEST(TextInvoiceBaseItems, Layouts4To22PrintTheirPriceDepositAndUpcLines)
{
    const QString cola = common::padRight(QStringLiteral("COLA 12OZ"), 24);
    struct Case {
        int layout;
        db::Row fields;
        QStringList lines;
        double savings, savingsRef;
    };
    const db::Row onSale{{QStringLiteral("Price_Reference"), 12.0}};
    const db::Row upc{{QStringLiteral("UPC_Number"), QStringLiteral("012345678905")}};
    const db::Row twelve{{QStringLiteral("Quantity_Shipped"), 12}};
    // Layout 9 adds a line with the unit price once the quantity is above one, or the regular and
    // sale price when the two differ, then the deposit, 24 times 0.05, and the UPC. Layout 4 gets
    // the same kind of fields and prints the item line alone. Layout 22 sums the savings: two at
    // 12.00 instead of 10.00 save 4 on 24.
    const Case cases[] = {
        {9, {}, {QStringLiteral("    1  ") + cola + QStringLiteral("  10.00  ")}, 0, 0},
        {9,
         twelve,
         {QStringLiteral("   12  ") + cola + QStringLiteral(" 120.00  "),
          QStringLiteral("       EACH 10.00")},
         0,
         0},
        {9,
         onSale,
         {QStringLiteral("    1  ") + cola + QStringLiteral("  10.00  "),
          QStringLiteral("       REG 12.00  SALE 10.00")},
         0,
         0},
        {9,
         test::withFields({{QStringLiteral("Quantity_Shipped"), 24}, {QStringLiteral("DepositAmount"), 0.05}},
                          upc),
         {QStringLiteral("   24  ") + cola + QStringLiteral(" 240.00  "), QStringLiteral("       EACH 10.00"),
          QStringLiteral("       C.R.V.  1.20"), QStringLiteral("       UPC 012345678905")},
         0,
         0},
        // Layout 4 prints the item line alone.
        {4,
         test::withFields(test::withFields(twelve, onSale), upc),
         {QStringLiteral("   12  ") + cola + QStringLiteral(" 120.00  ")},
         0,
         0},
        {22,
         test::withFields({{QStringLiteral("Quantity_Shipped"), 2}}, onSale),
         {QStringLiteral("  4417  ") + cola,
          QStringLiteral("12 OZ   ") + sp(1) + sp(6) + QStringLiteral("2 @ 10.00") + sp(8) +
              QStringLiteral(" 20.00  "),
          QStringLiteral("(Reg. Price: 24.00  Savings (4.00))")},
         4,
         24},
        // Not on sale: the two lines and the deposit; no UPC in layout 22, no savings.
        {22,
         test::withFields({{QStringLiteral("DepositAmount"), 0.05}}, upc),
         {QStringLiteral("  4417  ") + cola,
          QStringLiteral("12 OZ   ") + sp(7) + QStringLiteral("1 @ 10.00") + sp(8) +
              QStringLiteral(" 10.00  "),
          QStringLiteral("       C.R.V.  0.05")},
         0,
         0},
    };
    DetailWorld t;
    for (const Case& c : cases) {
        // The lines of the case before go, so each detail holds one item. The line numbers go on
        // counting, which has no effect here.
        t.w.main().execute(QStringLiteral("DELETE FROM Order_Detail"));
        t.line(c.fields);
        EXPECT_EQ(t.detail(c.layout), c.lines) << c.layout;
        // Checked in every case, so the layouts without savings must leave both sums at zero, also
        // when the item is on sale.
        EXPECT_DOUBLE_EQ(t.state.POS_TotalSavings, c.savings) << c.layout;
        EXPECT_DOUBLE_EQ(t.state.POS_TotalSavingsRef, c.savingsRef) << c.layout;
    }

    // Base layout 4 never breaks the page, however many lines it prints.
    addNamedLines(t, 80);
    t.print(9);
    EXPECT_FALSE(t.text.contains(QStringLiteral("Continued")));
}

TEST(TextInvoiceBaseItems, ItemLinesOfLayouts5To7PutEachFieldInItsColumns)
{
    struct Field {
        int from, to;
        const char* text;
    };
    struct Case {
        int layout;
        int width;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {5,
         107,
         {{3, 8, "  4417"},
          {10, 17, "     3.0"},
          {18, 19, "U "},
          {20, 47, "COLA 12OZ"},
          {51, 58, "12 OZ   "},
          {65, 69, " 0.99"},
          {87, 93, "  10.00"},
          {94, 94, "T"},
          {99, 107, "   30.00 "}}},
        {6,
         103,
         {{7, 14, "    3.00"},
          {17, 18, "U "},
          {21, 26, "  4417"},
          {30, 57, "COLA 12OZ"},
          {61, 68, "12 OZ   "},
          {84, 90, "  10.00"},
          {91, 91, "T"},
          {95, 103, "   30.00 "}}},
        {7,
         96,
         {{3, 10, "     3.0"},
          {12, 13, "U "},
          {15, 19, " 0.99"},
          {21, 23, "***"},
          {26, 31, "  4417"},
          {34, 61, "COLA 12OZ"},
          {64, 71, "12 OZ   "},
          {73, 76, "  24"},
          {78, 84, "  10.00"},
          {85, 85, "T"},
          {88, 96, "   30.00 "}}},
    };
    DetailWorld t;
    t.line({{QStringLiteral("Quantity_Shipped"), 3},
            {QStringLiteral("Delivery_Code"), QStringLiteral("U")},
            {QStringLiteral("Retail"), 0.99},
            {QStringLiteral("Taxable"), -1}});
    for (const Case& c : cases) {
        const QStringList lines = t.detail(c.layout);
        ASSERT_EQ(lines.size(), 1) << c.layout;
        // The fields below are compared without their blanks, so a field could shift a little
        // inside its columns unnoticed. The width of the whole line catches a column that grew or
        // shrank.
        EXPECT_EQ(lines[0].size(), c.width) << c.layout;
        for (const Field& f : c.fields)
            EXPECT_EQ(fieldOf(lines[0], f.from, f.to).trimmed(), QString::fromLatin1(f.text).trimmed())
                << c.layout << " columns " << f.from << "-" << f.to;
    }
}

TEST(TextInvoiceBaseItems, LinesUnderTheItemOfLayouts5To7)
{
    const QString free = QStringLiteral("Above Item(s) : FREE GOODS");
    const QString otp = QStringLiteral("State Tax: .50  County Tax: .00  City Tax: .00");
    const QString allowance = QStringLiteral("     (0.50)");
    const QString allowanceTotal = QStringLiteral("   (1.00)");
    struct Case {
        int layout;
        QStringList under;
    };
    // One item carries a promotion, a code message, an allowance and a state tax, and each layout
    // picks from them. The allowance is 0.50 for one and 1.00 for the two, and the tax line shows
    // 2 times 0.25. Of the three, layout 6 alone prints the tax line.
    const Case cases[] = {
        // Layout 5 has no allowance line; the item message stays out when it is empty.
        {5, {sp(19) + QStringLiteral("2 FOR 18"), sp(19) + free}},
        // An empty item message leaves its column blank in the allowance line; the other-tobacco
        // taxes come last.
        {6,
         {sp(29) + QStringLiteral("2 FOR 18"), sp(29 + 28 + 23) + allowance + sp(3) + allowanceTotal,
          sp(29) + free, sp(29) + otp}},
        {7,
         {sp(33) + QStringLiteral("2 FOR 18"), sp(33 + 28 + 13) + allowance + sp(2) + allowanceTotal,
          sp(30) + free}},
    };
    DetailWorld t;
    t.line({{QStringLiteral("Quantity_Shipped"), 2},
            {QStringLiteral("Delivery_Code"), QStringLiteral("F")},
            {QStringLiteral("Promotion"), QStringLiteral("2 FOR 18")},
            {QStringLiteral("OffInvoice_Amount"), 0.5},
            {QStringLiteral("OTP_Amount_State"), 0.25}});
    for (const Case& c : cases)
        EXPECT_EQ(t.detail(c.layout).mid(1), c.under) << c.layout;

    // A negative allowance keeps its minus sign in front of the parenthesis.
    t.w.main().execute(QStringLiteral("UPDATE Order_Detail SET OffInvoice_Amount = -0.5"));
    EXPECT_EQ(t.detail(7)[2],
              sp(33 + 28 + 13) + QStringLiteral("    -(0.50)") + sp(2) + QStringLiteral("  -(1.00)"));

    // Without an allowance the item message takes the allowance line's place.
    t.w.main().execute(QStringLiteral("UPDATE Order_Detail SET OffInvoice_Amount = 0, "
                                      "Item_Message = 'NEW FLAVOR'"));
    // The message moves up into the place of the allowance line, so in both layouts it stands
    // directly under the promotion.
    EXPECT_EQ(t.detail(7)[2], sp(33) + QStringLiteral("NEW FLAVOR"));
    EXPECT_EQ(t.detail(6)[2], sp(29) + QStringLiteral("NEW FLAVOR"));
}

TEST(TextInvoiceBaseItems, AnItemOfLayouts5To7ThatWouldReachThePageLengthStartsANewPageWhole)
{
    for (int layout : {5, 6, 7}) {
        DetailWorld t;
        t.print(layout);
        // An empty print tells where the header leaves the counter, and the same print sets the
        // page length read on the next line. The loop then needs no numbers of its own for each
        // layout.
        const int header = t.state.lineNumber;
        const int last = t.carry.DETAIL_LINES;
        // Single-line items up to two lines above the page length, then one of two lines.
        const auto printWith = [&](int singles) {
            t.w.main().execute(QStringLiteral("DELETE FROM Order_Detail"));
            // Starts the numbering again after the lines are deleted, or addNamedLines() would
            // find its count already reached and add too few.
            t.nextLine = 1;
            addNamedLines(t, singles);
            t.line({{QStringLiteral("Description"), QStringLiteral("LAST ONE")},
                    {QStringLiteral("Promotion"), QStringLiteral("PROMO")}});
            t.print(layout);
            return linesOf(t.text);
        };
        // The single lines bring the counter to three below the page length, and the two lines of
        // the last item end one below it. No break is needed.
        QStringList lines = printWith(last - header - 3);
        EXPECT_FALSE(t.text.contains(QStringLiteral("CONTINUED"))) << layout;
        // One more single line, and the last item would reach the page length with its second
        // line. It must go to the next page together with its promotion, while the single before
        // it stays on the first.
        lines = printWith(last - header - 2);
        // A search in a string list with a regular expression has to match the whole line, hence
        // the leading ".*" in these patterns.
        const qsizetype mark = lines.indexOf(QRegularExpression(QStringLiteral(".*CONTINUED$")));
        ASSERT_GE(mark, 0) << layout;
        const qsizetype item = lines.indexOf(QRegularExpression(QStringLiteral(".*LAST ONE.*")));
        EXPECT_GT(item, mark) << layout;
        EXPECT_TRUE(lines[item + 1].endsWith(QStringLiteral("PROMO"))) << layout;
        const QRegularExpression lastSingle(
            QStringLiteral(".*ITEM %1 .*").arg(last - header - 2, 3, 10, QLatin1Char('0')));
        EXPECT_LT(lines.indexOf(lastSingle), mark) << layout;
    }
}

TEST(TextInvoiceBaseFooters, EachLayoutPrintsItsGoldenFooter)
{
    Base2World t;
    // Sets the amounts that the layouts print only when there are some, such as deposit, bundles
    // and receipt texts, so the golden files show the optional lines too.
    t.setInvoice(QStringLiteral("Invoice_Deposit = 3, Retail01 = 80, Retail02 = 25, Sales_Taxable = 40, "
                                "Sales_NonTaxable = 46, Cartons09 = 2, Cartons_PreviousDelivery = 4"));
    t.w.main().execute(QStringLiteral("UPDATE Order_Header SET Bundles = 3"));
    admin::addReceiptLine(t.w.main(), QStringLiteral("NO RETURNS AFTER 30 DAYS"), false);
    admin::addReceiptLine(t.w.main(), QStringLiteral("WELCOME"), true);
    t.detailTotals = [](TextInvoicePrinter& p) {
        p.state().POS_TotalSavings = 0.75;
        p.state().POS_TotalSavingsRef = 10;
    };
    for (int layout : {1, 12, 3, 4, 9, 22, 5, 6, 7, 11}) {
        const QString name = QStringLiteral("text_footer_%1.txt").arg(layout);
        EXPECT_EQ(joined(t.footer(layout)).toStdString(),
                  textGolden(name.toLatin1().constData()).toStdString())
            << layout;
    }
}

TEST(TextInvoiceBaseFooters, Layouts1And12)
{
    Base2World t;
    t.setInvoice(QStringLiteral("Delivery_Charge = 0"));
    // Groups 0, 8 and 9 get names as well, so that the loops below have something to find if a
    // group that does not belong there were printed. Layouts 1 and 12 show groups 1 to 3.
    for (int group : {0, 8, 9})
        t.w.main().execute(QStringLiteral("UPDATE CigTotals SET Cig_Description = :d WHERE Cig_Number = :n"),
                           {{QStringLiteral(":d"), QStringLiteral("BRAND GROUP %1").arg(group)},
                            {QStringLiteral(":n"), group}});
    const FooterValues v = t.values(1);
    QStringList lines = t.footer(1);
    ASSERT_EQ(lines.size(), 11); // the rule, nine lines and the closing message line
    // Without a delivery charge the line holds its carton row and 14 blanks, with nothing in the
    // amount column.
    EXPECT_EQ(lines[6], v.cartonLine[3] + sp(14));
    EXPECT_EQ(lines[1].size(), 80);
    EXPECT_EQ(lines[1].mid(54, 14), QStringLiteral("         CIGS:"));
    for (int group : {0, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(joined(lines).contains(QStringLiteral("BRAND GROUP %1").arg(group))) << group;

    lines = t.footer(12);
    ASSERT_EQ(lines.size(), 10); // the rule and nine lines: no closing message line
    EXPECT_EQ(lines[1].mid(65, 14), QStringLiteral("         CIGS:"));
    EXPECT_EQ(lines[1].size(), 91);
    EXPECT_EQ(lines[9], common::padRight(QStringLiteral("THANK YOU FOR YOUR BUSINESS"), 65) +
                            t.values(12).invoiceTotalLine);
    for (int group : {0, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(joined(lines).contains(QStringLiteral("BRAND GROUP %1").arg(group))) << group;
}

TEST(TextInvoiceBaseFooters, Layouts4To22)
{
    Base2World t;
    t.setInvoice(QStringLiteral("Invoice_Deposit = 3"));
    admin::addReceiptLine(t.w.main(), QStringLiteral("NO RETURNS"), false);
    // The deposit line depends on the layout and on the amount: layout 4 never shows it in these
    // prints, and layout 9 drops it when the deposit is zero.
    const auto hasCrv = [&](int layout) {
        return joined(t.footer(layout)).contains(QStringLiteral("C.R.V. :"));
    };
    EXPECT_FALSE(hasCrv(4));
    EXPECT_TRUE(hasCrv(9));
    EXPECT_TRUE(hasCrv(22));
    t.setInvoice(QStringLiteral("Invoice_Deposit = 0"));
    EXPECT_FALSE(hasCrv(9));

    // The receipt texts of 9 and 22 close with four blank lines, ten for 22; 4 reads none.
    const auto blanksAfterReceipt = [&](int layout) {
        const QStringList lines = t.footer(layout);
        const qsizetype at = lines.indexOf(common::padRight(QStringLiteral("NO RETURNS"), 40));
        return at < 0 ? -1 : lines.size() - 1 - at;
    };
    EXPECT_EQ(blanksAfterReceipt(4), -1);
    EXPECT_EQ(blanksAfterReceipt(9), 4);
    EXPECT_EQ(blanksAfterReceipt(22), 10);
    // A receipt text is trimmed and padded to 40, never shortened.
    const QString wide = QStringLiteral("RETURNS ACCEPTED WITH THE RECEIPT WITHIN 30 DAYS");
    t.w.main().execute(QStringLiteral("DELETE FROM receipt_lines"));
    admin::addReceiptLine(t.w.main(), QStringLiteral("   ") + wide, false);
    admin::addReceiptLine(t.w.main(), QStringLiteral("  THANK YOU"), false);
    for (int layout : {9, 22}) {
        const QStringList lines = t.footer(layout);
        EXPECT_TRUE(lines.contains(wide)) << layout;
        EXPECT_TRUE(lines.contains(common::padRight(QStringLiteral("THANK YOU"), 40))) << layout;
    }

    // Savings of layout 22 only when there are some.
    const QString savings = QStringLiteral("Your total savings: .75 (7.50)%");
    t.detailTotals = [](TextInvoicePrinter& p) {
        p.state().POS_TotalSavings = 0.75;
        p.state().POS_TotalSavingsRef = 10;
    };
    EXPECT_TRUE(t.footer(22).contains(savings));
    EXPECT_FALSE(joined(t.footer(9)).contains(QStringLiteral("savings")));
    t.detailTotals = [](TextInvoicePrinter&) {};
    EXPECT_FALSE(joined(t.footer(22)).contains(QStringLiteral("savings")));

    // The tender prints for the counter's pricing option in any letter case, never on a reprint.
    t.context.totals.POS_fCash = 30;
    struct Case {
        const char* option;
        bool reprint;
        bool tender;
    };
    // The option must be the whole word, so "POS1" does not count, and an empty one does not
    // either. The last case shows that a reprint drops the tender and prints its own mark.
    const Case cases[] = {{"POS", false, true},
                          {"pos", false, true},
                          {"POS1", false, false},
                          {"", false, false},
                          {"POS", true, false}};
    for (const Case& c : cases) {
        t.config.pricingOption = QString::fromLatin1(c.option);
        t.reprint = c.reprint;
        const QStringList lines = t.footer(4);
        EXPECT_EQ(lines.contains(QStringLiteral("CASH") + sp(27) + QStringLiteral("  30.00")), c.tender)
            << c.option << c.reprint;
        EXPECT_EQ(lines.contains(QStringLiteral("           *** REPRINT ***")), c.reprint) << c.option;
    }
}

TEST(TextInvoiceBaseFooters, TheTenderBlock)
{
    const QString signature = QStringLiteral("Signature ") + QString(25, QLatin1Char('_'));
    struct Case {
        std::function<void(OrderTotals&)> tender;
        QStringList lines;
    };
    // Each line is 38 wide, label and amount together. A payment of zero prints no line, but the
    // house charge follows its flag and prints even at 0.00. Its signature line is left out on the
    // second receipt. References are trimmed before they join the label, and with no payment at
    // all one blank line remains.
    const Case cases[] = {
        {[](OrderTotals& t) {
             t.POS_fCash = 30;
             t.POS_ChangeDue = 5;
         },
         {sp(1), QStringLiteral("CASH") + sp(27 + 2) + QStringLiteral("30.00"), sp(1),
          QStringLiteral("CHANGE") + sp(25 + 3) + QStringLiteral("5.00"), sp(1)}},
        {[](OrderTotals& t) {
             t.POS_HouseCharge = true;
             t.POS_fHouse = 1234.5;
         },
         {sp(1), QStringLiteral("HOUSE CHARGE") + sp(18) + QStringLiteral("1,234.50"), sp(1), sp(1),
          signature, sp(1), sp(1), sp(1)}},
        {[](OrderTotals& t) {
             t.POS_HouseCharge = true;
             t.POS_HouseChargeReceipt2 = true;
         },
         {sp(1), QStringLiteral("HOUSE CHARGE") + sp(22) + QStringLiteral("0.00"), sp(1), sp(1)}},
        {[](OrderTotals&) {}, {sp(1)}},
        {[](OrderTotals& t) {
             t.POS_fCheck = 10;
             t.POS_fCredit = 20;
             t.POS_Ref3 = QStringLiteral(" 4411 ");
             t.POS_fOther = -2.5;
             t.POS_Ref4 = QStringLiteral("COUPON ");
         },
         {sp(1), common::padRight(QStringLiteral("CHECK"), 31) + QStringLiteral("  10.00"), sp(1),
          common::padRight(QStringLiteral("CREDIT CARD 4411"), 31) + QStringLiteral("  20.00"), sp(1),
          common::padRight(QStringLiteral("OTHER MEDIA COUPON"), 31) + QStringLiteral("  -2.50"), sp(1)}},
        // Too wide for its 7 characters: the amount fills them with asterisks.
        {[](OrderTotals& t) { t.POS_fCash = 12345.67; },
         {sp(1), QStringLiteral("CASH") + sp(27) + QString(7, QLatin1Char('*')), sp(1)}},
    };
    Base2World t;
    // The block of the layout is replaced by the tender alone, so nothing else of the footer
    // stands between the expected lines.
    t.parts.footerBlock = [](TextInvoicePrinter& p, int, FooterValues) { printCustomReceived(p); };
    for (const Case& c : cases) {
        // All payments go back to their defaults, or the cash of the first case would print in the
        // later ones.
        t.context.totals = OrderTotals{};
        c.tender(t.context.totals);
        EXPECT_EQ(t.footer(9), c.lines); // layout 9 has no feed and no head of its own here
    }
}

TEST(TextInvoiceBaseFooters, Layouts5And6)
{
    Base2World t;
    t.setInvoice(QStringLiteral("Invoice_Total = 1250, Invoice_CigDiscount = 10, Invoice_Deposit = 3, "
                                "Invoice_SalesTax = 47, Cartons01 = 0"));
    t.detailTotals = [](TextInvoicePrinter& p) { p.state().tPiecesCig = 0; };
    QStringList lines = t.footer(5);
    ASSERT_EQ(lines.size(), 15);
    // 1250 + 10 - 3 - 47 = 1210, the total with the cigarette discount added back and without
    // deposit and tax. The delivery charge of 4 in this invoice does not enter into it.
    EXPECT_EQ(fieldOf(lines[1], 96, 107), QStringLiteral("   1,210.00 "));
    EXPECT_EQ(fieldOf(lines[7], 54, 59), QStringLiteral("    .0"));
    EXPECT_EQ(fieldOf(lines[7], 96, 107), QStringLiteral("      47.00 "));
    EXPECT_EQ(fieldOf(lines[9], 96, 107), QStringLiteral("   1,250.00 "));

    t.setInvoice(QStringLiteral("Invoice_Total = -20, Cartons01 = 30, Cartons09 = 5"));
    t.detailTotals = [](TextInvoicePrinter& p) { p.state().tPiecesCig = 50; };
    lines = t.footer(6);
    ASSERT_EQ(lines.size(), 2);
    // The cartons of group 9 are taken from the pieces, 50 - 5 = 45, and what group 1 leaves of
    // them is 45 - 30 = 15. The negative total above them prints in parentheses.
    EXPECT_EQ(fieldOf(lines[0], 23, 28), QStringLiteral("    45"));
    EXPECT_EQ(fieldOf(lines[0], 92, 103), QStringLiteral("     (20.00)"));
    EXPECT_EQ(fieldOf(lines[1], 50, 55), QStringLiteral("    30"));
    EXPECT_EQ(fieldOf(lines[1], 68, 73), QStringLiteral("    15"));
}

TEST(TextInvoiceBaseFooters, Layout11SalesRetailAndMarginByCategory)
{
    Base2World t;
    t.setInvoice(QStringLiteral("Sales01 = 75, Retail01 = 100, Sales02 = 0, Retail02 = 0, Sales03 = 60, "
                                "Retail03 = 50, Sales04 = 5, Retail04 = 0.01"));
    const QStringList lines = t.footer(11);
    ASSERT_EQ(lines.size(), 8);
    struct Case {
        int category;
        const char *sales, *retail, *percent;
    };
    // The percentage is the margin on retail: (100 - 75) / 100 is 25, and (50 - 60) / 50 is -20,
    // shown in parentheses. Without a retail value both columns stay blank, since there is nothing
    // to divide by. 5.00 against 0.01 gives a figure far too wide for nine characters.
    const Case cases[] = {{1, "   75.00 ", "  100.00 ", "   25.00 "},
                          {2, "    0.00 ", "         ", "         "},
                          {3, "   60.00 ", "   50.00 ", "  (20.00)"},
                          // A percentage too wide for its field fills it with asterisks.
                          {4, "    5.00 ", "    0.01 ", "*********"}};
    for (const Case& c : cases) {
        // Four columns for the label and nine for each category, so category 1 starts in column 5
        // and category 2 in column 14.
        const int from = 9 * c.category - 4;
        EXPECT_EQ(fieldOf(lines[0], from, from + 8), QString::fromLatin1(c.sales)) << c.category;
        EXPECT_EQ(fieldOf(lines[1], from, from + 8), QString::fromLatin1(c.retail)) << c.category;
        EXPECT_EQ(fieldOf(lines[2], from, from + 8), QString::fromLatin1(c.percent)) << c.category;
    }
    EXPECT_EQ(lines[1].left(4), QStringLiteral("RET "));
    EXPECT_EQ(lines[2].left(4), QStringLiteral("PCT "));
    EXPECT_EQ(lines[0].size(), 112);
}

TEST(TextInvoiceOpenings, CentredHeaderLinesRoundHalvesToEvenAndTakeTheirPrefix)
{
    struct Case {
        QVariant line;
        QString prefix;
        int start;
        QString expected;
    };
    const QString eighty(80, QLatin1Char('X'));
    // The blanks in front are half of what 80 leaves: 77 / 2 is 38.5 and 75 / 2 is 37.5, and both
    // become 38, the even neighbour. A prefix uses up part of those blanks, 39 - 11 = 28, so the
    // text stays in the same column. An empty line still prints its 40 blanks; a line without a
    // value prints the prefix alone.
    const Case cases[] = {
        {QStringLiteral("  ABC  "), {}, 1, sp(38) + QStringLiteral("ABC")}, // 38.5 goes to 38
        {QStringLiteral("ABCDE"), {}, 1, sp(38) + QStringLiteral("ABCDE")}, // 37.5 goes to 38
        {QStringLiteral("AB"), {}, 1, sp(39) + QStringLiteral("AB")},
        {eighty, {}, 1, eighty},
        {QString(), {}, 1, sp(40)},
        {QStringLiteral("AB"), QStringLiteral("INVOICE    "), 12,
         QStringLiteral("INVOICE    ") + sp(28) + QStringLiteral("AB")},
        {eighty, QStringLiteral("CREDIT MEMO"), 12, QStringLiteral("CREDIT MEMO") + eighty},
        // A missing line: the prefix alone.
        {QVariant(), {}, 1, QString()},
        {QVariant(), QStringLiteral("INVOICE    "), 12, QStringLiteral("INVOICE    ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredHeaderLine(c.line, c.prefix, c.start).toStdString(), c.expected.toStdString())
            << c.line.toString().toStdString();
}

TEST(TextInvoiceOpenings, OpeningBlocksOfTheirOwnLayouts)
{
    DetailWorld t;
    QStringList lines = linesOf((t.print(14), t.text));
    EXPECT_EQ(lines.size(), 16);
    EXPECT_EQ(t.state.lineNumber, 16);
    EXPECT_EQ(lines[6].toStdString(), (sp(54) + QStringLiteral("   120") + sp(8) + QStringLiteral("  1001") +
                                       sp(6) + QStringLiteral("12-17-26") + sp(5) +
                                       QStringLiteral("NET 10      ") + sp(30) + QStringLiteral("1"))
                                          .toStdString());
    EXPECT_FALSE(lines.contains(QStringLiteral(".")));

    lines = linesOf((t.print(16), t.text));
    EXPECT_EQ(lines[10], sp(48) + QStringLiteral("120   ") + sp(14) + QStringLiteral("1001"));
    EXPECT_EQ(lines[12].mid(30 + 18 + 15 + 5), QStringLiteral("12-17-2026"));

    lines = linesOf((t.print(18), t.text));
    EXPECT_EQ(lines[0], sp(15) + QStringLiteral("VELMORA DISTRIBUTING") + sp(15));
    EXPECT_EQ(lines[2], sp(17) + QStringLiteral("SPRINGFIELD IL") + sp(15));
    EXPECT_EQ(lines[7],
              sp(12) + QStringLiteral("Cust # 120          ") + sp(39) + QStringLiteral("12/17/2026"));
    EXPECT_EQ(lines[9], sp(5) + QStringLiteral("CORNER SHOP INC") + sp(15));
    t.reprint = true;
    lines = linesOf((t.print(18), t.text));
    EXPECT_EQ(lines[9],
              sp(5) + QStringLiteral("CORNER SHOP INC") + sp(15) + sp(11) + QStringLiteral(" * REPRINT * "));
    t.reprint = false;

    // Type 0 is the purchase on account. Both 1 and a null count as cash, so an invoice without a
    // type is not shown as one on account.
    t.w.main().execute(QStringLiteral("UPDATE Invoices SET Invoice_Type = 0"));
    lines = linesOf((t.print(21), t.text));
    EXPECT_EQ(lines[0], QStringLiteral("On Account Purchase"));
    EXPECT_EQ(lines[7], QStringLiteral("12/18/2026  02:05:09 PM  Invoice # 1001   Page: 1"));
    EXPECT_EQ(lines[12], QStringLiteral("Customer ID: CS1 / 120"));
    EXPECT_EQ(lines[4], sp(40));    // a line of blanks is centred
    EXPECT_EQ(lines[5], QString()); // a missing line prints nothing
    // The type goes in as part of the statement, which lets the loop write NULL as well as a
    // number.
    for (const char* type : {"1", "NULL"}) {
        t.w.main().execute(QStringLiteral("UPDATE Invoices SET Invoice_Type = ") + QString::fromLatin1(type));
        EXPECT_EQ(linesOf((t.print(21), t.text))[0], QStringLiteral("Cash Purchase")) << type;
    }
    EXPECT_EQ(linesOf((t.print(23), t.text))[4], QString());

    // Layout 27 ends its block with the city line and six blank lines; no message gives the full stop.
    lines = linesOf((t.print(27), t.text));
    ASSERT_GE(lines.size(), 30);
    // An empty city line would make the comparison after it pass for a line of blanks alone, so
    // its content is checked first.
    ASSERT_FALSE(common::trimBlanks(t.state.headerCityLine).isEmpty());
    EXPECT_EQ(lines[17], sp(8) + t.state.headerAddress);
    EXPECT_EQ(lines[18], sp(8) + t.state.headerCityLine);
    EXPECT_EQ(lines.mid(19, 7), QStringList(7, sp(1)));
    EXPECT_EQ(lines[26], QStringLiteral("."));

    // Layout 25 puts its order line after the blank line that follows the heading's place.
    lines = linesOf((t.print(25), t.text));
    ASSERT_GE(lines.size(), 20);
    EXPECT_EQ(lines.mid(13, 4), (QStringList{sp(1), QStringLiteral("."), sp(1), sp(1)}));
    EXPECT_TRUE(lines[17].startsWith(t.state.MY_MARGIN + QStringLiteral("   120")))
        << lines[17].toStdString();
    EXPECT_EQ(lines.mid(18, 2), QStringList(2, sp(1)));

    for (int layout : {24, 25}) {
        lines = linesOf((t.print(layout), t.text));
        const QString name = QStringLiteral("CORNER SHOP") + sp(19);
        // The name appears twice, each time padded to 30. The two layouts differ in the line they
        // use and in the blanks before and between the names.
        const QString both = layout == 24 ? sp(15) + name + sp(18) + name : sp(5) + name + sp(11) + name;
        EXPECT_EQ(lines[layout == 24 ? 7 : 10].toStdString(), (t.state.MY_MARGIN + both).toStdString())
            << layout;
    }
}

TEST(TextInvoiceOpenings, Layout23ShowsThePastDueAndTheCreditMemo)
{
    DetailWorld t;
    struct Case {
        double pastDue;
        QString tail;
    };
    // Only an amount above zero is shown. Nothing due and a credit of 5 both leave the 20 columns
    // blank, so the line keeps its width.
    const Case cases[] = {{1234.5, QStringLiteral("PAST DUE:   1,234.50")}, {0, sp(20)}, {-5, sp(20)}};
    for (const Case& c : cases) {
        // Replaces the calculation of the balance, so the past due amount is given without
        // receivable entries of a certain age.
        t.balance = [&] {
            receivables::ReceivableBalance b;
            b.myTotalBalancePastDue = Currency::fromNumber(c.pastDue);
            return b;
        };
        const QStringList lines = linesOf((t.print(23), t.text));
        EXPECT_EQ(lines[8].right(20).toStdString(), c.tail.toStdString()) << c.pastDue;
        EXPECT_TRUE(lines[8].startsWith(QStringLiteral("INVOICER: 00") + sp(17) +
                                        QStringLiteral("CUSTOMER #    120")));
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("INVOICE    ") + sp(19) + QStringLiteral("VELMORA")));
    }
    t.w.main().execute(QStringLiteral("UPDATE Invoices SET Invoice_Total = -3"));
    // A negative total turns the title into a credit memo. Both titles are 11 wide, so the
    // distributor's name stays in its column.
    EXPECT_TRUE(linesOf((t.print(23), t.text))[0].startsWith(QStringLiteral("CREDIT MEMO") + sp(19)));
}

TEST(TextInvoiceBase2Footer, Layout18PrintsItsChargesInCentsTheDiscountAndTheMargin)
{
    struct Case {
        const char* invoice;
        double retail, price, reference;
        QStringList lines; // the first five lines of the block
    };
    // Builds the expected line of a charge: the label in 64 columns, then the amount in cents.
    // Below a dollar the cents keep two digits, so 0.07 prints as 07, and a negative amount gets
    // CR in place of a sign.
    const auto charge = [](const char* label, const char* cents) {
        return sp(12) + common::padRight(QString::fromLatin1(label), 64) + QString::fromLatin1(cents);
    };
    // Builds the closing line with the margin, the retail total and the invoice total, which is
    // 100.00 in every case.
    const auto margin = [](const char* percent, const char* retail) {
        return sp(25) + QStringLiteral("Picker:") + sp(8) + sp(2) + QString::fromLatin1(percent) + sp(5) +
               QString::fromLatin1(retail).rightJustified(12) + sp(7) +
               QStringLiteral("100.00").rightJustified(12);
    };
    // The discount is the price total less the reference total, 175 - 200 = -25, printed as 2500CR
    // with its 12.5 percent shown as 13.0. The margin is the part of retail above the price: (50 -
    // 5) / 50 is 90. With retail 1 and price -9 it is 1000 percent, too wide for six characters,
    // and with no retail it prints 0.00.
    const Case cases[] = {
        {"Invoice_Deposit = 0.07, Invoice_SalesTax = -1.5",
         0,
         175,
         200,
         {charge("Stickers & Labeling", "     07"), charge("SALES TAX ON 'TX' ITEMS", "    150CR"),
          charge("13.0% Discount", "   2500CR"), sp(1), margin("  0.00", "0.00")}},
        {"Invoice_Deposit = 12.34, Invoice_SalesTax = 0",
         1,
         -9,
         -9,
         {charge("Stickers & Labeling", "   1234"), sp(1), sp(1), sp(1), margin("******", "1.00")}},
        // A price total with no reference total shows the amount and no share.
        {"Invoice_Deposit = 0, Invoice_SalesTax = 0.05",
         50,
         5,
         0,
         {sp(1), charge("SALES TAX ON 'TX' ITEMS", "     05"), charge("% Discount", "    500"), sp(1),
          margin(" 90.00", "50.00")}},
        // A retail value too wide for its 12 columns shows asterisks.
        {"Invoice_Deposit = 0, Invoice_SalesTax = 0",
         12345678.9,
         0,
         0,
         {sp(1), sp(1), sp(1), sp(1), margin("100.00", "************")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoice);
        Base2World t;
        t.setInvoice(QString::fromLatin1(c.invoice));
        t.detailTotals = [&](TextInvoicePrinter& p) {
            p.carry().Telxon_TotalRetail = c.retail;
            p.carry().Telxon_TotalPrice = c.price;
            p.carry().Telxon_TotalRefPrice = c.reference;
        };
        const QStringList block = t.block(18);
        ASSERT_GE(block.size(), 5);
        EXPECT_EQ(joined(block.mid(0, 5)).toStdString(), joined(c.lines).toStdString());
    }
}

TEST(TextInvoiceBase2Footer, AmountsThatCancelOutPrintAsZeroNotAsANegativeZero)
{
    Base2World t;
    // 16.72 - 3.97 - 12.75 is a hair below 0 in binary fractions.
    t.setInvoice(QStringLiteral("Invoice_Total = 16.72, Invoice_SalesTax = 3.97, Invoice_Deposit = 12.75, "
                                "Delivery_Charge = 0, Invoice_CigDiscount = 0"));
    for (int layout : {2, 5, 13, 23, 24, 25}) {
        // The four spellings cover the ways these layouts print an amount: with and without a
        // dollar sign, with a minus or parentheses, and with or without the leading zero.
        const QString printed = joined(t.footer(layout));
        EXPECT_FALSE(printed.contains(QStringLiteral("($0.00)"))) << layout;
        EXPECT_FALSE(printed.contains(QStringLiteral("(0.00)"))) << layout;
        EXPECT_FALSE(printed.contains(QStringLiteral("-0.00"))) << layout;
        EXPECT_FALSE(printed.contains(QStringLiteral("-.00"))) << layout;
    }
    for (int layout : {2, 13})
        EXPECT_TRUE(t.values(layout).subtotalLine.endsWith(QStringLiteral(" $0.00 "))) << layout;
}

TEST(TextInvoiceBase2Footer, Layouts24And25PrintTheFuelSurchargeTheSalesColumnsAndTheTaxes)
{
    Base2World t;
    const QString fuel = QStringLiteral("         FUEL SURCHARGE - $ ");
    EXPECT_EQ(joined(t.block(24)).toStdString(),
              joined({fuel + QStringLiteral("4.00"), sp(1),
                      sp(10) + QStringLiteral("X") + QString(30, QLatin1Char('_')), sp(1), sp(1),
                      sp(6) + QStringLiteral("    12") + sp(6) + moneyField(60) + sp(5) + moneyField(26) +
                          sp(21) + moneyField(100)})
                  .toStdString());
    // An amount below one prints without its leading zero in the fuel line. At zero the line
    // becomes a single blank, so the lines below it do not move up.
    t.setInvoice(QStringLiteral("Delivery_Charge = 0.5"));
    EXPECT_EQ(t.block(24)[0], fuel + QStringLiteral(".50"));
    t.setInvoice(QStringLiteral("Delivery_Charge = 0"));
    EXPECT_EQ(t.block(25)[0], sp(1));

    // Layout 25: the subtotal is the total less the three sales taxes; the rate texts come from the
    // order's tax codes, six blanks for a level without one under the markup pricing option.
    t.w.session->settings.settingsPricingOption = QStringLiteral("MU");
    t.w.main().execute(QStringLiteral("UPDATE TaxRates SET TaxRate = 0.06 WHERE TaxCode = 12"));
    t.w.main().insert(QStringLiteral("TaxRates_County"),
                      {{QStringLiteral("TaxCode"), 3}, {QStringLiteral("TaxRate"), 0.01}});
    // Codes for all three levels are set, but the city code has no rate row, so its rate stays
    // blank. The amounts come from the invoice and not from the rates: the county line shows 1.00%
    // beside 1.50, although 1 percent of 50.00 would be 0.50. The subtotal is 100 - 3 - 1.50 -
    // 0.50 = 95, with the delivery charge still in it.
    t.context.order.header.TaxCode = 12;
    t.context.order.header.countyCode = 3;
    t.context.order.header.cityCode = 4;
    t.setInvoice(QStringLiteral("Delivery_Charge = 4, Sales_Taxable = 50, stax_state = 3, stax_county = 1.5, "
                                "stax_city = 0.5"));
    t.w.session->settings.customInvoiceCopies = 2;
    const QString indent = sp(2) + sp(49);
    EXPECT_EQ(
        joined(t.block(25)).toStdString(),
        joined(
            {sp(2) + fuel + QStringLiteral("4.00"), sp(1),
             indent + QStringLiteral("    SUBTOTAL         ") + QStringLiteral("95.00 ").rightJustified(12),
             indent + QStringLiteral("    S-   50.00  6.00%") + QStringLiteral("3.00 ").rightJustified(12),
             indent + QStringLiteral("    P-   50.00  1.00%") + QStringLiteral("1.50 ").rightJustified(12),
             indent + QStringLiteral("    C-   50.00       ") + QStringLiteral("0.50 ").rightJustified(12),
             indent + QStringLiteral("    GRAND TOTAL      ") + QStringLiteral("100.00 ").rightJustified(12)})
            .toStdString());
}

TEST(TextInvoiceBase2Footer, Layout21EndsWithTheOldAndNewBalance)
{
    struct Case {
        double balance, newBalance;
    };
    // The new balance is the old one plus the invoice total of 100, so a credit of 30 leaves 70.
    for (const Case& c : {Case{0, 100}, Case{-30, 70}, Case{12.5, 112.5}}) {
        SCOPED_TRACE(c.balance);
        Base2World t;
        // For a balance of zero no entry is made at all, and the two balance lines must print all
        // the same.
        if (c.balance != 0)
            t.w.main().insert(QStringLiteral("Cust_Receivables"),
                              {{QStringLiteral("P_Number"), 1},
                               {QStringLiteral("C_Number"), 120},
                               {QStringLiteral("Invoice_Number"), 900},
                               {QStringLiteral("AR_Type"), QStringLiteral("I")},
                               {QStringLiteral("AR_Ref"), QString()},
                               {QStringLiteral("AR_Date"), QStringLiteral("2026-11-02")},
                               {QStringLiteral("Amount"), c.balance},
                               {QStringLiteral("Applied"), 0.0}});
        const QStringList block = t.block(21);
        ASSERT_EQ(block.size(), 11);
        EXPECT_EQ(block[0], QString(80, QLatin1Char('=')));
        EXPECT_EQ(block[1], QStringLiteral("Sub Total     ") + moneyField(100));
        EXPECT_EQ(block[2], QStringLiteral("Grand Total   ") + moneyField(100));
        EXPECT_EQ(block[5], QStringLiteral("Old balance:  ") + moneyField(c.balance));
        EXPECT_EQ(block[6], QStringLiteral("New balance:  ") + moneyField(c.newBalance));
        EXPECT_TRUE(block[8].startsWith(QStringLiteral("Sign:")));
        EXPECT_EQ(block[10].trimmed(), QStringLiteral("THANK YOU FOR YOUR BUSINESS"));
    }
    EXPECT_EQ(moneyField(-30), QStringLiteral("    ($30.00)"));
}

TEST(TextInvoiceBase2Footer, Layout23SummarisesWhatWasPaidAtTheCounter)
{
    struct Case {
        double cash, credit;
        QString paidLine, balanceDue;
    };
    // Cash and credit are added, 40 + 10 = 50, and taken off the total. Paying 150 for 100 counts
    // as 100, since the rest went back as change, so the balance due ends at zero and not below.
    // Without a payment the line is three blanks.
    const Case cases[] = {
        {0, 0, sp(3), moneyField(100)},
        {40, 10, sp(45) + QStringLiteral("  LESS AMT PAID:") + moneyField(50), moneyField(50)},
        // Change was given: the invoice total counts as paid.
        {150, 0, sp(45) + QStringLiteral("  LESS AMT PAID:") + moneyField(100), moneyField(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        Base2World t;
        t.context.totals.POS_fCash = c.cash;
        t.context.totals.POS_fCredit = c.credit;
        t.config.disclaim1 = QStringLiteral("ALL SALES FINAL");
        // The tobacco tax line adds up all parts and levels, here 1.25 from the state and 0.50
        // from the city. The -2 returned cigarettes stand in the item table as a row of their own.
        t.detailTotals = [](TextInvoicePrinter& p) {
            p.state().tReturns01 = -2;
            p.state().otherTaxStateTotal[1] = Currency::fromNumber(1.25);
            p.state().otherTaxCityTotal[5] = Currency::fromNumber(0.5);
        };
        const QStringList block = t.block(23);
        ASSERT_EQ(block.size(), 12);
        EXPECT_EQ(block[0].right(26), QStringLiteral("Subtotal:     ") + moneyField(100 - 5));
        EXPECT_EQ(block[1].left(29), QStringLiteral("Tobacco tax paid:") + moneyField(1.75));
        EXPECT_EQ(block[4], c.paidLine);
        EXPECT_EQ(block[5], QStringLiteral("---ITEM---  QTY    ---ITEM---  QTY") + sp(11) +
                                QStringLiteral("  BALANCE DUE:  ") + c.balanceDue);
        EXPECT_EQ(block[6], QStringLiteral("BRAND GRO     3") + sp(4) + sp(9) + QStringLiteral("     9"));
        EXPECT_EQ(block[7], QStringLiteral("BRAND GRO     5    BRAND GRO    -2"));
        EXPECT_EQ(block[9], QStringLiteral("ALL SALES FINAL"));
        EXPECT_EQ(block[10], QString());
    }
}

TEST(TextInvoiceBase2Footer, Layout23PrintedTwiceShowsTheSameTobaccoTax)
{
    DetailWorld t;
    // The world has taken the footer out, and this brings it back. Both detail and footer run
    // here, as the tax is summed in the one and printed in the other: 2 times 0.50 makes 1.00.
    useStandardTextInvoiceParts(t.parts); // with the footer
    t.line({{QStringLiteral("Quantity_Shipped"), 2}, {QStringLiteral("Other_Tax01_State"), 0.5}});
    const auto tobaccoLine = [&] {
        t.print(23);
        const QStringList lines = linesOf(t.text);
        // Found by its text and not by its position, so the test does not depend on the length of
        // header and detail. If the line is not printed, an empty string comes back and the first
        // comparison fails.
        const auto found = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("Tobacco tax paid:"));
        });
        return found == lines.end() ? QString() : *found;
    };
    const QString first = tobaccoLine();
    EXPECT_EQ(first.left(29), QStringLiteral("Tobacco tax paid:") + moneyField(1));
    // The tax totals must start from zero with each print. If they went on counting, the second
    // print of the same invoice would show 2.00.
    EXPECT_EQ(tobaccoLine(), first);
}

TEST(TextInvoiceBaseFooters, Layouts1And12SumTheirSalesGroupsInCurrency)
{
    // Each set cancels out to nothing, which sums in binary fractions leave a hair below it.
    struct Case {
        int layout;
        const char* label;
        const char* sales;
    };
    const Case cases[] = {
        {12, "TOBACCO:", "Sales02 = 0.30, Sales03 = -0.10, Sales04 = -0.20"},
        {1, "MISC:", "Sales04 = 0.30, Sales05 = -0.10, Sales06 = -0.20"},
        {12, "OTHER:", "Sales05 = 0.30, Sales06 = -0.10, Sales07 = -0.20"},
    };
    for (const Case& c : cases) {
        Base2World t;
        // All groups are cleared first, because the world has sales of its own in groups 1, 2 and
        // 5, and these would stop the three amounts of a case from cancelling out.
        t.setInvoice(QStringLiteral("Sales01 = 0, Sales02 = 0, Sales03 = 0, Sales04 = 0, Sales05 = 0, "
                                    "Sales06 = 0, Sales07 = 0, Delivery_Charge = 0"));
        t.setInvoice(QString::fromLatin1(c.sales));
        const QStringList lines = t.footer(c.layout);
        // The label is escaped and needs a blank in front, and the pattern covers the whole line,
        // since the list search matches complete lines.
        const qsizetype at = lines.indexOf(QRegularExpression(
            QStringLiteral(".* %1.*").arg(QRegularExpression::escape(QString::fromLatin1(c.label)))));
        ASSERT_GE(at, 0) << c.label;
        EXPECT_TRUE(lines[at].endsWith(QString::fromLatin1(c.label) + moneyField(Currency{})))
            << c.label << ": " << lines[at].toStdString();
    }
}

} // namespace kx::textinvoice
