#include "app/workstation_init.h"
#include "platform/printers.h"
#include "platform/db.h"
#include "quiet_interaction.h"
#include "reports/ui/frmDataSel_new.h"
#include "session/session.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The report windows load their data selection when they open, so a large distributor waits for its
// lists: 999 price classes, 2,000 vendors and 3,000 customers must load in well under 300 ms.
namespace
{

struct SelectionData {
    QTemporaryDir dir;
    kx::bench::QuietInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office")}, QStringLiteral("Office")};
    std::unique_ptr<kx::Session> session;

    SelectionData()
    {
        const QString folder = dir.path() + QLatin1Char('/');
        kx::data::createDatabase(kx::app::catalogue(), folder + QStringLiteral("Kestrix.mdb"), kx::data::DbKind::Main);
        session = std::make_unique<kx::Session>(folder, ui, printers);
        session->settings.dataFolder = folder;
        session->settings.mainDbPath = folder + QStringLiteral("Kestrix.mdb");
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        const struct {
            const char* sql;
            int rows;
        } tables[] = {
            {"INSERT INTO Price_Classes (Price_Class, Class_Desc) VALUES (:n, :d)", 999},
            {"INSERT INTO Vendor (Primary_Vendor, V_Description) VALUES (:n, :d)", 2000},
            {"INSERT INTO Customer (C_Number, C_Name) VALUES (:n, :d)", 3000},
            {"INSERT INTO Sales_Categories (Sales_Category, Category_Desc) VALUES (:n, :d)", 12},
            {"INSERT INTO Salesman (S_Number, S_Desc) VALUES (:n, :d)", 30},
        };
        for (const auto& t : tables) {
            kx::db::Statement add(db, QString::fromLatin1(t.sql));
            for (int n = 1; n <= t.rows; ++n) {
                add.bind({{QStringLiteral(":n"), n}, {QStringLiteral(":d"), QStringLiteral("Entry %1").arg(n * 7919 % 10007)}});
                add.exec();
            }
        }
        tx.commit();
    }
};

} // namespace

static void BM_NewDataSelectionLoads(benchmark::State& state)
{
    SelectionData data;
    for (auto _ : state) {
        kx::reports::frmDataSel_new screen(*data.session);
        if (screen.Combo7->count() != 3003 || screen.Combo6->count() != 1001 || screen.Combo3->count() != 2001) {
            state.SkipWithError("the lists did not load");
            break;
        }
    }
}
BENCHMARK(BM_NewDataSelectionLoads)->Unit(benchmark::kMillisecond);
