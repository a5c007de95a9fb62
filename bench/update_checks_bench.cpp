/*
 * Times the invoice validation and the stock check that run before a daily update, over one
 * generated day. Day sets up a workstation in a temporary directory, opens a session on it and
 * writes items, customers, invoices, receivable entries and order lines that agree with each
 * other. The benchmark then runs both checks repeatedly on that one database and expects the
 * invoices to pass and some items to be short.
 */
#include "app/workstation_init.h"
#include "posting/update_costs.h"
#include "posting/update_validation.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The daily update's checks before it posts a busy day: 1,500 invoices with their orders (25 lines
// each) and receivable entries, validated and their stock checked in under a second together.
namespace
{

constexpr int kInvoices = 1500;
constexpr int kLines = 25;
constexpr int kItems = 4000;

// Member order matters: members are destroyed in reverse, so the session goes before the printers
// and ui it was built with, and the directory holding its database goes last.
struct Day {
    QTemporaryDir dir;
    kx::bench::QuietInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office Laser")}, QStringLiteral("Office Laser")};
    std::unique_ptr<kx::Session> session;
    // Taken once, so the invoice dates and the date handed to the checks still agree when a run
    // passes midnight.
    const QDate today = QDate::currentDate();

    Day()
    {
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString data = dir.path() + QStringLiteral("/data/");
        kx::app::initWorkstation(program, data);
        session = std::make_unique<kx::Session>(program, ui, printers);
        session->settings.dataFolder = data;
        session->settings.mainDbPath = data + QStringLiteral("Kestrix.mdb");
        kx::db::Database& db = session->mainDb();
        kx::db::Transaction tx(db);
        kx::db::Statement item(db, QStringLiteral("INSERT INTO Inventory (Item_Number, Description, Pack, "
                                                  "Inventory_Onhand, Inventory_UnitsOnhand, AvgCost) "
                                                  "VALUES (:i, 'Item', 12, :h, 3, 10.5)"));
        // Every fiftieth item (1000, 1050 up to 4950, 80 in all) has no full cases on hand, which
        // is what makes the stock check find shortages. The others have 500, far more than their
        // nine or so lines can use at six or fewer each.
        for (int i = 1000; i < 1000 + kItems; ++i)
            item.bind(QStringLiteral(":i"), i).bind(QStringLiteral(":h"), i % 50 == 0 ? 0.0 : 500.0).exec();
        kx::db::Statement customer(db, QStringLiteral("INSERT INTO Customer (C_Number, C_StatementAccount) "
                                                      "VALUES (:c, :s)"));
        // Customers ending in 0 carry statement account 900; the receivable entries below must
        // follow the same rule.
        for (int c = 100; c < 400; ++c)
            customer.bind(QStringLiteral(":c"), c).bind(QStringLiteral(":s"), c % 10 == 0 ? 900 : 0).exec();
        kx::db::Statement header(db, QStringLiteral("INSERT INTO Order_Header (Order_Number, Invoice_Number) "
                                                    "VALUES (:o, :n)"));
        kx::db::Statement invoice(
            db, QStringLiteral(
                    "INSERT INTO Invoices (Invoice_Number, Invoice_Date, Invoice_Order_Number, C_Number, "
                    "Invoice_Total, Invoice_Type, Invoice_ChangedTo, Invoice_Deleted, OK_Updated) "
                    "VALUES (:n, :d, :o, :c, 210.4, :t, 0, 0, 0)"));
        kx::db::Statement entry(db, QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, "
                                                   "Invoice_Number, AR_Type, AR_Date, Amount) "
                                                   "VALUES (:p, :c, :n, 'I', :d, 210.4)"));
        kx::db::Statement line(db,
                               QStringLiteral("INSERT INTO Order_Detail (Order_Number, Line_Number, "
                                              "Item_Number, Description, Quantity_Shipped, Delivery_Code, "
                                              "Sales_Category) VALUES (:o, :l, :i, 'Item', :q, :u, 2)"));
        for (int n = 1; n <= kInvoices; ++n) {
            const int order = 50000 + n;
            const int c = 100 + n % 300;
            // Dates run over today and the two days before it: n = 3 is dated today, n = 1
            // yesterday and n = 2 the day before that, so no invoice lies in the future.
            const QString date = today.addDays(-(n % 3)).toString(Qt::ISODate);
            const bool cash = n % 7 == 0;
            header.bind(QStringLiteral(":o"), order).bind(QStringLiteral(":n"), n).exec();
            invoice.bind(QStringLiteral(":n"), n)
                .bind(QStringLiteral(":d"), date)
                .bind(QStringLiteral(":o"), order)
                .bind(QStringLiteral(":c"), c)
                .bind(QStringLiteral(":t"), cash ? 1 : 0)
                .exec();
            // A cash invoice (n = 7, 14 and so on) gets type 1 and no receivable entry. A charge
            // invoice is entered under the customer's statement account if there is one: n = 10
            // belongs to customer 110 and its entry goes to 900. Changing one side without the
            // other would make the validation fail.
            if (!cash)
                entry.bind(QStringLiteral(":p"), n)
                    .bind(QStringLiteral(":c"), c % 10 == 0 ? 900 : c)
                    .bind(QStringLiteral(":n"), n)
                    .bind(QStringLiteral(":d"), date)
                    .exec();
            for (int l = 1; l <= kLines; ++l)
                line.bind(QStringLiteral(":o"), order)
                    .bind(QStringLiteral(":l"), l)
                    .bind(QStringLiteral(":i"), 1000 + (n * 7 + l) % kItems)
                    .bind(QStringLiteral(":q"), double(1 + l % 6))
                    .bind(QStringLiteral(":u"), l % 8 == 0 ? QStringLiteral("U") : QString())
                    .exec();
        }
        tx.commit();
    }
};

} // namespace

static void BM_DailyUpdateChecks(benchmark::State& state)
{
    Day day;
    kx::db::Database& db = day.session->mainDb();
    for (auto _ : state) {
        const auto validation = kx::posting::validateInvoices(db, day.today);
        const auto stock = kx::posting::checkStock(db, day.today);
        // A day without short items would leave the shortage list empty and time less work than
        // intended, so it counts as an error just like a failed validation.
        if (!validation.ok() || stock.ok()) {
            state.SkipWithError("the day should agree and have short items");
            break;
        }
        benchmark::DoNotOptimize(stock.shortItems.size());
    }
}
BENCHMARK(BM_DailyUpdateChecks)->Unit(benchmark::kMillisecond)->Iterations(5);
