#include "app/options.h"
#include "app/workstation_init.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Every workstation reads all option rows at each start; the pass must stay one query, linear in the
// rows, whatever the catalogue grows to.
static void BM_LoadOptionRows(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = kx::db::Database::create(dir.path() + QStringLiteral("/Kestrix.mdb"));
    db->createTable(*kx::app::catalogue().find(kx::data::DbKind::Main, QStringLiteral("Options_Other")));
    {
        kx::db::Transaction tx(*db);
        int id = 0;
        for (const auto& e : kx::app::optionCatalogue()) {
            if (e.id == id) continue;
            id = e.id;
            db->insert(QStringLiteral("Options_Other"),
                       {{QStringLiteral("ID_Number"), id},
                        {QStringLiteral("Option_Value"),
                         id == 9999 ? QStringLiteral("14.9") : QStringLiteral("1")}});
        }
        tx.commit();
    }
    for (auto _ : state) {
        kx::Settings s;
        kx::app::MenuState menu;
        kx::app::assignOptionDefaults(s);
        benchmark::DoNotOptimize(kx::app::loadOptionRows(*db, s, menu));
    }
}
BENCHMARK(BM_LoadOptionRows)->Unit(benchmark::kMicrosecond);
