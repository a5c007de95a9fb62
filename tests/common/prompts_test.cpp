/*
 * Checks the rules behind the prompts without opening a window. Plain functions turn typed text
 * into line numbers and patterns, and describe and evaluate the date prompts. For dates, a mode
 * yields a request with texts, default dates and a fromWhere tag; the answer function gets that
 * tag and the entry but not the mode, so the tag decides which fields are written. Today's date is
 * passed in, not read from the clock, so the expected values hold on any day.
 */
#include "common/date_prompts.h"
#include "common/prompts.h"

#include "common_test.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

TEST(Prompts, LineNumberEntry)
{
    // The text is read as a number and rounded, halves going to the even neighbour: 3.5 gives 4
    // and 2.5 gives 2. So 1E1 counts as 10, while 12a is refused as a whole and not cut to 12.
    // 2147483647 is the largest 32-bit value; 3000000000 is refused, not wrapped.
    const struct {
        const char* text;
        std::optional<std::int32_t> line;
    } cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"3.5", 4},
        {"2.5", 2},
        {"-3", -3},
        {"1E1", 10},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"2147483647", 2147483647},
        {"3000000000", std::nullopt}, // beyond a long integer
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineNumberFromEntry(QString::fromLatin1(c.text)), c.line) << c.text;
    EXPECT_EQ(lineNumberOpener(QStringLiteral("po")), LineNumberOpener::PurchaseOrder);
    // An empty tag is not an error but means order entry.
    EXPECT_EQ(lineNumberOpener(QString()), LineNumberOpener::OrderEntry);
}

// Positions count from 1 and the first one set wins, so with the third and fourth both set the
// answer is 3. 0 means that none is set.
TEST(Prompts, FirstSelectedOption)
{
    EXPECT_EQ(firstSelectedOption({true, false, false, false}), 1);
    EXPECT_EQ(firstSelectedOption({false, false, true, true}), 3);
    EXPECT_EQ(firstSelectedOption({false, false, false, false}), 0);
}

TEST(Prompts, AlphaPatternsAndTheirEntries)
{
    // Spaces alone count as an empty entry. Every apostrophe is doubled, also the last one: Ma's
    // 'Pop' has three and its pattern six.
    const struct {
        const char* typed;
        const char* pattern;
    } cases[] = {
        {"", "*"},
        {"   ", "*"},
        {"  smith ", "smith"},
        {"O'Neil", "O''Neil"},
        {"Ma's 'Pop'", "Ma''s ''Pop''"},
    };
    for (const auto& c : cases) {
        const QString pattern = alphaPatternFromEntry(QString::fromLatin1(c.typed));
        EXPECT_EQ(pattern, QString::fromLatin1(c.pattern)) << c.typed;
        // Brought back for editing and accepted unchanged, the pattern stays the same.
        EXPECT_EQ(alphaPatternFromEntry(alphaEntryFromPattern(pattern)), pattern) << c.typed;
    }
}

TEST(DatePrompts, CutoffOpenersAndAnswers)
{
    const QDate today(2024, 3, 5);
    const struct {
        CutoffMode mode;
        const char* fromWhere;
        // The two receivables rows call cutoffPromptDefault, so they test which prompt is used and
        // not its wording.
        QString prompt;
        bool accepted;
    } cases[] = {
        {CutoffMode::FuturePricing, "mainmenu",
         QStringLiteral("Future Pricing - Update prices thru the following date:"), true},
        {CutoffMode::ClearReceivablesAll, "mainmenu", cutoffPromptDefault(), true},
        {CutoffMode::RegisterPurge, "cashout",
         QStringLiteral("Purge previous entries thru the following date:"), true},
        {CutoffMode::ClearReceivablesAccount, "acctrec", cutoffPromptDefault(), false},
    };
    for (const auto& c : cases) {
        const CutoffRequest r = cutoffRequest(c.mode, today);
        EXPECT_EQ(r.fromWhere, QString::fromLatin1(c.fromWhere));
        EXPECT_EQ(r.prompt, c.prompt);
        EXPECT_EQ(r.date, today);
        // The request's tag is handed on to the answer, as a caller would do it. The date differs
        // from today, so an answer that fell back to the default would be noticed.
        const CutoffDate a = cutoffAnswer(r.fromWhere, QDate(2024, 2, 29));
        EXPECT_EQ(a.purgeDate, QDate(2024, 2, 29));
        // The two flags are opposites: the acctrec tag sets tempFlag, the other openers here set
        // datePromptAccepted.
        EXPECT_EQ(a.datePromptAccepted, c.accepted) << c.fromWhere;
        EXPECT_EQ(a.tempFlag, !c.accepted) << c.fromWhere;
    }
    EXPECT_EQ(promptDateText(today), QStringLiteral("03/05/2024"));
}

TEST(DatePrompts, RangeChecksStartBeforeEndAndNeverCompares)
{
    const struct {
        const char* start;
        const char* end;
        // 0 is no fault, 1 the start, 2 the end. The start is checked first, so two empty texts
        // report field 1. 2/29/2024 passes as a leap day and 2/30/2024 does not, so the date must
        // exist in the calendar.
        int field;
    } cases[] = {
        {"1/1/2024", "1/31/2024", 0},  {"1/31/2024", "1/1/2024", 0}, // an end before the start is taken
        {"13/45/2020", "1/1/2024", 1}, {"", "", 1},
        {"1/1/2024", "", 2},           {"2/29/2024", "2/30/2024", 2},
    };
    for (const auto& c : cases) {
        const auto fault = checkDateRange(QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        EXPECT_EQ(fault ? fault->field : 0, c.field) << c.start << " " << c.end;
    }
    EXPECT_EQ(checkDateRange(QString(), QString())->message,
              QStringLiteral("Please enter a valid starting date."));
    // The two-digit year is accepted as a start, since the complaint is about the end.
    EXPECT_EQ(checkDateRange(QStringLiteral("1/1/24"), QString())->message,
              QStringLiteral("Please enter a valid ending date."));
}

TEST(DatePrompts, RangeAnswerWritesWhatTheModeOwns)
{
    // Every field is filled, so one that the mode does not own would be noticed if it got into the
    // answer. The end lies before the start and is still accepted.
    DateRangeEntry entry;
    entry.startText = QStringLiteral("02/01/2024");
    entry.endText = QStringLiteral("01/15/2024");
    entry.salesman = 2;
    entry.salesmanText = QStringLiteral("02 : Ann");
    entry.vendor = 1;
    entry.vendorText = QStringLiteral("Acme : 00012");
    entry.customer = 3;
    entry.customerText = QStringLiteral("Corner Store : 00005");
    entry.allDates = true;
    entry.sortChoice = 2;

    const struct {
        const char* fromWhere;
        bool okPrint;
        // -1 means that the answer left the field alone. The vendor tag takes all three choices,
        // salesman just its own, and orders only the sort.
        int salesman, vendor, customer, sort;
        bool allDates;
    } cases[] = {
        {"pickers", true, -1, -1, -1, -1, false}, {"salesman", true, 2, -1, -1, -1, false},
        {"vendor", true, 2, 1, 3, -1, false},     {"orders", false, -1, -1, -1, 2, false},
        {"MITAX", false, -1, -1, -1, -1, false},  {"routetransfer", true, -1, -1, -1, -1, false},
        {"AR", true, -1, -1, -1, -1, true},
    };
    for (const auto& c : cases) {
        const auto a = dateRangeAnswer(QString::fromLatin1(c.fromWhere), entry);
        // Stops the test before an empty answer is dereferenced.
        ASSERT_TRUE(a) << c.fromWhere;
        EXPECT_EQ(a->startDate, QDate(2024, 2, 1)) << c.fromWhere;
        EXPECT_EQ(a->endDate, QDate(2024, 1, 15)) << c.fromWhere;
        EXPECT_EQ(a->okPrint, c.okPrint) << c.fromWhere;
        EXPECT_EQ(a->mySalesman, c.salesman) << c.fromWhere;
        EXPECT_EQ(a->myVendor, c.vendor) << c.fromWhere;
        EXPECT_EQ(a->myCust, c.customer) << c.fromWhere;
        EXPECT_EQ(a->sortOption, c.sort) << c.fromWhere;
        EXPECT_EQ(a->allDates, c.allDates) << c.fromWhere;
    }
    // The texts of the chosen entries are passed on unchanged along with their positions.
    const auto vendor = dateRangeAnswer(QStringLiteral("vendor"), entry);
    EXPECT_EQ(vendor->strSalesman, QStringLiteral("02 : Ann"));
    EXPECT_EQ(vendor->strVendor, QStringLiteral("Acme : 00012"));
    EXPECT_EQ(vendor->strCust, QStringLiteral("Corner Store : 00005"));

    entry.sortChoice = 3;
    EXPECT_EQ(dateRangeAnswer(QStringLiteral("orders"), entry)->sortOption, 3);
    entry.allDates = false;
    // The AR answer copies the mark from the entry; the tag alone does not set it.
    EXPECT_FALSE(dateRangeAnswer(QStringLiteral("AR"), entry)->allDates);
    // A tag no opener uses answers nothing; tags compare exactly.
    EXPECT_FALSE(dateRangeAnswer(QStringLiteral("ar"), entry));
    EXPECT_FALSE(dateRangeAnswer(QString(), entry));
}

TEST(DatePrompts, RangeModesSetUpAsTheirOpeners)
{
    const QDate today(2024, 3, 5);
    const struct {
        DateRangeMode mode;
        const char* fromWhere;
        const char* caption;
        // The filled lists match the choices that the tag writes back in the test above: all three
        // for vendor, salesmen for salesman, none elsewhere. The wording of the first entry is
        // compared exactly and differs between modes.
        QStringList salesmen, vendors, customers;
        // Three modes share the orders tag, yet InvoiceDiscrepancies does not show the sort
        // choice, so what is shown depends on the mode and not on the tag.
        bool note, allDates, sort;
        // Order Date is expected even where the sort is not shown; only ChangedInvoices has
        // another caption.
        const char* firstSort;
    } cases[] = {
        {DateRangeMode::Pickers,
         "pickers",
         "Picking Analysis Report",
         {},
         {},
         {},
         false,
         false,
         false,
         "Order Date"},
        {DateRangeMode::SalesmanPromotion,
         "salesman",
         "Salesman Item Promotion Report",
         {QStringLiteral("All Salesman")},
         {},
         {},
         false,
         false,
         false,
         "Order Date"},
        {DateRangeMode::VendorPromotion,
         "vendor",
         "Vendor Item Promotion Report",
         {QStringLiteral("All Salesmen")},
         {QStringLiteral("All Vendors")},
         {QStringLiteral("All Customers")},
         false,
         false,
         false,
         "Order Date"},
        {DateRangeMode::ChangedInvoices,
         "orders",
         "Invoices Changed / Deleted Report",
         {},
         {},
         {},
         false,
         false,
         true,
         "Invoice Date"},
        {DateRangeMode::DeletedOrders,
         "orders",
         "Order Deletes Report",
         {},
         {},
         {},
         false,
         false,
         true,
         "Order Date"},
        {DateRangeMode::InvoiceDiscrepancies,
         "orders",
         "Updated Invoice Discrepancy Report",
         {},
         {},
         {},
         false,
         false,
         false,
         "Order Date"},
        {DateRangeMode::MichiganReceipts,
         "MITAX",
         "Date Range - Michigan Reporting",
         {},
         {},
         {},
         false,
         false,
         false,
         "Order Date"},
        {DateRangeMode::RouteTransfer,
         "routetransfer",
         "Date Range - Route Inventory Transfer",
         {},
         {},
         {},
         true,
         false,
         false,
         "Order Date"},
        {DateRangeMode::ArByInvoice,
         "AR",
         "Transaction Date Range (Posting Date) - Transaction History",
         {},
         {},
         {},
         true,
         true,
         false,
         "Order Date"},
    };
    for (const auto& c : cases) {
        const DateRangeRequest r = dateRangeRequest(c.mode, today);
        EXPECT_EQ(r.fromWhere, QString::fromLatin1(c.fromWhere));
        EXPECT_EQ(r.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(r.startDate, today);
        EXPECT_EQ(r.endDate, today);
        EXPECT_EQ(r.salesmen, c.salesmen) << c.caption;
        EXPECT_EQ(r.vendors, c.vendors) << c.caption;
        EXPECT_EQ(r.customers, c.customers) << c.caption;
        // The table only says whether there is a note; the wording is checked after the loop for
        // two modes.
        EXPECT_EQ(!r.note.isEmpty(), c.note) << c.caption;
        EXPECT_EQ(r.showAllDates, c.allDates) << c.caption;
        EXPECT_EQ(r.showSort, c.sort) << c.caption;
        EXPECT_EQ(r.firstSortCaption, QString::fromLatin1(c.firstSort)) << c.caption;
    }
    EXPECT_EQ(
        dateRangeRequest(DateRangeMode::RouteTransfer, today).note,
        QStringLiteral("Create transfer of inventory to salesman/route inventory based on updated sales in "
                       "this date range."));
    // ArByPayment has no row in the table, so its note is all that is checked of it here.
    EXPECT_EQ(dateRangeRequest(DateRangeMode::ArByPayment, today).note,
              QStringLiteral("Detailed transaction history by PAYMENT for this date range.\n"
                             "Note: 'POSTING DATE' may not be the date that the transaction was entered."));
}

} // namespace
} // namespace kx::common
