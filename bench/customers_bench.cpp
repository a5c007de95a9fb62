/*
 * Times customer lookups by name, number, phone and code, and the reading of the whole name list.
 * All of them share one table of 3,000 customers, built on the first call in a temporary folder
 * and only queried afterwards. Each searched value is chosen to fit the pattern of the seeded
 * rows, so changing the seeding means choosing the searched values again.
 */
#include "app/workstation_init.h"
#include "customers/customer_lookup.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The customer lookups run while a user waits at the order desk; among 3,000 customers each must
// answer well under 10 ms, by name, number, phone or lookup code.
namespace
{

constexpr int kCustomers = 3000;

struct CustomerFile {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;
    CustomerFile()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Customer")));
        kx::db::Transaction tx(*db);
        kx::db::Statement s(*db,
                            QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_Phone, C_Password) "
                                           "VALUES (:n, :name, :phone, :code)"));
        // Every key derives from i: customer 2999 in this order has number 20993, phone 555-2999
        // and code C2999. The phone is padded to four digits, which holds up to the last customer,
        // 3000, without duplicates.
        for (int i = 1; i <= kCustomers; ++i) {
            s.bind(QStringLiteral(":n"), i * 7)
                .bind(QStringLiteral(":name"),
                      QStringLiteral("%1 Market %2").arg(QChar(u'A' + i % 26)).arg(i))
                .bind(QStringLiteral(":phone"), QStringLiteral("555-%1").arg(i, 4, 10, QLatin1Char('0')))
                .bind(QStringLiteral(":code"), QStringLiteral("C%1").arg(i));
            s.exec();
        }
        s.finish();
        tx.commit();
    }
};

// Built once and shared, however often the library calls the benchmark functions; each caller
// takes it before its loop, so building it is not timed.
CustomerFile& file()
{
    static CustomerFile f;
    return f;
}

void BM_CustomerLookupByName(benchmark::State& state)
{
    auto& db = *file().db;
    // Q is the letter where i % 26 is 16, and the trailing 1 narrows that to names such as Q
    // Market 16, 120 and 1004: 44 customers begin this way.
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::customerNamesBeginning(db, QStringLiteral("Q Market 1")));
}
BENCHMARK(BM_CustomerLookupByName)->Unit(benchmark::kMicrosecond);

void BM_CustomerNameListAll(benchmark::State& state)
{
    auto& db = *file().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::allCustomerNames(db));
}
BENCHMARK(BM_CustomerNameListAll)->Unit(benchmark::kMicrosecond);

void BM_CustomerLookupByNumber(benchmark::State& state)
{
    auto& db = *file().db;
    // 14000 is 7 * 2000, so it is an existing customer number. Numbers that are not multiples of 7
    // would find nobody.
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::findByEntry(db, QStringLiteral("14000"), false));
}
BENCHMARK(BM_CustomerLookupByNumber)->Unit(benchmark::kMicrosecond);

// With codes on, a number is tried as a code and a phone first: the slowest path.
void BM_CustomerLookupNumberAfterCodeAndPhone(benchmark::State& state)
{
    auto& db = *file().db;
    // No seeded code or phone equals 14000, as codes start with C and phones with 555, so the
    // earlier tries fail and the number decides.
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::findByEntry(db, QStringLiteral("14000"), true));
}
BENCHMARK(BM_CustomerLookupNumberAfterCodeAndPhone)->Unit(benchmark::kMicrosecond);

void BM_CustomerLookupByPhone(benchmark::State& state)
{
    auto& db = *file().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::findByEntry(db, QStringLiteral("555-2999"), true));
}
BENCHMARK(BM_CustomerLookupByPhone)->Unit(benchmark::kMicrosecond);

void BM_CustomerLookupByCode(benchmark::State& state)
{
    auto& db = *file().db;
    // Typed in lower case while the stored code is C2999, so the comparison has to ignore case to
    // find the customer.
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::customers::findByEntry(db, QStringLiteral("c2999"), true));
}
BENCHMARK(BM_CustomerLookupByCode)->Unit(benchmark::kMicrosecond);

} // namespace
