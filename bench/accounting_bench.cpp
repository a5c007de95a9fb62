/*
 * Times three accounting jobs on generated data: writing the payment journal's export, computing a
 * month's GL summary and posting bills. Each function fills a temporary database and commits
 * before its timed loop starts, so the figures hold the job and not the inserts. Values come from
 * remainders of the row number, which gives the same rows in every run. Posting changes its bills,
 * so that loop also resets them with the timer paused, and AcceptingProcessor answers its requests
 * in memory.
 */
#include "accounting/gl_summary.h"
#include "accounting/payment_journal.h"
#include "accounting/qb_bill_posting.h"
#include "accounting/qb_bills.h"
#include "app/workstation_init.h"
#include "bench_data_folder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The payment journal's export file of 20,000 journal entries: under 1 s.
namespace
{

constexpr int kEntries = 20000;

void BM_PaymentJournalExport20000(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
    for (const char* table : {"AR_Log", "Customer"})
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
    {
        // One transaction covers all 23,000 inserts, because a commit for each row would make the
        // setup far slower.
        kx::db::Transaction tx(*db);
        kx::db::Statement c(*db,
                            QStringLiteral("INSERT INTO Customer (C_Number, C_Name) VALUES (:n, :name)"));
        // The entries below draw on this range: p % 3000 + 1 lies between 1 and 3000, so each
        // entry has an existing customer.
        for (int n = 1; n <= 3000; ++n) {
            c.bind(QStringLiteral(":n"), n).bind(QStringLiteral(":name"), QStringLiteral("Market %1").arg(n));
            c.exec();
        }
        c.finish();
        static const char* refs[] = {"CASH", "CHK 1001", "CREDIT CARD", "OTHER", "BANK WIRE"};
        kx::db::Statement r(
            *db, QStringLiteral("INSERT INTO AR_Log (P_Number, C_Number, AR_Type, AR_Ref, AR_Date, "
                                "Amount, Batch, Deleted) VALUES (:p, :c, :t, :r, :d, :a, '1', 0)"));
        // Entry 10 goes to customer 11 on 11 January 2026 with type A, reference CASH and amount
        // -20. A multiple of 10 is also a multiple of 5, so type A entries have the reference CASH
        // and the other four references occur with type C alone.
        for (int p = 1; p <= kEntries; ++p) {
            r.bind(QStringLiteral(":p"), p)
                .bind(QStringLiteral(":c"), p % 3000 + 1)
                .bind(QStringLiteral(":t"), p % 10 == 0 ? QStringLiteral("A") : QStringLiteral("C"))
                .bind(QStringLiteral(":r"), QString::fromLatin1(refs[p % 5]))
                .bind(QStringLiteral(":d"), QDate(2026, 1, 1).addDays(p % 60).toString(Qt::ISODate))
                .bind(QStringLiteral(":a"), -(10.0 + p % 500));
            r.exec();
        }
        r.finish();
        tx.commit();
    }
    // Resolved once outside the loop, so the figure covers the export alone. The entries are dated
    // 1 January to 1 March 2026, before the 1 June passed to the export.
    const auto all = kx::accounting::journalPeriod(QStringLiteral("All"), {}).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::accounting::writeJournalExport(*db, dir.path(), QStringLiteral("All"),
                                                                    all, false, QDate(2026, 6, 1)));
}
BENCHMARK(BM_PaymentJournalExport20000)->Unit(benchmark::kMillisecond);

// The GL summary of a month of 33,000 invoices (66,000 invoice lines), 5,000 receivable entries and
// 2,000 stock adjustments: under 5 s.
void BM_GlSummaryMonth(benchmark::State& state)
{
    kx::bench::BenchDataFolder folder;
    kx::db::Database& db = folder.session->mainDb();
    const QDate first(2026, 3, 1);
    // Spreads rows over March: n % 31 is 0 to 30, so 31 gives 1 March and 30 gives 31 March, and
    // no row falls outside the period summarised below.
    const auto day = [&](int n) { return first.addDays(n % 31).toString(Qt::ISODate); };
    {
        kx::db::Transaction tx(db);
        kx::db::Statement item(db,
                               QStringLiteral("INSERT INTO Inventory (Item_Number, Sales_Category, NetCost, "
                                              "BaseCost, Pack) VALUES (:n, :c, :net, :base, 12)"));
        for (int n = 1; n <= 500; ++n)
            item.bind({{QStringLiteral(":n"), n},
                       {QStringLiteral(":c"), n % 12 + 1},
                       {QStringLiteral(":net"), 1.0 + n % 40},
                       {QStringLiteral(":base"), 1.5 + n % 40}})
                .exec();
        kx::db::Statement special(
            db, QStringLiteral("INSERT INTO Inventory_GL (Item_Number, GL_AccountName_SALES, "
                               "GL_AccountName_COGS, GL_AccountName_INVENTORY) "
                               "VALUES (:n, 'Stamps', 'Stamp Cost', 'Stamp Inventory')"));
        // Items 50, 100 and so on up to 500 get accounts of their own, so the summary meets items
        // with a row here and items without one.
        for (int n = 1; n <= 10; ++n)
            special.bind(QStringLiteral(":n"), n * 50).exec();
        // The fixed amounts add up: sales of 60 + 25 + 15.5 make 100.5, and with the sales tax of
        // 1.25 that is the total of 101.75 bound below. If one changes, the total must follow.
        kx::db::Statement invoice(
            db, QStringLiteral("INSERT INTO Invoices_Updated (Invoice_Number, Invoice_Date, "
                               "invoice_type, invoice_total, invoice_salestax, Sales01, Cost01, "
                               "Taxes01, Sales03, Cost03, Sales07, Cost07, QB_Transfer) "
                               "VALUES (:n, :d, :t, :total, 1.25, 60, 45, 3, 25, 18, 15.5, "
                               "9.75, 0)"));
        kx::db::Statement line(db, QStringLiteral("INSERT INTO Item_Tracking (Invoice_Number, Item_Number, "
                                                  "Invoice_Date, Sales_Cat, Quantity_Shipped, Price, Cost) "
                                                  "VALUES (:n, :item, :d, :c, 2, 12.5, 9.25)"));
        for (int n = 1; n <= 33000; ++n) {
            invoice
                .bind({{QStringLiteral(":n"), n},
                       {QStringLiteral(":d"), day(n)},
                       {QStringLiteral(":t"), n % 4 == 0 ? 1 : 0},
                       {QStringLiteral(":total"), 101.75}})
                .exec();
            for (int k = 0; k < 2; ++k) {
                // Invoice 7 gets items 50 and 63, the first being one with its own accounts. As 7
                // and 500 share no factor, each of the 500 items is reached. The category below
                // uses the same formula as the item's row, so the two agree: item 50 has 50 % 12 +
                // 1 = 3.
                const int it = (n * 7 + k * 13) % 500 + 1;
                line.bind({{QStringLiteral(":n"), n},
                           {QStringLiteral(":item"), it},
                           {QStringLiteral(":d"), day(n)},
                           {QStringLiteral(":c"), it % 12 + 1}})
                    .exec();
            }
        }
        kx::db::Statement entry(db,
                                QStringLiteral("INSERT INTO AR_Updated (P_Number, C_Number, AR_Type, AR_Ref, "
                                               "BATCH, AR_Date, Amount, DELETED, QB_Transfer) "
                                               "VALUES (:p, :p, :t, 'CASH', :b, :d, :a, 0, 0)"));
        // Entry 30 has type A, batch A, the date 31 March and amount -40. The statement uses :p
        // twice, so the entry number is also the customer number.
        for (int p = 1; p <= 5000; ++p)
            entry
                .bind({{QStringLiteral(":p"), p},
                       {QStringLiteral(":t"), p % 10 == 0 ? QStringLiteral("A") : QStringLiteral("C")},
                       {QStringLiteral(":b"), p % 3 == 0 ? QStringLiteral("A") : QStringLiteral("B")},
                       {QStringLiteral(":d"), day(p)},
                       {QStringLiteral(":a"), -(10.0 + p % 300)}})
                .exec();
        kx::db::Statement move(
            db, QStringLiteral("INSERT INTO Receiving_Updated (Item_Number, Date_Received, "
                               "Receiving_Code, Units_Received, NetCost, CountedFlag, QB_Transfer) "
                               "VALUES (:i, :d, :code, :u, :cost, 0, 0)"));
        // Units run from -3 to 3, including 0, and every third movement has no cost. Movement 15
        // takes item 16 with code Z, -2 units and cost 0.
        for (int m = 1; m <= 2000; ++m)
            move.bind({{QStringLiteral(":i"), m % 500 + 1},
                       {QStringLiteral(":d"), day(m)},
                       {QStringLiteral(":code"), m % 5 == 0 ? QStringLiteral("Z") : QStringLiteral("M")},
                       {QStringLiteral(":u"), (m % 7) - 3.0},
                       {QStringLiteral(":cost"), m % 3 == 0 ? 0.0 : 4.3217}})
                .exec();
        kx::db::Statement batch(
            db, QStringLiteral("INSERT INTO ADJ_Definitions (AR_Ref, AR_Type, GL_AccountName) "
                               "VALUES (:r, 'B', 'Bank')"));
        batch.bind(QStringLiteral(":r"), QStringLiteral("A1")).exec();
        tx.commit();
    }
    const kx::accounting::GlPeriod march{first, QDate(2026, 3, 31)};
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::accounting::computeGlSummary(db, march, {true, false}));
}
BENCHMARK(BM_GlSummaryMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

// 200 pending bills posted through a processor that takes each at once: under 2 s. Each bill is one
// request and one session, its marks and its order's references one transaction.
class AcceptingProcessor : public kx::qbxml::RequestProcessor
{
public:
    void OpenConnection(const QString&, const QString&) override {}
    // One constant ticket serves every session, since ProcessRequest ignores it.
    QString BeginSession(const QString&, int) override { return QStringLiteral("ticket"); }
    QString ProcessRequest(const QString&, const QString&) override
    {
        // Status code 0 reports success. The reply is constant, so its requestID is 1 whatever the
        // request says.
        return QStringLiteral("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><BillAddRs requestID=\"1\" "
                              "statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"/>"
                              "</QBXMLMsgsRs></QBXML>");
    }
    void EndSession(const QString&) override {}
    void CloseConnection() override {}
    QString ProcessTicketed(const QString& session, const QString&, const QString& request) override
    {
        return ProcessRequest(session, request);
    }
    kx::qbxml::TicketStatus AskTicket(const QString&, const QString&) override { return {}; }
};

void BM_PostBills200(benchmark::State& state)
{
    kx::bench::BenchDataFolder folder;
    kx::db::Database& db = folder.session->mainDb();
    const QString bills = folder.folder + kx::accounting::qbBillsFileName();
    using namespace kx::accounting;
    const kx::data::SideDatabase side{qbBillsFileName(), {qbInvoicesTableDef()}, true};
    kx::data::createSideDatabase(side, bills);
    QList<std::int32_t> selection;
    {
        // The bills are in a file of their own, so they need a second connection and a second
        // transaction. The block ends both before the loop, which passes the file's path and not
        // an open database.
        auto b = kx::db::Database::open(bills);
        kx::db::Transaction billTx(*b);
        kx::db::Transaction tx(db);
        for (std::int32_t r = 1; r <= 200; ++r) {
            kx::db::Row row{{QStringLiteral("QB_Reference"), r},
                            {QStringLiteral("PO_Number"), 5000 + r},
                            {QStringLiteral("QB_VendorName"), QStringLiteral("Vendor %1").arg(r % 17)},
                            {QStringLiteral("QB_InvoiceNumber"), QStringLiteral("INV-%1").arg(r)},
                            {QStringLiteral("QB_InvoiceDate"), QDate(2026, 3, 5)},
                            {QStringLiteral("QB_DueDate"), QDate(2026, 4, 4)},
                            {QStringLiteral("FreightCharge"), 5.0},
                            {QStringLiteral("OtherCharge"), 0.0},
                            {QStringLiteral("Invoice_Total"), 100.0 + r},
                            {QStringLiteral("QB_Posted"), 0}};
            // One category carries the whole purchase amount: bill 5 has 100 in category 6 and 0
            // elsewhere, and with freight of 5 that equals its Invoice_Total of 105. This holds
            // while kBillCategories is at least 12, the highest value of r % 12 + 1.
            for (int c = 1; c <= kx::accounting::kBillCategories; ++c)
                row.set(kx::accounting::purchasesField(c), c == r % 12 + 1 ? 95.0 + r : 0.0);
            b->insert(kx::accounting::qbInvoicesTable(), row);
            // Bill 1 belongs to order 5001, which is entered in both tables so that it can be
            // found in either.
            for (const char* table : {"PO_Header", "PO_Header_Updated"})
                db.insert(QString::fromLatin1(table), {{QStringLiteral("PO_Number"), 5000 + r}});
            selection << r;
        }
        tx.commit();
        billTx.commit();
    }
    const auto accounts = kx::accounting::billAccounts(db);
    // The channel receives a factory and not a processor, so each processor it asks for is a new
    // one.
    QbChannel channel(folder.ui, [] { return std::make_unique<AcceptingProcessor>(); }, billPostingVariant());
    for (auto _ : state) {
        const auto run = kx::accounting::postBillsQB(db, bills, folder.ui, channel, accounts, selection,
                                                     QDate(2026, 3, 20));
        if (run.posted != 200) state.SkipWithError("not every bill was posted");
        // Posted bills would no longer be pending in the next iteration, so they are reset here,
        // outside the measured time.
        state.PauseTiming();
        kx::accounting::resetBills(db, bills, selection);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostBills200)->Unit(benchmark::kMillisecond);

} // namespace
