#include "bench_data_folder.h"
#include "items/quick_add.h"
#include "items/ui/addItemGrid.h"
#include "peak_memory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <benchmark/benchmark.h>

// A supplier's Jet catalogue of 100,000 products (the catalogue's fields of the quick additions):
// opening it with the first look-up by UPC, and the catalogue grid's window opening on it with its
// first page of rows. Each reports the peak memory of the program while it runs (the helper process
// that reads the file has its own).
namespace
{
struct JetCatalogue {
    kx::bench::BenchDataFolder data;
    QString path = data.folder + QStringLiteral("skus.mdb");

    // wide: the catalogue has the item table's width, 96 fields more that the windows do not read.
    explicit JetCatalogue(int products, bool wide = false)
    {
        const QStringList columns{
            QStringLiteral("Item_Number long"),   QStringLiteral("Sales_Category long"),
            QStringLiteral("Price_Class long"),   QStringLiteral("UPC_Number text 15"),
            QStringLiteral("RetailUPC text 14"),  QStringLiteral("CaseUPC text 15"),
            QStringLiteral("Description text 50"), QStringLiteral("Pack long"),
            QStringLiteral("Size text 8"),        QStringLiteral("CaseCount long"),
            QStringLiteral("Cig_Sticks long"),    QStringLiteral("MSA_Category_Code text 6"),
            QStringLiteral("AltDesc text 28"),    QStringLiteral("Primary_Vendor long"),
            QStringLiteral("Vendor_ItemNumberAlpha text 20"), QStringLiteral("NetCost currency"),
            QStringLiteral("BaseCost currency"),  QStringLiteral("Price1 currency")};
        QJsonArray cols;
        for (const QString& c : columns) {
            const QStringList p = c.split(u' ');
            cols.append(QJsonArray{p[0], p[1], p.value(2, QStringLiteral("0")).toInt()});
        }
        const int extra = wide ? 96 : 0;
        const char* kinds[] = {"long", "text", "currency", "double", "integer", "yesno", "datetime"};
        for (int k = 0; k < extra; ++k)
            cols.append(QJsonArray{QStringLiteral("Other_%1").arg(k), QString::fromLatin1(kinds[k % 7]),
                                   kinds[k % 7][0] == 't' ? 20 : 0});
        const auto filler = [&](int k, int i) -> QJsonValue {
            if ((i + k) % 3 == 0) return QJsonValue();
            switch (k % 7) {
            case 0: return i;
            case 1: return QStringLiteral("text %1").arg(i);
            case 2: return QStringLiteral("2.5");
            case 3: return 0.25;
            case 4: return 7;
            case 5: return true;
            default: return QStringLiteral("2024-01-02");
            }
        };
        QJsonArray rows;
        for (int i = 0; i < products; ++i) {
            QJsonArray row{i, 1 + i % 12, 1 + i % 200, QString::number(1000000000LL + i), QJsonValue(),
                                   QJsonValue(),
                                   QStringLiteral("PRODUCT %1 %2")
                                       .arg((i * 7919LL) % products, 6, 10, QLatin1Char('0'))
                                       .arg(i % 7 == 0 ? QStringLiteral("oz") : QStringLiteral("CT")),
                                   6, QStringLiteral("1 OZ"), 24, 0, QStringLiteral("1001"), QStringLiteral("ALT"),
                                   7, QStringLiteral("V%1").arg(i), QStringLiteral("1.1"), QStringLiteral("1.25"),
                                   QStringLiteral("1.99")};
            for (int k = 0; k < extra; ++k) row.append(filler(k, i));
            rows.append(row);
        }
        const QString spec = data.folder + QStringLiteral("skus.json");
        QFile f(spec);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("tables"),
                                           QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Inventory")},
                                                                  {QStringLiteral("columns"), cols},
                                                                  {QStringLiteral("rows"), rows}}}}})
                    .toJson(QJsonDocument::Compact));
        f.close();
        QProcess writer;
        writer.start(QStringLiteral("python3"), {QStringLiteral(KX_JET_FIXTURE_WRITER), path, spec});
        if (!writer.waitForFinished(600000) || writer.exitCode() != 0)
            throw kx::Error(kx::err::DatabaseGeneric, QString::fromUtf8(writer.readAllStandardError()));
        QFile::remove(spec);
        data.session->settings.skusDbPath = path;
    }
};
} // namespace

// The one-item window's first "OK": the catalogue opened (read into its copy) and the UPC found; with
// the argument 1 on a catalogue as wide as the item table (114 fields), of which only the fields read
// are copied.
static void BM_JetCatalogueOpenAndFirstLookUp(benchmark::State& state)
{
    JetCatalogue catalogue(100000, state.range(0) != 0);
    for (auto _ : state) {
        kx::bench::JobPeak peak;
        auto skus = kx::items::openCatalogue(catalogue.path);
        const auto found = kx::items::scanUpc(catalogue.data.session->mainDb(), *skus, QStringLiteral("012345678905"));
        benchmark::DoNotOptimize(found.kind);
        state.counters["job_peak_MB"] = peak.ownMb();
    }
}
BENCHMARK(BM_JetCatalogueOpenAndFirstLookUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The catalogue grid's window opened on the Jet catalogue until its rows are shown.
static void BM_JetCatalogueGridFirstPage(benchmark::State& state)
{
    JetCatalogue catalogue(100000);
    for (auto _ : state) {
        kx::bench::JobPeak peak;
        kx::items::addItemGrid window(*catalogue.data.session);
        benchmark::DoNotOptimize(window.DBGrid1->rowCount());
        state.counters["rows"] = window.DBGrid1->rowCount();
        state.counters["job_peak_MB"] = peak.ownMb();
    }
}
BENCHMARK(BM_JetCatalogueGridFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
