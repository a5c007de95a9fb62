/*
 * Times a broker file import and a sales summary import, each on a database built afresh in every
 * iteration. PoFolder seeds the vendor, items and cross-references and starts a PO; two generators
 * build the input text in memory and PoFolder::write puts it in the data folder. Only then does a
 * benchmark start its clock and round-trip count, run one import, check the number returned and
 * pass time, trips and rows to reportBatchJob. The seeded numbers and the generated files share
 * one numbering, so a change to either must be made in both.
 */
#include "bench_server.h"
#include "purchasing/new_po.h"
#include "purchasing/po_import.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

// The PO imports on both engines (argument 0 SQLite, 1 the server of KX_TEST_SERVER), with their round
// trips to the server: a broker file of 1 MiB, 400 item records to a header, every item found by its
// vendor item number, and a sales summary of 256 KiB whose every line goes on the PO on screen, among
// 20,000 items and 40,000 cross-reference rows. On a server each takes at most 1.5 times its time on
// SQLite and at most one round trip for every 50 rows it reads or writes.
namespace
{
constexpr int kPoItems = 20000;
constexpr qint64 kBrokerBytes = 1 << 20;
constexpr qint64 kSummaryBytes = 1 << 18;

struct PoFolder : kx::bench::EngineDataFolder {
    kx::purchasing::POScreenState state;

    PoFolder(bool onServer, kx::Interaction* ui) : EngineDataFolder(onServer, ui)
    {
        startCounter(kx::common::Counter::PO, "1000   ");
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12},
                                             {QStringLiteral("V_Description"), QStringLiteral("ACME")},
                                             {QStringLiteral("V_Broker"), QStringLiteral("ACME")}});
        std::vector<QVariantList> items;
        for (int i = 1; i <= kPoItems; ++i)
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("%1").arg(1200000000 + i),
                             QStringLiteral("%1").arg(2200000000LL + i), 12, 10, 8.0, 10.0});
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Upc_Number"), QStringLiteral("CaseUPC"), QStringLiteral("CaseCount"),
                       QStringLiteral("Pack"), QStringLiteral("BaseCost"), QStringLiteral("Price1")},
                      items);
        std::vector<QVariantList> xrefs;
        // The first 20,000 rows give vendor 12 the numbers V0 to V19999, one for each item; the
        // rest list the same items again under vendors 30 to 36. So i = 1 is item 2 at vendor 12
        // as V1, and i = 20001 is item 2 at vendor 32 as V20001.
        for (int i = 0; i < 2 * kPoItems; ++i)
            xrefs.push_back(
                {i % kPoItems + 1, i < kPoItems ? 12 : 30 + i % 7, QStringLiteral("V%1").arg(i), 6, 7.5});
        db.insertMany(QStringLiteral("Inventory_Xref"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Vendor"), QStringLiteral("Vendor_Item"),
                       QStringLiteral("Pack"), QStringLiteral("BaseCost")},
                      xrefs);
        tx.commit();
        // Refreshed after the commit, so that the statistics describe the filled tables.
        db.refreshStatistics(QStringLiteral("Inventory"), {QStringLiteral("Item_Number")});
        db.refreshStatistics(
            QStringLiteral("Inventory_Xref"),
            {QStringLiteral("Vendor"), QStringLiteral("Vendor_Item"), QStringLiteral("Item_Number")});
        kx::purchasing::startNewPO(*session, state, 12, kx::purchasing::regularPO);
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        // Folder and name are joined without a separator, so folder must end in one. The QFile
        // closes as write returns, which flushes its buffer before an import opens the path.
        QFile f(folder + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the import file");
        return f.fileName();
    }
};

QByteArray brokerFile()
{
    QByteArray out;
    // An item record takes 64 bytes and a header 35, so the loop stops at 41 headers and 16,362
    // item records. n counts headers too and stays below 20,000, so no vendor item number repeats.
    for (int n = 0; out.size() < kBrokerBytes; ++n) {
        if (n % 401 == 0) {
            out += "AACME  " + QByteArray("INV" + QByteArray::number(n / 401)).leftJustified(10) + "030524" +
                   QByteArray("NOTE").leftJustified(10) + "\r\n";
            continue;
        }
        // Record n = 5 carries V5, which the cross-reference gives to item 6, although its text
        // reads ITEM 5. leftJustified pads but does not cut: V19999 just fills its six columns,
        // and a longer number would shift those after it.
        out += "B" + QByteArray(11, ' ') + QByteArray("ITEM " + QByteArray::number(n)).leftJustified(25) +
               QByteArray("V" + QByteArray::number(n % kPoItems)).leftJustified(6) +
               "001250CS000001    4\r\n";
    }
    return out;
}

QByteArray salesSummaryFile()
{
    QByteArray out;
    for (int i = 1; i <= 6; ++i)
        out += "HEADER " + QByteArray::number(i) + "\r\n";
    out += "SKU #  DESCRIPTION\r\n";
    // A line takes 71 bytes, which gives 3,692 of them after 80 bytes of headings, for items 1 to
    // 3692 without a repeat.
    for (int n = 0; out.size() < kSummaryBytes; ++n)
        out += QByteArray::number(n % kPoItems + 1).rightJustified(6, '0') + "  " +
               QByteArray("ITEM " + QByteArray::number(n)).leftJustified(52) +
               QByteArray("3").rightJustified(8) + (n % 5 == 0 ? "U" : " ") + "\r\n";
    out += "TOTAL UNITS        5\r\nTOTAL            12\r\n";
    return out;
}

} // namespace

static void BM_POImportBrokerEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        PoFolder data(s.range(0) != 0, nullptr);
        const QString path = data.write(QStringLiteral("broker.txt"), brokerFile());
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const std::int32_t made = kx::purchasing::processPOData(*data.session, path, {});
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Rounds the records up to groups of 401: 1048576 / 64 = 16384, and (16384 + 400) / 401 =
        // 41, one PO for each header.
        if (made != (kBrokerBytes / 64 + 400) / 401) s.SkipWithError("not every PO made");
        const double lines = double(kx::db::Database::open(data.session->settings.mainDbPath)
                                        ->scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Detail"))
                                        .toLongLong());
        // Each item record is read (its item) and written (its line).
        kx::bench::reportBatchJob(s, seconds, trips.count(), 2 * lines);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_POImportBrokerEngines);

static void BM_POImportSalesSummaryEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        // Declared before data, which is given its address, so that it is destroyed after it.
        kx::bench::YesInteraction yes;
        PoFolder data(s.range(0) != 0, &yes);
        const QString path = data.write(QStringLiteral("A_SalesSummary.po"), salesSummaryFile());
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const std::int32_t imported = kx::purchasing::processPODataKX(*data.session, data.state, path);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (imported < 3000) s.SkipWithError("not every line imported");
        kx::bench::reportBatchJob(s, seconds, trips.count(), 2.0 * imported);
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_POImportSalesSummaryEngines);
