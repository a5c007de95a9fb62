/*
 * Follows a period's journal entry from posted rows to QuickBooks and back. computeGlSummary sums
 * unmarked invoices, receivables, stock movements and tracking lines into the debit and credit
 * columns of GL_Summary and returns a GlRun that remembers which rows it summed.
 * exportJournalEntry sends the entry through a QbChannel and, once it is accepted, marks the
 * remembered rows. The run must therefore be computed before the export, and afresh whenever marks
 * have changed. A scripted processor or a folder bridge with a delay takes the place of
 * QuickBooks, to reach refusals, time-outs and late answers.
 */
#include "accounting/gl_codes.h"
#include "accounting/gl_summary.h"
#include "accounting/journal_entry.h"
#include "support/qb_bridge.h"
#include "support/scripted_processor.h"
#include "support/test_world.h"

#include <QDate>
#include <QDir>
#include <QThread>

namespace kx::accounting
{
namespace
{

const QDate kDay(2024, 3, 5);
const GlPeriod kMarch{QDate(2024, 3, 1), QDate(2024, 3, 31)};

// Both sides of a summary row. The defaulted comparison is exact on doubles, so expected values
// such as 27.05 match only amounts that were rounded to the cent.
struct Side {
    double debit = 0, credit = 0;
    bool operator==(const Side&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Side;
// without it a failed comparison prints raw bytes.
void PrintTo(const Side& s, std::ostream* os)
{
    *os << "debit " << s.debit << " credit " << s.credit;
}

// The helpers date their rows kDay, inside kMarch, and set no transfer mark, which is what lets
// compute() pick them up.
class GlSummaryTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    db::Database& db() { return w.main(); }

    void name(int code, const QString& account = QStringLiteral("Account"))
    {
        db().execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = :a WHERE GL_Code = :c"),
                     {{QStringLiteral(":a"), account}, {QStringLiteral(":c"), code}});
    }
    // A row that does not exist gives -1 on both sides. Amounts that turn negative change sides
    // instead, so -1 cannot be mistaken for a result, and a missing row differs from an empty one
    // at 0 and 0.
    Side side(int code)
    {
        const auto r =
            db().first(QStringLiteral("SELECT Amount_DB, Amount_CR FROM GL_Summary WHERE GL_Code = :c"),
                       {{QStringLiteral(":c"), code}});
        return r ? Side{r->value(QStringLiteral("Amount_DB")).toDouble(),
                        r->value(QStringLiteral("Amount_CR")).toDouble()}
                 : Side{-1, -1};
    }
    void invoice(int number, const db::Row& fields, const QDate& date = kDay)
    {
        db::Row r{{QStringLiteral("Invoice_Number"), number}, {QStringLiteral("Invoice_Date"), date}};
        for (int i = 0; i < fields.size(); ++i)
            r.set(fields.names()[i], fields.values()[i]);
        db().insert(QStringLiteral("Invoices_Updated"), r);
    }
    // Payments (C) are passed in as negative amounts and returned checks (R) as positive ones,
    // since the amount is the change in what is owed.
    void receivable(int p, const char* type, double amount, const char* batch = "", const char* ref = "")
    {
        db().insert(QStringLiteral("AR_Updated"), {{QStringLiteral("P_Number"), p},
                                                   {QStringLiteral("C_Number"), 12},
                                                   {QStringLiteral("AR_Type"), QString::fromLatin1(type)},
                                                   {QStringLiteral("AR_Ref"), QString::fromLatin1(ref)},
                                                   {QStringLiteral("Batch"), QString::fromLatin1(batch)},
                                                   {QStringLiteral("Amount"), amount},
                                                   {QStringLiteral("AR_Date"), kDay}});
    }
    void item(int number, int category, double netCost = 0)
    {
        db().insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), number},
                                                  {QStringLiteral("Sales_Category"), category},
                                                  {QStringLiteral("NetCost"), netCost},
                                                  {QStringLiteral("Pack"), 12}});
    }
    // Holds no category: the summary has to find it through the item, so a matching item() row
    // must exist before compute().
    void movement(int item, const char* code, double units, double netCost)
    {
        db().insert(QStringLiteral("Receiving_Updated"),
                    {{QStringLiteral("Item_Number"), item},
                     {QStringLiteral("Date_Received"), kDay},
                     {QStringLiteral("Receiving_Code"), QString::fromLatin1(code)},
                     {QStringLiteral("Units_Received"), units},
                     {QStringLiteral("NetCost"), netCost}});
    }
    // Quantity is fixed at 1, which makes price and cost the totals of the line. The category
    // belongs to the line and may differ from the item's.
    void trackingLine(int invoice, int item, int category, double price, double cost)
    {
        db().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("Invoice_Number"), invoice},
                                                      {QStringLiteral("Item_Number"), item},
                                                      {QStringLiteral("Invoice_Date"), kDay},
                                                      {QStringLiteral("Sales_Cat"), category},
                                                      {QStringLiteral("Quantity_Shipped"), 1.0},
                                                      {QStringLiteral("Price"), price},
                                                      {QStringLiteral("Cost"), cost}});
    }
    // An item with its own sales, cost and inventory accounts.
    void specialItem(int number)
    {
        item(number, 5);
        db().insert(QStringLiteral("Inventory_GL"),
                    {{QStringLiteral("Item_Number"), number},
                     {QStringLiteral("GL_AccountName_SALES"), QStringLiteral("Stamps")},
                     {QStringLiteral("GL_AccountName_COGS"), QStringLiteral("Stamp Cost")},
                     {QStringLiteral("GL_AccountName_INVENTORY"), QStringLiteral("Stamp Inv")}});
    }
    // Writes the amounts into GL_Summary as a side effect, so tests that go on to read the table
    // may ignore the returned run.
    GlRun compute(GlCosting costing = {true, false}) { return computeGlSummary(db(), kMarch, costing); }
    QString exchangeFolder()
    {
        const QString folder = w.dataFolder() + QStringLiteral("QuickBooks/");
        QDir().mkpath(folder);
        return folder;
    }
    bool transferred(int invoiceNumber)
    {
        return db().scalar(QStringLiteral("SELECT QB_Transfer FROM Invoices_Updated WHERE Invoice_Number = :k"),
                           {{QStringLiteral(":k"), invoiceNumber}})
                   .toInt() != 0;
    }
    static QString accepted()
    {
        return test::qbResponse(QStringLiteral("JournalEntryAddRs"), QStringLiteral("0"), QStringLiteral("Info"));
    }
    // kDay is passed as the day to store with the marks. The status callback receives the step
    // texts and may throw, which one test uses to stop the export midway.
    bool exportMarch(QbChannel& channel, GlRun& run, const std::function<void(const QString&)>& status = {})
    {
        return exportJournalEntry(db(), w.ui, channel, run, QStringLiteral("03/31/2024"), QString(), kDay, status);
    }
    int withAmounts()
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary WHERE Amount_DB <> 0 OR Amount_CR <> 0"))
            .toInt();
    }
};

// Six rows per category, with c and g both counted from 1: salesRow(2, gl::Inventory) is 9000001 +
// 6 * 1 + 6 - 1 = 9000012, the code that the plan test below expects for CATEGORY 2 : INVENTORY.
constexpr int salesRow(int c, int g)
{
    return gl::categoryBlockStart + 6 * (c - 1) + g - 1;
}

TEST_F(GlSummaryTest, NewDataFolderHoldsThePermanentPlan)
{
    const auto description = [&](int code) {
        return db()
            .scalar(QStringLiteral("SELECT GL_Description FROM GL_Summary WHERE GL_Code = :c"),
                    {{QStringLiteral(":c"), code}})
            .toString();
    };
    EXPECT_EQ(description(9000001), QStringLiteral("CIGARETTES : SALES"));
    EXPECT_EQ(description(9000012), QStringLiteral("CATEGORY 2 : INVENTORY"));
    EXPECT_EQ(description(9000093), QStringLiteral("ACCOUNTS RECEIVABLE"));
    EXPECT_EQ(description(9000096), QStringLiteral("CASH INVOICES / BANK DEPOSIT"));
    EXPECT_EQ(description(9000103), QStringLiteral("CATEGORY 3 : INVENTORY ADJ"));
    EXPECT_EQ(description(9000148), QStringLiteral("CATEGORY 12 : TAXES (INVENTORY)"));
    EXPECT_EQ(description(9000163), QStringLiteral("PO - PREPAID TAXES"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary")).toInt(), 72 + 15 + 12 * 5);
}

TEST_F(GlSummaryTest, CategoryTaxSplitFollowsTheNamedTaxRows)
{
    // Sales are 1010 less 10 discount = 1000, with 150 of tax inside, and cost is 700. Naming the
    // sales tax row moves 150 out of sales, leaving 850, and also takes it out of cost, leaving
    // 550, even when the cost tax rows are unnamed and get nothing. Naming only the cost and
    // inventory tax rows keeps sales at 1000 but splits cost into 550 and 150. Debits equal
    // credits throughout: the first case has 1000 + 550 + 150 against 850 + 150 + 550 + 150.
    struct Case {
        bool taxSales, taxCogs, taxInventory;
        Side sales, taxSalesRow, cost, inventory, taxCogsRow, taxInventoryRow;
    } cases[] = {
        {true, true, true, {0, 850}, {0, 150}, {550, 0}, {0, 550}, {150, 0}, {0, 150}},
        {true, false, false, {0, 850}, {0, 150}, {550, 0}, {0, 550}, {}, {}},
        {false, false, false, {0, 1000}, {}, {700, 0}, {0, 700}, {}, {}},
        {false, true, true, {0, 1000}, {}, {550, 0}, {0, 550}, {150, 0}, {0, 150}},
    };
    for (const Case& c : cases) {
        // The invoice number is reused and the names decide the split, so both are cleared before
        // the next case. The amounts of the previous case are left for compute() to wipe, as the
        // empty tax sides in the second case show.
        db().execute(QStringLiteral("DELETE FROM Invoices_Updated"));
        db().execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = ''"));
        invoice(1, {{QStringLiteral("Sales01"), 1010.0},
                    {QStringLiteral("invoice_cigdiscount"), 10.0},
                    {QStringLiteral("Taxes01"), 150.0},
                    {QStringLiteral("Cost01"), 700.0}});
        if (c.taxSales) name(gl::taxesSales(1));
        if (c.taxCogs) name(gl::taxesCogs(1));
        if (c.taxInventory) name(gl::taxesInventory(1));
        compute();
        SCOPED_TRACE(testing::Message() << c.taxSales << c.taxCogs << c.taxInventory);
        EXPECT_EQ(side(salesRow(1, gl::Sales)), c.sales);
        EXPECT_EQ(side(gl::taxesSales(1)), c.taxSalesRow);
        EXPECT_EQ(side(salesRow(1, gl::Cogs)), c.cost);
        EXPECT_EQ(side(salesRow(1, gl::Inventory)), c.inventory);
        EXPECT_EQ(side(gl::taxesCogs(1)), c.taxCogsRow);
        EXPECT_EQ(side(gl::taxesInventory(1)), c.taxInventoryRow);
        EXPECT_EQ(side(gl::accountsReceivable), (Side{1000, 0}));
    }
}

TEST_F(GlSummaryTest, PaymentsByBatchAdjustmentsAndNetReturns)
{
    db().insert(QStringLiteral("ADJ_Definitions"),
                {{QStringLiteral("AR_Ref"), QStringLiteral("A1")},
                 {QStringLiteral("AR_Type"), QStringLiteral("B")},
                 {QStringLiteral("GL_AccountName"), QStringLiteral("Bank A")}});
    // Batch A leads to definition A1, which gets a row of its own for this run; the payment
    // without a batch falls to the general payments row.
    receivable(1, "C", -300, "A");
    receivable(2, "C", -200);
    receivable(3, "R", 40);
    // Negative sales are a net return: the amounts change sides, sales to debit and cost to
    // credit, instead of being stored as negatives.
    invoice(5, {{QStringLiteral("Sales02"), -100.0}, {QStringLiteral("Cost02"), -60.0}});
    const GlRun run = compute();
    const auto added =
        db().first(QStringLiteral("SELECT GL_Description, GL_AccountName, Amount_DB FROM GL_Summary "
                                  "WHERE GL_Code = 9100001"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->value(QStringLiteral("GL_Description")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(added->value(QStringLiteral("Amount_DB")).toDouble(), 300.0);
    EXPECT_EQ(side(gl::arPayments), (Side{200, 0}));
    EXPECT_EQ(side(gl::arReturnCheck), (Side{0, 40}));
    // 500 paid, 40 returned, 100 credited.
    EXPECT_EQ(side(gl::accountsReceivable), (Side{0, 560}));
    EXPECT_EQ(side(salesRow(2, gl::Sales)), (Side{100, 0}));
    EXPECT_EQ(side(salesRow(2, gl::Cogs)), (Side{0, 60}));
    EXPECT_EQ(run.paymentTotal(), Currency::fromDouble(500));
    EXPECT_EQ(paymentTotalFormula(run), QStringLiteral("grandTotalPayments=500"));
    EXPECT_EQ(run.sources.receivables.size(), 3u);
}

TEST_F(GlSummaryTest, AdjustmentTypesBeyondFiftyStayInTheAdjustmentsRow)
{
    // Two-digit padding makes text order equal number order, so ADJ51 is the one past the limit of
    // 50 whether the definitions are sorted or taken as inserted.
    for (int n = 1; n <= 51; ++n)
        db().insert(QStringLiteral("ADJ_Definitions"),
                    {{QStringLiteral("AR_Ref"), QStringLiteral("ADJ%1").arg(n, 2, 10, QLatin1Char('0'))},
                     {QStringLiteral("AR_Type"), QStringLiteral("A")},
                     {QStringLiteral("GL_AccountName"), QStringLiteral("Adjustments %1").arg(n)}});
    receivable(1, "A", 20, "", "ADJ50");
    receivable(2, "A", 30, "", "ADJ51");
    const GlRun run = compute();
    EXPECT_EQ(run.adjustments.size(), 50u);
    // Run rows go to types that have an amount: ADJ50 is the fiftieth definition but takes the
    // first row, since the 49 before it have no entries.
    EXPECT_EQ(side(gl::firstRunRow + 1), (Side{0, 20}));
    EXPECT_EQ(side(gl::firstRunRow + 2), (Side{-1, -1})); // no second row
    EXPECT_EQ(side(gl::arAdjustments), (Side{0, 30}));
}

TEST_F(GlSummaryTest, StockAdjustmentsAndSpecialItems)
{
    item(100, 2, 9.99);
    movement(100, "M", 3, 12.3456);
    movement(100, "Z", -1, 0); // costed from the item
    movement(100, "R", 50, 1); // not an adjustment
    specialItem(200);
    invoice(7, {{QStringLiteral("Sales03"), 30.0},
                {QStringLiteral("Cost03"), 20.0},
                {QStringLiteral("Sales05"), 10.0},
                {QStringLiteral("Cost05"), 5.0}});
    // A line's amounts leave the category on the line, not the item's category 5: 30 comes out of
    // category 3 and 10 out of category 5, bringing both to zero, while the item's own rows gather
    // 30 + 10 = 40 in sales and 20 + 5 = 25 in cost.
    trackingLine(7, 200, 3, 30, 20);
    trackingLine(7, 200, 5, 10, 5);
    compute();
    EXPECT_EQ(side(gl::inventoryAdjustment(2)), (Side{0, 27.05})); // 37.0368 - 9.99
    EXPECT_EQ(side(salesRow(2, gl::Inventory)), (Side{27.05, 0}));
    EXPECT_EQ(side(gl::specialSales + 200), (Side{0, 40}));
    EXPECT_EQ(side(gl::specialCogs + 200), (Side{25, 0}));
    EXPECT_EQ(side(gl::specialInventory + 200), (Side{0, 25}));
    EXPECT_EQ(side(salesRow(3, gl::Sales)), (Side{}));
    EXPECT_EQ(side(salesRow(5, gl::Sales)), (Side{}));
    EXPECT_EQ(side(salesRow(5, gl::Cogs)), (Side{}));
}

TEST_F(GlSummaryTest, ManualAdjustmentRoundsToCents)
{
    item(100, 2);
    movement(100, "M", 3, 12.3456);
    compute();
    EXPECT_EQ(side(gl::inventoryAdjustment(2)), (Side{0, 37.04}));
}

TEST_F(GlSummaryTest, AcceptedExportMarksExactlyTheSummedRows)
{
    // A row that ends up with an amount needs an account name, or the export stops before it sends
    // anything.
    name(salesRow(1, gl::Sales));
    name(gl::accountsReceivable);
    name(gl::arPayments);
    name(gl::inventoryAdjustment(2));
    name(salesRow(2, gl::Inventory));
    invoice(1, {{QStringLiteral("Sales01"), 100.0}});
    receivable(1, "C", -50);
    item(100, 2);
    movement(100, "Z", 2, 5);
    // The invoice has no cost of its own, so moving the special item's 25 out of category 1 leaves
    // amounts in that category's cost and inventory rows, and these need names too.
    name(salesRow(1, gl::Cogs));
    name(salesRow(1, gl::Inventory));
    specialItem(300);
    trackingLine(1, 300, 1, 40, 25);
    GlRun run = compute();
    EXPECT_EQ(side(gl::specialSales + 300), (Side{0, 40}));
    // Inserted after compute(), so the run does not hold it. The export must leave it unmarked, or
    // its 70 would be missing from later entries.
    invoice(2, {{QStringLiteral("Sales01"), 70.0}}); // posted while the entry is on its way

    auto script = std::make_shared<test::ProcessorScript>();
    script->answers.push_back(
        test::qbResponse(QStringLiteral("JournalEntryAddRs"), QStringLiteral("0"), QStringLiteral("Info")));
    QbChannel channel(w.ui, test::scriptedProcessors(script), glSummaryVariant());
    ASSERT_TRUE(exportJournalEntry(db(), w.ui, channel, run, QStringLiteral("03/31/2024"),
                                   QStringLiteral("March"), QDate(2024, 4, 2)));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("GL Export Complete."));
    const auto marked = [&](const char* table, const char* key, int value) {
        return db().scalar(QStringLiteral("SELECT QB_Transfer FROM %1 WHERE %2 = :k").arg(table, key),
                           {{QStringLiteral(":k"), value}})
                   .toInt() != 0;
    };
    EXPECT_TRUE(marked("Invoices_Updated", "Invoice_Number", 1));
    EXPECT_FALSE(marked("Invoices_Updated", "Invoice_Number", 2));
    EXPECT_TRUE(marked("AR_Updated", "P_Number", 1));
    EXPECT_TRUE(marked("Receiving_Updated", "Item_Number", 100));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT QB_TransferDate FROM Invoices_Updated WHERE Invoice_Number = 1"))
            .toString(),
        QStringLiteral("2024-04-02"));
    EXPECT_TRUE(run.sources.empty()); // a second answer to the same run marks nothing

    // Its 70 is still unmarked and would be summed. With it gone, a count of zero shows that
    // marked rows are skipped, along with the tracking line of invoice 1.
    db().execute(QStringLiteral("DELETE FROM Invoices_Updated WHERE Invoice_Number = 2"));
    compute();
    EXPECT_EQ(withAmounts(), 0);
}

TEST_F(GlSummaryTest, RefusedOrCancelledExportMarksNothing)
{
    name(salesRow(1, gl::Sales));
    name(gl::accountsReceivable);
    invoice(1, {{QStringLiteral("Sales01"), 100.0}});
    struct Case {
        // An optional holding an empty string is an empty answer, which still takes a request;
        // nullopt means that nothing is sent.
        std::optional<QString> answer; // nullopt: cancelled in the view
        QString shown;                 // title of the first message
    } cases[] = {
        {test::qbResponse(QStringLiteral("JournalEntryAddRs"), QStringLiteral("3100"),
                          QStringLiteral("Error"), QStringLiteral("Unbalanced")),
         QStringLiteral("Error from QuickBooks")},
        {QString(), QStringLiteral("Error")},
        {std::nullopt, QStringLiteral("GL Export")},
    };
    for (const Case& c : cases) {
        w.ui.clear();
        // One invoice serves the three cases, since a failed export leaves it unmarked and it is
        // summed again.
        GlRun run = compute();
        auto script = std::make_shared<test::ProcessorScript>();
        if (c.answer) script->answers.push_back(*c.answer);
        QbChannel channel(w.ui, test::scriptedProcessors(script), glSummaryVariant());
        // The view comes before sending; returning false from it ends the export with no request.
        if (!c.answer) channel.setView([](const QString&) { return false; });
        EXPECT_FALSE(
            exportJournalEntry(db(), w.ui, channel, run, QStringLiteral("03/31/2024"), QString(), kDay));
        const auto shown = w.ui.messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().title, c.shown);
        EXPECT_EQ(shown.back().text,
                  QStringLiteral("GL Export Failed (or was cancelled) ... No Data Was Sent/Updated."));
        EXPECT_EQ(script->requests.size(), c.answer ? 1 : 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Updated WHERE QB_Transfer <> 0"))
                      .toInt(),
                  0);
    }
}

TEST_F(GlSummaryTest, SilentBridgeFailsTheExportByItsTimeOut)
{
    name(salesRow(1, gl::Sales));
    name(gl::accountsReceivable);
    invoice(1, {{QStringLiteral("Sales01"), 100.0}});
    GlRun run = compute();
    const QString folder = exchangeFolder();
    QbChannel channel(w.ui, folderProcessors({folder, 1}), glSummaryVariant());
    EXPECT_FALSE(exportJournalEntry(db(), w.ui, channel, run, QStringLiteral("03/31/2024"), QString(), kDay));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("80402 QuickBooks did not answer within 1 seconds."));
    // Without an answer the entry may be in QuickBooks: it is not said to be unsent.
    EXPECT_TRUE(shown[1].text.startsWith(
        QStringLiteral("The journal entry of 2024-03-31 went to QuickBooks under ticket ")))
        << shown[1].text.toStdString();
    EXPECT_EQ(shown[1].title, QStringLiteral("GL Export"));
    // The unanswered request is taken back out of the folder, so a bridge started later does not
    // find it and post the entry.
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_FALSE(run.sources.empty());
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Updated WHERE QB_Transfer <> 0")).toInt(),
        0);
}

TEST_F(GlSummaryTest, AnAnswerAfterTheTimeOutMarksTheEntrysOwnRowsAndNothingGoesTwice)
{
    name(salesRow(1, gl::Sales));
    name(gl::accountsReceivable);
    invoice(1, {{QStringLiteral("Sales01"), 100.0}});
    GlRun run = compute();
    const QString folder = exchangeFolder();
    // Answers after 1500 ms while the channel waits 1 second, so the time-out strikes first and
    // the response file turns up later.
    test::FolderBridge bridge(folder, [](const QString&) { return accepted(); }, 1500);
    QbChannel channel(w.ui, folderProcessors({folder, 1}), glSummaryVariant());
    EXPECT_FALSE(exportMarch(channel, run));
    // Polls for the late response for up to 300 * 10 ms = 3 seconds; going on earlier could meet a
    // ticket that has no answer yet.
    for (int i = 0; i < 300 && QDir(folder).entryList({QStringLiteral("*.rsp.xml")}).isEmpty(); ++i)
        QThread::msleep(10);
    invoice(2, {{QStringLiteral("Sales01"), 70.0}}); // posted since

    w.ui.clear();
    GlRun again = compute();
    // False because no new entry goes out. This run covers both invoices, but the earlier ticket
    // is settled first, and marks are set for the rows summed under that ticket, which is invoice
    // 1 alone.
    EXPECT_FALSE(exportMarch(channel, again));
    EXPECT_EQ(bridge.passed(), 1);
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_TRUE(w.ui.messages().back().text.startsWith(
        QStringLiteral("The journal entry of 2024-03-31 sent under ticket ")))
        << w.ui.messages().back().text.toStdString();
    EXPECT_TRUE(transferred(1));
    EXPECT_FALSE(transferred(2)); // not in the entry QuickBooks holds

    bridge.setDelayMs(0);
    // A fresh run is needed: the previous one was summed before invoice 1 got its mark and still
    // counts its 100.
    GlRun rest = compute();
    EXPECT_TRUE(exportMarch(channel, rest));
    EXPECT_EQ(bridge.passed(), 2);
    EXPECT_TRUE(transferred(2));
}

TEST_F(GlSummaryTest, StoppedBeforeItsMarksCommittedTheEntryIsNeverSentTwice)
{
    name(salesRow(1, gl::Sales));
    name(gl::accountsReceivable);
    invoice(1, {{QStringLiteral("Sales01"), 100.0}});
    auto script = std::make_shared<test::ProcessorScript>();
    QbChannel channel(w.ui, test::scriptedProcessors(script), glSummaryVariant());
    script->answers.push_back(accepted());
    GlRun run = compute();
    // QuickBooks took the entry; the program stops while the marks are being written.
    EXPECT_THROW(exportMarch(channel, run,
                             [](const QString& step) {
                                 // The step is recognised by the start of its text, so rewording
                                 // it in the exporter would let the export run through and the
                                 // expected throw would not come.
                                 if (step.startsWith(QStringLiteral("Updating QB Transfer Status")))
                                     throw Error(kx::err::DatabaseGeneric, QStringLiteral("stopped"));
                             }),
                 Error);
    // QuickBooks has the entry but the database does not show it, the state in which a plain
    // repeat would post the 100 twice.
    EXPECT_FALSE(transferred(1));
    ASSERT_EQ(script->tickets.size(), 1);
    const QString ticket = script->tickets[0];

    // The bridge cannot tell yet: nothing goes.
    w.ui.clear();
    script->answers.push_back(accepted());
    GlRun held = compute();
    EXPECT_FALSE(exportMarch(channel, held));
    EXPECT_EQ(script->requests.size(), 1);
    EXPECT_TRUE(w.ui.messages().back().text.contains(ticket)) << w.ui.messages().back().text.toStdString();
    EXPECT_FALSE(transferred(1));

    // It tells the entry is in QuickBooks: its rows are marked, still without a second request.
    script->statuses.push_back({qbxml::TicketState::Answered, accepted(), 0, QString()});
    GlRun again = compute();
    // The answer reported for the ticket is enough to mark the rows, yet the result is false
    // because this call sent nothing.
    EXPECT_FALSE(exportMarch(channel, again));
    EXPECT_EQ(script->requests.size(), 1);
    EXPECT_EQ(script->asked, (QStringList{ticket, ticket}));
    EXPECT_TRUE(transferred(1));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Ticket_State FROM QB_Tickets WHERE Ticket = :t"),
                          {{QStringLiteral(":t"), ticket}})
                  .toString(),
              QStringLiteral("answered"));
}

TEST_F(GlSummaryTest, UnnamedAmountStopsTheExport)
{
    // The receivable is named and the 850 of sales is not; one unnamed row with an amount is
    // enough to stop the export.
    name(gl::accountsReceivable);
    invoice(1, {{QStringLiteral("Sales01"), 850.0}});
    GlRun run = compute();
    auto script = std::make_shared<test::ProcessorScript>();
    QbChannel channel(w.ui, test::scriptedProcessors(script), glSummaryVariant());
    EXPECT_FALSE(exportJournalEntry(db(), w.ui, channel, run, QStringLiteral("03/31/2024"), QString(), kDay));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Debit or Credit Amount With No QB Account Name Assigned\r\n\r\n"
                                            "Group: 1  CIGARETTES : SALES"));
    EXPECT_EQ(shown[0].title, QStringLiteral("QB Export"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Data cannot be processed."));
    // The names are checked before the processor is called at all.
    EXPECT_TRUE(script->calls.isEmpty());

    w.ui.clear();
    db().execute(QStringLiteral("DELETE FROM Invoices_Updated"));
    compute();
    EXPECT_FALSE(journalEntryPossible(db(), w.ui));
    EXPECT_EQ(w.ui.messages().front().text,
              QStringLiteral("No Debit or Credit Amounts Were Found For Selected Period."));
}

TEST_F(GlSummaryTest, JournalEntryRequestMatchesItsGoldenFile)
{
    // Writes names and amounts straight into the table, without compute(), so the request depends
    // on the rows set here.
    const auto set = [&](int code, const QString& account, double debit, double credit) {
        db().execute(
            QStringLiteral("UPDATE GL_Summary SET GL_AccountName = :a, Amount_DB = :d, Amount_CR = :c "
                           "WHERE GL_Code = :code"),
            {{QStringLiteral(":a"), account},
             {QStringLiteral(":d"), debit},
             {QStringLiteral(":c"), credit},
             {QStringLiteral(":code"), code}});
    };
    set(9000001, QStringLiteral("Sales:Cigarettes & Tobacco"), 0, 1234.5);
    set(9000073, QStringLiteral("Sales Tax Payable"), 0, 0.5);
    set(9000002, QStringLiteral("Cost of Goods Sold"), 0, 0); // no amount, no line
    set(9000093, QStringLiteral("Accounts Receivable:Chain:Store 4"), 1235.0, 0);
    // The entry balances at 1234.5 + 0.5 = 1235. The memo has blanks at both ends and one account
    // name holds an ampersand, so the golden text fixes how both are written.
    const QString request = QbChannel::buildRequest(
        journalEntryRequest(db(), {QDate(2024, 3, 31), QStringLiteral("  March 2024 GL summary ")}));
    // The macro and the file name are joined as adjacent string literals, so the macro has to end
    // in a path separator. The file is opened without the Text flag, so line endings count in the
    // comparison.
    QFile golden(QStringLiteral(KX_ACCOUNTING_GOLDEN "journal_entry_request.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(request.toStdString(), golden.readAll().toStdString());
    EXPECT_EQ(qbAmount(1234.5), QStringLiteral("1234.50"));
    // Below one, the amount is written without a leading zero.
    EXPECT_EQ(qbAmount(0.5), QStringLiteral(".50"));
}

TEST_F(GlSummaryTest, SummaryIsHeldByOneWorkstationAtATime)
{
    // A second connection to the same file plays the other workstation. It is declared before the
    // lock, so at the end of the test the lock object is destroyed while its connection still
    // exists.
    auto other = db::Database::open(w.mainDbPath());
    const db::RecordLock held = lockSummary(*other);
    try {
        lockSummary(db());
        FAIL() << "the second lock was given";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kx::err::RecordLocked);
    }
}

} // namespace
} // namespace kx::accounting
