/*
 * Times loading the quick customer grid and ageing one customer's receivables. Both benchmarks
 * read one database that is created in a temporary folder on first use and kept until the program
 * ends. Neither may change it, or the other's figures would depend on the order in which they run.
 */
#include "app/workstation_init.h"
#include "customers/customer_info.h"
#include "customers/quick_customer_grid.h"
#include "quiet_interaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The quick customer grid reads every customer when it opens and at each view or sort choice: 3,000
// customers must load in well under half a second. The information pop-up ages one customer's open
// entries each time it becomes active: 500 entries in under 5 ms.
namespace
{

// Customer numbers are multiples of 7, from 7 to 21,000, so customer 7, the one whose entries are
// aged, is the first one inserted.
constexpr int kCustomers = 3000;
constexpr int kOpenEntries = 500;

struct ReceivablesFile {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;
    ReceivablesFile()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        for (const char* table : {"Customer", "Cust_Receivables"})
            db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table)));
        kx::db::Transaction tx(*db);
        kx::db::Statement c(*db, QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_Address, C_City, "
                                                "C_State, C_Salesman, C_Truck, C_Phone, C_DaysTilDue, "
                                                "Delivery_Amount) VALUES (:n, :name, :street, :city, 'OH', "
                                                ":sp, :route, :phone, 30, 12.5)"));
        for (int i = 1; i <= kCustomers; ++i) {
            c.bind(QStringLiteral(":n"), i * 7)
                .bind(QStringLiteral(":name"), QStringLiteral("%1 Market %2").arg(QChar(u'A' + i % 26)).arg(i))
                .bind(QStringLiteral(":street"), QStringLiteral("%1 Main Street").arg(i))
                .bind(QStringLiteral(":city"), QStringLiteral("Columbus"))
                .bind(QStringLiteral(":sp"), i % 12)
                .bind(QStringLiteral(":route"), QStringLiteral("R%1").arg(i % 40))
                .bind(QStringLiteral(":phone"), QStringLiteral("555-%1").arg(i, 4, 10, QLatin1Char('0')));
            c.exec();
        }
        c.finish();
        // The placeholder :p fills both P_Number and Invoice_Number, so one bind gives each entry
        // its own invoice.
        kx::db::Statement r(*db, QStringLiteral("INSERT INTO Cust_Receivables (P_Number, C_Number, "
                                                "Invoice_Number, AR_Date, Amount, Applied) "
                                                "VALUES (:p, :c, :p, :d, :a, 0)"));
        // The measured customer's open entries among those of a few hundred others.
        const QDate today = QDate::currentDate();
        // The first 500 entries go to customer 7. The other 4,500 are spread over 300 customers,
        // 15 each, and the + 2 keeps them off customer 7: p = 501 goes to 7 * 203 = 1421. Dates
        // reach back 0 to 119 days, and every ninth entry is a credit of 25.0, so ageing meets
        // both signs and many different ages.
        for (int p = 1; p <= kOpenEntries * 10; ++p) {
            r.bind(QStringLiteral(":p"), p)
                .bind(QStringLiteral(":c"), p <= kOpenEntries ? 7 : 7 * (p % 300 + 2))
                .bind(QStringLiteral(":d"), today.addDays(-(p % 120)).toString(Qt::ISODate))
                .bind(QStringLiteral(":a"), p % 9 == 0 ? -25.0 : 100.0 + p % 50);
            r.exec();
        }
        r.finish();
        tx.commit();
    }
};

// The static is built on the first call only. The library may call a benchmark function several
// times to settle its iteration count, and this spares filling the tables again each time. The
// callers fetch it before their loops, so the filling is not timed.
ReceivablesFile& file()
{
    static ReceivablesFile f;
    return f;
}

void BM_QuickCustomerGridLoad(benchmark::State& state)
{
    auto& db = *file().db;
    // Declared before the model that is given it, so it outlives the model.
    kx::bench::QuietInteraction ui;
    kx::customers::QuickCustomerModel model(db, ui);
    for (auto _ : state) {
        model.load(kx::customers::CustomerView::All, QStringLiteral("C_Name"));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_QuickCustomerGridLoad)->Unit(benchmark::kMillisecond);

void BM_CustomerAgeing500Entries(benchmark::State& state)
{
    auto& db = *file().db;
    // Read once before the loop, so every iteration ages against the same day. The 30 passed below
    // equals the C_DaysTilDue stored for the customers.
    const QDate today = QDate::currentDate();
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::ageReceivables(db, 7, 30, today));
}
BENCHMARK(BM_CustomerAgeing500Entries)->Unit(benchmark::kMicrosecond);

} // namespace
