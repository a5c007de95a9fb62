/*
 * Exercises commissions from posted invoice to printed report. buildCommissions reads the posted
 * invoices of a date range from the main database and writes work rows, tagged by workstation, to
 * a separate commission database. reviewRows lists the open and suspended work rows, and
 * markCommissionsPaid and changeCommissionStatus carry decisions back to the posted invoices. Both
 * sides share one status, commission_paid: 0 is open, 1 is paid and -1 is suspended. Tests built
 * on CommissionWorld must insert invoices, receivables and costs before the build, because later
 * steps work from the rows it wrote.
 */
#include "app/workstation_init.h"
#include "common/session_report.h"
#include "customer_fixture.h"
#include "customers/commission.h"
#include "customers/salespeople.h"
#include "reportengine/report_document.h"

#include "support/builders.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

namespace kx
{
namespace
{

using namespace customers;

// The one fixed date behind the fixtures. The default run ends on it, and ten days earlier is
// 11/25/2026, the date that the report test spells out as text.
const QDate kDay(2026, 12, 5);

// Salesperson 3 with a rate of 2.5 % on categories 1 and 2, customer 7 of that salesperson, and the
// commission database.
struct CommissionWorld : test::TestWorld {
    // The commission file has to exist before it can be opened, so it is created first.
    // Salesperson, rates and customer go into the main database, where the posted invoices refer
    // to them by the numbers 3 and 7.
    CommissionWorld()
    {
        data::createSideDatabase(data::SideDatabase{commissionFileName(), {commissionsTableDef()}, true},
                                 commissionPath());
        side = db::Database::open(commissionPath());
        test::nameSalesperson(main(), 3, QStringLiteral("JONES"));
        for (int c : {1, 2})
            test::putSalesHistory(main(), 3, c, {{QStringLiteral("commision_rate"), 0.025}});
        test::addCustomerRow(*this, 7, {{QStringLiteral("C_Name"), QStringLiteral("CORNER MARKET")}});
    }
    QString commissionPath() const { return dataFolder() + commissionFileName(); }

    // A posted invoice of customer 7 and salesperson 3 with sales and cost in category 2 (and 1).
    void invoice(int number, double sales, double cost, const db::Row& more = {})
    {
        // Entries in `more` take the place of the defaults as well as adding to them, which is how
        // a test posts an invoice that is already paid, suspended or dated differently. With the
        // defaults, sales of 1000 and cost of 800 at 2.5 % give a commission of 5.
        main().insert(QStringLiteral("Invoices_Updated"),
                      test::withFields({{QStringLiteral("Invoice_Number"), number},
                                        {QStringLiteral("Invoice_Date"), kDay},
                                        {QStringLiteral("c_number"), 7},
                                        {QStringLiteral("s_number"), 3},
                                        {QStringLiteral("Sales02"), sales},
                                        {QStringLiteral("Cost02"), cost},
                                        {QStringLiteral("Points"), 5},
                                        {QStringLiteral("commission_paid"), 0}},
                                       more));
    }
    void receivable(int invoice, double amount, double applied)
    {
        // Customer, invoice number and date all equal those of invoice(), since an entry counts
        // for an invoice only when the three agree. The invoice number also serves as P_Number, so
        // a test can add one such entry per invoice without repeating a number.
        main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), invoice},
                                                           {QStringLiteral("C_Number"), 7},
                                                           {QStringLiteral("Invoice_Number"), invoice},
                                                           {QStringLiteral("AR_Date"), kDay},
                                                           {QStringLiteral("Amount"), amount},
                                                           {QStringLiteral("Applied"), applied}});
    }
    // Covers kDay and the four days before it, 1 to 5 December. Both ends are inclusive: the
    // default invoices lie on the end date itself and are still picked up.
    CommissionRun run(int workstation = 1)
    {
        CommissionRun r;
        r.start = kDay.addDays(-4);
        r.end = kDay;
        r.workstation = workstation;
        return r;
    }
    db::Row work(int invoice)
    {
        // The row must exist, because the result is dereferenced unchecked. The query does not
        // filter by workstation, so it is meant for worlds where a single workstation has built
        // the invoice.
        return *side->first(QStringLiteral("SELECT * FROM commissions WHERE invoice_number = :n"),
                            {{QStringLiteral(":n"), invoice}});
    }
    int postedStatus(int invoice)
    {
        // Reads the main database, not the work rows, so it shows what a status change really did
        // to the posted invoice.
        return main()
            .scalar(QStringLiteral("SELECT commission_paid FROM Invoices_Updated WHERE Invoice_Number = :n"),
                    {{QStringLiteral(":n"), invoice}})
            .toInt();
    }
    // Held open for the whole test. As a member of the derived struct it is destroyed before the
    // TestWorld base, so the file is closed while the base still exists.
    std::unique_ptr<db::Database> side;
};

// Commission is rate times profit, or rate times sales when onSales is set. The tie cases show the
// rounding: 0.025 x 0.01 = 0.00025 goes down to 0.0002, while 0.025 x 0.03 = 0.00075 goes up to
// 0.0008. A loss gives a negative commission: (100 - 120) x 0.025 = -0.5.
TEST(Commission, EachCategoryRoundsToFourPlacesHalvesToEven)
{
    const struct {
        double rate, sales, cost;
        bool onSales;
        double expected;
    } cases[] = {{0.025, 1000.00, 800.00, false, 5.0}, {0.025, 0.01, 0, false, 0.0002},
                 {0.025, 0.03, 0, false, 0.0008},      {0.025, 1000.00, 800.00, true, 25.0},
                 {0.025, 100.00, 120.00, false, -0.5}, {0.0, 50.0, 0, true, 0.0}};
    for (const auto& c : cases) {
        // Value-initialised, so the categories not set below hold zero and add nothing to the
        // result.
        CategoryRates rates{};
        CategoryAmounts sales{}, cost{};
        rates[2] = c.rate;
        sales[2] = Currency::fromNumber(c.sales);
        cost[2] = Currency::fromNumber(c.cost);
        EXPECT_EQ(calcCommission(rates, sales, cost, c.onSales), Currency::fromNumber(c.expected))
            << c.rate << " x " << c.sales;
    }
    // Two categories of 0.0002 each keep their four places in the sum.
    CategoryRates rates{};
    CategoryAmounts sales{}, cost{};
    rates[1] = rates[2] = 0.025;
    sales[1] = sales[2] = Currency::fromNumber(0.01);
    // The raw value counts ten-thousandths. Rounding each category first gives 2 + 2 = 4, whereas
    // rounding only the sum of 0.0005 could not give 4.
    EXPECT_EQ(calcCommission(rates, sales, cost, false).raw(), 4);
}

TEST(Commission, ReceivableStateDecidesTheCommission)
{
    CommissionWorld w;
    w.invoice(1, 1000, 800); // paid in full
    w.receivable(1, 1000, 1000);
    w.invoice(2, 1000, 800); // partly paid
    w.receivable(2, 1000, 400);
    w.invoice(3, 1000, 800); // a cash invoice: no receivable entry
    w.invoice(4, 1000, 800); // unpaid
    w.receivable(4, 1000, 0);
    w.invoice(5, 1000, 800, {{QStringLiteral("commission_paid"), 1}});
    w.invoice(6, 1000, 800, {{QStringLiteral("commission_paid"), -1}});
    // The paid and the suspended invoice get work rows too, so the count is 6. They are dealt with
    // by a zero commission, not by being left out.
    EXPECT_EQ(buildCommissions(w.main(), *w.side, w.run()), 6);
    // ar_paid is 1 when the receivable is fully applied or there is none, 2 when it is partly
    // applied and 0 when nothing is applied. Invoices 5 and 6 have no receivable either, but their
    // posted status is not 0, so they get 0 and no commission. They keep their 5 points, unlike
    // the unpaid and partly paid ones.
    const struct {
        int invoice, arPaid;
        double commission;
        int points;
    } expected[] = {{1, 1, 5, 5}, {2, 2, 0, 0}, {3, 1, 5, 5}, {4, 0, 0, 0}, {5, 0, 0, 5}, {6, 0, 0, 5}};
    for (const auto& e : expected) {
        const db::Row r = w.work(e.invoice);
        EXPECT_EQ(r.value(QStringLiteral("ar_paid")).toInt(), e.arPaid) << e.invoice;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("commission")).toDouble(), e.commission) << e.invoice;
        EXPECT_EQ(r.value(QStringLiteral("Points")).toInt(), e.points) << e.invoice;
        EXPECT_EQ(r.value(QStringLiteral("c_name")).toString(), QStringLiteral("CORNER MARKET"));
    }
    // Only invoices 1 and 3 have ar_paid 1 and are still open. Invoice 5 stays at 1 and invoice 6
    // stays suspended at -1.
    EXPECT_EQ(markCommissionsPaid(w.main(), *w.side, 1, false), 2);
    for (const auto& [invoice, status] : {std::pair{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, -1}})
        EXPECT_EQ(w.postedStatus(invoice), status) << invoice;

    // Ignoring the paid status gives the partly paid invoice its commission and keeps its points.
    CommissionRun ignoring = w.run();
    // The new build replaces this workstation's earlier rows, so work(2) now reads the
    // recalculated one.
    ignoring.ignorePaid = true;
    buildCommissions(w.main(), *w.side, ignoring);
    EXPECT_DOUBLE_EQ(w.work(2).value(QStringLiteral("commission")).toDouble(), 5.0);
    EXPECT_EQ(w.work(2).value(QStringLiteral("Points")).toInt(), 5);
    // Invoices 1 and 3 were marked above, so 2 and 4 are the two still open. The last argument
    // lets them through although their receivables are not settled.
    EXPECT_EQ(markCommissionsPaid(w.main(), *w.side, 1, true), 2);
    EXPECT_EQ(w.postedStatus(2), 1);

    // Works from the date range and not from work rows, and it clears the suspended status as well
    // as the paid one.
    EXPECT_EQ(resetCommissionStatus(w.main(), w.run().start, w.run().end), 6);
    EXPECT_EQ(w.postedStatus(6), 0);
}

// More invoices than one statement of the batch reads and writes takes: each invoice's receivable
// entry (the first by P_Number) and cost row are its own, as a read of that invoice alone finds them.
TEST(Commission, ManyInvoicesAreVerifiedAndMarkedAsEachOnItsOwnWouldBe)
{
    CommissionWorld w;
    constexpr int kMany = 1300;
    // The order matters: State(i % 4) picks the state both when filling the tables and when
    // checking them. Invoice 4 is Paid, 1 is Partly, 2 is Cash and 3 is Unpaid.
    enum State { Paid, Partly, Cash, Unpaid };
    std::vector<QVariantList> invoices, entries, costs;
    for (int i = 1; i <= kMany; ++i) {
        // Values stand in the column order given to insertMany further down. The dates spread over
        // three days, all inside the run, and since 3 and 4 share no factor, each state meets each
        // date, and so occurs with and without a cost row.
        invoices.push_back({i, kDay.addDays(-(i % 3)), 7, 3, 1000.0, 800.0, 5, 0});
        const QDate day = kDay.addDays(-(i % 3));
        const State state = State(i % 4);
        if (state != Cash) { // an entry of the same invoice numbered after it, added first, does not count
            // With 1.0 applied, this entry would make the invoice look partly paid if it were
            // chosen. The entry numbered 10 * i must win by its lower P_Number, not by its place
            // in the table.
            entries.push_back({10 * i + 5, 7, i, day, 1000.0, 1.0});
            entries.push_back({10 * i, 7, i, day, 1000.0,
                               state == Paid     ? 1000.0
                               : state == Partly ? 400.0
                                                 : 0.0});
        }
        // entries of another customer, or another day, are another invoice's
        entries.push_back({10 * i + 6, 8, i, day, 1000.0, 0.0});
        // Cash invoices get these two foreign entries as well. If customer or date were ignored in
        // the match, a cash invoice would find an entry with nothing applied and turn from paid to
        // unpaid.
        entries.push_back({10 * i + 7, 7, i, day.addDays(5), 1000.0, 0.0});
        // Every third invoice has a base cost of 700 in place of the posted 800, which raises the
        // profit from 200 to 300 and the commission from 5.0 to 7.5.
        if (i % 3 == 0) costs.push_back({i, day, 700.0});
    }
    {
        // One transaction spans the three bulk inserts, and the commit must come before
        // buildCommissions reads the tables.
        db::Transaction t(w.main());
        w.main().insertMany(QStringLiteral("Invoices_Updated"),
                            {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                             QStringLiteral("c_number"), QStringLiteral("s_number"),
                             QStringLiteral("Sales02"), QStringLiteral("Cost02"), QStringLiteral("Points"),
                             QStringLiteral("commission_paid")},
                            invoices);
        w.main().insertMany(QStringLiteral("Cust_Receivables"),
                            {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                             QStringLiteral("Invoice_Number"), QStringLiteral("AR_Date"),
                             QStringLiteral("Amount"), QStringLiteral("Applied")},
                            entries);
        w.main().insertMany(
            QStringLiteral("Invoices_Costs"),
            {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"), QStringLiteral("BaseCost02")},
            costs);
        t.commit();
    }
    CommissionRun run = w.run();
    run.invoiceCosts = true;
    run.cost = CostChoice::Base;
    ASSERT_EQ(buildCommissions(w.main(), *w.side, run), kMany);
    int paid = 0;
    std::map<int, db::Row> work;
    for (const db::Row& r : w.side->rows(QStringLiteral("SELECT * FROM commissions")))
        work[r.value(QStringLiteral("invoice_number")).toInt()] = r;
    // Rows are keyed by invoice number, so this size shows that each invoice has a work row. It
    // also has to hold before work[i] below, which would quietly create an empty row for an absent
    // number.
    ASSERT_EQ(work.size(), size_t(kMany));
    for (int i = 1; i <= kMany; ++i) {
        const State state = State(i % 4);
        const bool costed = i % 3 == 0;
        // The expected value comes from the state alone. A cash invoice counts as paid, and the
        // cost row has no influence on it.
        const int arPaid = state == Paid || state == Cash ? 1 : state == Partly ? 2 : 0;
        const db::Row& r = work[i];
        EXPECT_EQ(r.value(QStringLiteral("ar_paid")).toInt(), arPaid) << i;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("commission")).toDouble(),
                         arPaid == 1 ? (costed ? 7.5 : 5.0) : 0.0)
            << i;
        EXPECT_EQ(r.value(QStringLiteral("Points")).toInt(), arPaid == 1 ? 5 : 0) << i;
        // An invoice without a cost row is flagged in the reference column and calculated with its
        // posted cost, hence 5.0 and not 7.5 above.
        EXPECT_EQ(r.value(QStringLiteral("reference")).toString(),
                  costed ? QString() : QStringLiteral("*NO XCOST"))
            << i;
        paid += arPaid == 1;
    }
    // Paid and Cash are two of four equally frequent states, so 650 of the 1300 invoices are
    // marked.
    EXPECT_EQ(markCommissionsPaid(w.main(), *w.side, 1, false), paid);
    for (const db::Row& r :
         w.main().rows(QStringLiteral("SELECT Invoice_Number, commission_paid FROM Invoices_Updated")))
        EXPECT_EQ(r.value(QStringLiteral("commission_paid")).toInt(),
                  work[r.value(QStringLiteral("Invoice_Number")).toInt()]
                              .value(QStringLiteral("ar_paid"))
                              .toInt() == 1
                      ? 1
                      : 0);
}

// Marking paid and suspending are each one job: a posted invoice the database refuses among many
// leaves every one, and every work row, as it was; a suspension of many tells each one whose posted
// invoice is gone.
TEST(Commission, ManyInvoicesChangeTogetherOrNotAtAll)
{
    CommissionWorld w;
    constexpr int kMany = 1300;
    std::vector<QVariantList> invoices;
    for (int i = 1; i <= kMany; ++i)
        invoices.push_back({i, kDay.addDays(-(i % 3)), 7, 3, 100.0, 50.0, 0});
    w.main().insertMany(QStringLiteral("Invoices_Updated"),
                        {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                         QStringLiteral("c_number"), QStringLiteral("s_number"), QStringLiteral("Sales02"),
                         QStringLiteral("Cost02"), QStringLiteral("commission_paid")},
                        invoices);
    buildCommissions(w.main(), *w.side, w.run());
    // Taken before any status change, so these rows all carry status 0. They serve as the argument
    // to the changes below and as the list of what was open.
    const std::vector<ReviewRow> rows = reviewRows(*w.side, 1);
    ASSERT_EQ(rows.size(), size_t(kMany));
    // Counts the rows whose status is not 0, posted invoices first and work rows second, so one
    // comparison covers both databases.
    const auto changed = [&] {
        return std::pair{
            w.main()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices_Updated WHERE commission_paid <> 0"))
                .toInt(),
            w.side->scalar(QStringLiteral("SELECT COUNT(*) FROM commissions WHERE commission_paid <> 0"))
                .toInt()};
    };
    // Refuses the update of a single invoice among the 1300. Updates of the others may already
    // have gone through when it is reached, and those are what has to be undone.
    test::failWrites(w.main(), QStringLiteral("Invoices_Updated"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Invoice_Number = 1200"));
    EXPECT_THROW(markCommissionsPaid(w.main(), *w.side, 1, false), Error);
    EXPECT_THROW(changeCommissionStatus(w.main(), *w.side, 1, rows, -1), Error);
    test::allowWrites(w.main());
    // Checked only after both failing calls, so neither marking paid nor suspending may leave a
    // trace in either database.
    EXPECT_EQ(changed(), std::pair(0, 0));

    w.main().execute(QStringLiteral("DELETE FROM Invoices_Updated WHERE Invoice_Number IN (2, 700, 1298)"));
    std::vector<ReviewRow> suspended = rows;
    suspended.pop_back(); // the last stays open
    // The result is the number of rows whose posted invoice no longer exists, here the three just
    // deleted. That needs the row left out above to be none of these three.
    EXPECT_EQ(changeCommissionStatus(w.main(), *w.side, 1, suspended, -1), 3);
    // Posted side: 1300 less 3 deleted and 1 left open gives 1296. Work side: 1299, because a work
    // row is suspended even when its posted invoice is gone.
    EXPECT_EQ(changed(), std::pair(kMany - 4, kMany - 1));
    for (const ReviewRow& r : reviewRows(*w.side, 1))
        EXPECT_EQ(r.status, r.invoiceNumber == rows.back().invoiceNumber ? 0 : -1) << r.invoiceNumber;
    for (const db::Row& r :
         w.main().rows(QStringLiteral("SELECT Invoice_Number, commission_paid FROM Invoices_Updated")))
        EXPECT_EQ(r.value(QStringLiteral("commission_paid")).toInt(),
                  r.value(QStringLiteral("Invoice_Number")).toLongLong() == rows.back().invoiceNumber ? 0
                                                                                                      : -1);
}

TEST(Commission, CartonModeAndCostChoice)
{
    CommissionWorld w;
    // Category 1 has sales but no cost and a rate of 2.5 %, so counting it would add 10 to the
    // commission. Carton mode must leave it out and still return 5.
    w.invoice(1, 1000, 800,
              {{QStringLiteral("Sales01"), 400},
               {QStringLiteral("total_cartons"), 12},
               {QStringLiteral("total_shippers"), 2}});
    w.invoice(2, 1000, 800, {{QStringLiteral("Taxes02"), 10}});
    w.main().insert(QStringLiteral("Invoices_Costs"), {{QStringLiteral("Invoice_Number"), 2},
                                                       {QStringLiteral("Invoice_Date"), kDay},
                                                       {QStringLiteral("BaseCost02"), 700.0004}});
    CommissionRun cartons = w.run();
    cartons.cartonMode = true;
    buildCommissions(w.main(), *w.side, cartons);
    const db::Row r = w.work(1);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("commission")).toDouble(), 5.0); // category 1 adds nothing
    // In carton mode these two work columns carry total_cartons and total_shippers of the invoice.
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("cig10tax")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("cig20tax")).toDouble(), 2);

    CommissionRun base = w.run();
    base.invoiceCosts = true;
    base.cost = CostChoice::Base;
    buildCommissions(w.main(), *w.side, base);
    EXPECT_EQ(w.work(1).value(QStringLiteral("reference")).toString(), QStringLiteral("*NO XCOST"));
    // Without a cost row for invoice 1, its posted cost of 800 stays in the work row beside the
    // reference mark.
    EXPECT_DOUBLE_EQ(w.work(1).value(QStringLiteral("Cost02")).toDouble(), 800);
    EXPECT_EQ(w.work(2).value(QStringLiteral("reference")).toString(), QString());
    // The base cost of 700.0004 loses its odd fraction and the 10 of Taxes02 is added, giving 710.
    EXPECT_DOUBLE_EQ(w.work(2).value(QStringLiteral("Cost02")).toDouble(), 710);
}

TEST(Commission, SuspendedRowsInBothTables)
{
    CommissionWorld w;
    for (int i = 1; i <= 4; ++i)
        w.invoice(i, 100, 50);
    w.invoice(5, 100, 50, {{QStringLiteral("commission_paid"), 1}});
    buildCommissions(w.main(), *w.side, w.run());
    std::vector<ReviewRow> rows = reviewRows(*w.side, 1);
    ASSERT_EQ(rows.size(), 4u); // the paid one is not listed
    // Drops invoice 4, which the checks below expect to stay open, so reviewRows has to list it
    // last.
    rows.pop_back();
    w.main().execute(QStringLiteral("DELETE FROM Invoices_Updated WHERE Invoice_Number = 3"));
    // Invoice 3 has lost its posted record, so it is the one reported. Its work row is suspended
    // all the same, as the loop below confirms.
    EXPECT_EQ(changeCommissionStatus(w.main(), *w.side, 1, rows, -1), 1);
    for (const ReviewRow& r : reviewRows(*w.side, 1))
        EXPECT_EQ(r.status, r.invoiceNumber == 4 ? 0 : -1) << r.invoiceNumber;
    EXPECT_EQ(w.postedStatus(1), -1);
    EXPECT_EQ(w.postedStatus(2), -1);
    EXPECT_EQ(w.postedStatus(4), 0);
    // A suspended invoice is never marked paid.
    markCommissionsPaid(w.main(), *w.side, 1, true);
    EXPECT_EQ(w.postedStatus(1), -1);
    EXPECT_EQ(w.postedStatus(4), 1);
    // A status of 0 lifts the suspension. rows[0] was read before the invoice was suspended and
    // still says 0 itself, so the call must act on the status passed in and not on the one in the
    // row.
    changeCommissionStatus(w.main(), *w.side, 1, {rows[0]}, 0);
    EXPECT_EQ(w.postedStatus(1), 0);
}

// The posted invoices and the work rows change as one job: work rows the work database cannot take yet
// are told, kept, and follow at the next open.
TEST(Commission, AStatusChangeWhoseWorkRowsCannotGoInYetIsToldAndTheyFollow)
{
    CommissionWorld w;
    // The split outcome tested here arises only when the two databases are separate files. On a
    // server, one transaction covers both and there is nothing to deliver later.
    if (w.main().onServer()) GTEST_SKIP() << "one transaction over both schemas on a server";
    w.invoice(1, 100, 50);
    buildCommissions(w.main(), *w.side, w.run());
    const std::vector<ReviewRow> rows = reviewRows(*w.side, 1);
    ASSERT_EQ(rows.size(), 1u);
    // Makes delivery fail for the commission file only, so the change to the main database can
    // still be committed.
    db::setOutboxSeam([](const QString& target) {
        if (target.endsWith(commissionFileName())) throw Error(err::DiskFull, QStringLiteral("Disk full."));
    });
    // The exception does not mean that nothing happened: the posted invoice is already suspended,
    // and only the work row lags behind at 0.
    EXPECT_THROW(changeCommissionStatus(w.main(), *w.side, 1, rows, -1), Error);
    // Has to be cleared before the restart, or the kept rows would be refused again at the next
    // open.
    db::setOutboxSeam({});
    EXPECT_EQ(w.postedStatus(1), -1);
    EXPECT_EQ(reviewRows(*w.side, 1)[0].status, 0);
    w.restart();
    // Called for its effect: opening the main database again delivers the work rows that were held
    // back.
    w.main();
    EXPECT_EQ(reviewRows(*w.side, 1)[0].status, -1);
}

TEST(Commission, EachWorkstationKeepsItsOwnRows)
{
    CommissionWorld w;
    w.invoice(1, 100, 50);
    w.invoice(2, 100, 50, {{QStringLiteral("Invoice_Date"), kDay.addDays(-10)}});
    CommissionRun first = w.run(1);
    CommissionRun second = w.run(2);
    // Start and end are the same day, which takes in invoice 2 alone. The first run covers only
    // invoice 1, so a row under the wrong workstation would show at once.
    second.start = kDay.addDays(-10);
    second.end = kDay.addDays(-10);
    buildCommissions(w.main(), *w.side, first);
    buildCommissions(w.main(), *w.side, second);
    // Building workstation 1 again must replace its own row, not add a second one, and must leave
    // the row of workstation 2 alone.
    buildCommissions(w.main(), *w.side, first);
    ASSERT_EQ(reviewRows(*w.side, 1).size(), 1u);
    EXPECT_EQ(reviewRows(*w.side, 1)[0].invoiceNumber, 1);
    ASSERT_EQ(reviewRows(*w.side, 2).size(), 1u);
    EXPECT_EQ(reviewRows(*w.side, 2)[0].invoiceNumber, 2);
    const CommissionReport report = commissionReport(second, QString(), QStringLiteral("11/25/2026"),
                                                     QStringLiteral("11/25/2026"), QString());
    EXPECT_EQ(report.file, QStringLiteral("commissions.rpt"));
    EXPECT_EQ(report.formula, QStringLiteral("dateRange='11/25/2026 thru 11/25/2026'"));
    // The workstation condition keeps a report to its own rows, since both workstations share one
    // commissions table.
    EXPECT_TRUE(report.selection.endsWith(QStringLiteral("{commissions.Workstation_ID} = 2")));
    // Each workstation's report prints its own invoices.
    for (const auto& [run, invoice] : {std::pair{first, "1"}, std::pair{second, "2"}}) {
        const CommissionReport r = commissionReport(run, QString(), QString(), QString(), QString());
        report::ReportControl control = common::reportControl(*w.session, *w.side);
        // Report file, formula and selection all have to be set before prepare(), which produces
        // the document from them.
        control.setReportFileName(w.dataFolder() + r.file);
        control.setFormula(0, r.formula);
        control.setSelectionFormula(r.selection);
        const auto document = control.prepare();
        // The table holds two rows at this point, so a count of 1 shows that the selection was
        // applied.
        ASSERT_EQ(document->rowCount(), 1);
        const QStringList lines = document->pageText(0).filter(QStringLiteral("| CORNER MARKET |"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QLatin1String(invoice) + QStringLiteral(" | ")))
            << lines[0].toStdString();
    }
}

TEST(Commission, SchemaCheckAddsPointsOnce)
{
    // A plain TestWorld, because CommissionWorld would already have created the table with all its
    // current fields.
    test::TestWorld w;
    const QString path = w.dataFolder() + commissionFileName();
    db::TableDef old = commissionsTableDef();
    std::erase_if(old.fields, [](const db::FieldDef& f) {
        return f.name == QLatin1String("Points") || f.name == QLatin1String("Workstation_ID");
    });
    // Cleared along with the two fields, so that no index can name a column the older table does
    // not have.
    old.indexes.clear();
    data::createSideDatabase(data::SideDatabase{commissionFileName(), {old}, true}, path);
    ASSERT_TRUE(commissionDbPath(w.dataFolder()));
    // The first call adds the fields and tells the user. The second finds them in place and must
    // stay silent, which is why exactly one message is expected.
    checkCommissionSchema(*w.session, path);
    checkCommissionSchema(*w.session, path);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("New Commission Fields Were Created"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Database Update"));
    QStringList names;
    for (const db::FieldDef& f : db::Database::open(path)->fields(QStringLiteral("commissions")))
        names << f.name.toLower();
    EXPECT_TRUE(names.contains(QStringLiteral("workstation_id")));
}

TEST(Commission, KestrixInitMakesTheDatabaseOnlyWhenAsked)
{
    for (const bool asked : {false, true}) {
        // A new folder for each pass, removed at its end, so a database made in one pass cannot be
        // found in the other.
        QTemporaryDir root;
        const QString data = root.path() + QStringLiteral("/data/");
        // The last argument lists the optional databases to create. The commission report file is
        // put in the data folder whether or not its database was asked for.
        app::initWorkstation(root.path() + QStringLiteral("/program/"), data, std::nullopt,
                             admin::drawStartingCodes, false,
                             asked ? QStringList{commissionFileName()} : QStringList{});
        EXPECT_EQ(commissionDbPath(data).has_value(), asked);
        EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("commissions.rpt")));
        // Without the database commissionDbPath is empty, and the dereference below needs a value.
        if (!asked) continue;
        QStringList fields;
        for (const db::FieldDef& f :
             db::Database::open(*commissionDbPath(data))->fields(QStringLiteral("commissions")))
            fields << f.name.toLower();
        EXPECT_TRUE(fields.contains(QStringLiteral("points")));
        EXPECT_TRUE(fields.contains(QStringLiteral("workstation_id")));
    }
}

} // namespace
} // namespace kx
