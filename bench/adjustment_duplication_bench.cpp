#include "app/workstation_init.h"
#include "pricing/adjustment_duplication.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The adjustment duplication adds, changes or deletes one class's row for every selected customer in
// one transaction; over 2,000 customers (each with a few rows) it must finish in under two seconds.
namespace
{
struct PricedCustomers {
    QTemporaryDir dir;
    std::unique_ptr<kx::db::Database> db;

    PricedCustomers()
    {
        db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
        db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Cust_Pricing")));
        kx::db::Transaction tx(*db);
        kx::db::Statement add(*db,
                              QStringLiteral("INSERT INTO Cust_Pricing (C_Number, Price_Class, Price_Level) "
                                             "VALUES (:c, :k, :l)"));
        for (int c = 1; c <= 2000; ++c)
            for (int k : {3, 7, 11, 1001})
                add.bind(QStringLiteral(":c"), c)
                    .bind(QStringLiteral(":k"), k)
                    .bind(QStringLiteral(":l"), 2)
                    .exec();
        tx.commit();
    }
};
} // namespace

// Each iteration adds class 5 from class 7's values where class 3 exists, changes it, and deletes it.
static void BM_AdjustmentDuplication(benchmark::State& state)
{
    PricedCustomers data;
    kx::pricing::DuplicationChoice choice;
    for (int c = 1; c <= 2000; ++c)
        choice.customers.push_back(c);
    choice.target = 5;
    choice.compareClass = 3;
    choice.valuesClass = 7;
    const kx::pricing::CustPricingRow typed = kx::pricing::CustPricingRow::neutral(5);
    for (auto _ : state) {
        for (auto action : {kx::pricing::DuplicationAction::Add, kx::pricing::DuplicationAction::Change,
                            kx::pricing::DuplicationAction::Delete}) {
            choice.action = action;
            const auto result = kx::pricing::runDuplication(*data.db, choice, typed);
            if (result.count != 2000) state.SkipWithError("not every customer was handled");
        }
    }
}
BENCHMARK(BM_AdjustmentDuplication)->Unit(benchmark::kMillisecond);
