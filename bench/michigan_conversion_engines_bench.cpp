#include "bench_server.h"
#include "filings/michigan/michigan_receipts.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The Michigan receipts from purchase orders on both engines (argument 0 SQLite, 1 the server of
// KX_TEST_SERVER), with their round trips, over 2,000 posted orders of three lines: the first
// conversion after an upgrade recording the orders its receipts are, then every order converted anew
// as the receipts window does it (the orders read, asked about, written). On a server at most 1.5 times
// the time on SQLite and at most one round trip for every 50 rows read or written.
namespace
{
constexpr int kOrders = 2000;

struct PostedOrders {
    kx::bench::EngineDataFolder data;
    std::unique_ptr<kx::db::Database> mi;
    std::array<int, 13> flags{};

    explicit PostedOrders(bool onServer) : data(onServer)
    {
        kx::Session& session = *data.session;
        session.settings.specialReportingCode = QStringLiteral("MI 5.");
        session.settings.specialReportPath = data.folder + QStringLiteral("state/");
        QDir().mkpath(session.settings.specialReportPath);
        mi = kx::filings::openMichiganDatabase(session);
        kx::db::Database& db = session.mainDb();
        kx::db::Transaction tx(db);
        std::vector<QVariantList> items, vendors, headers, lines;
        const int packs[] = {10, 20, 25};
        for (int i = 1; i <= 300; ++i)
            items.push_back({i, QStringLiteral("CIGARETTE %1").arg(i), 1, 200, packs[i % 3]});
        for (int v = 1; v <= 50; ++v)
            vendors.push_back(
                {v, QStringLiteral("SUPPLY %1").arg(v), QStringLiteral("38-1234567"), QStringLiteral("WH")});
        const QDate first(2024, 1, 1);
        for (int n = 0; n < kOrders; ++n)
            headers.push_back({n + 1, 1 + n % 50, first.addDays(n % 365 + 1), first.addDays(n % 365),
                               QStringLiteral("INV%1").arg(n + 1)});
        for (int n = 0; n < 3 * kOrders; ++n)
            lines.push_back({n / 3 + 1, 1 + (n * 7) % 300, 1 + n % 5, 50});
        db.insertMany(QStringLiteral("Inventory"),
                      {"Item_Number", "Description", "Sales_Category", "Cig_Sticks", "Cig_Pack"}, items);
        db.insertMany(QStringLiteral("Vendor"), {"Primary_Vendor", "V_Description", "V_FEIN", "V_Status"},
                      vendors);
        db.insertMany(QStringLiteral("PO_Header_Updated"),
                      {"PO_Number", "Primary_Vendor", "Posting_Date", "Invoice_Date", "Invoice_Number"},
                      headers);
        db.insertMany(QStringLiteral("Receiving_Updated"),
                      {"PO_Number", "Item_Number", "Units_Received", "PO_Unit_Cost"}, lines);
        tx.commit();
    }
    std::vector<long long> orders() const
    {
        std::vector<long long> pos;
        for (long long po = 1; po <= kOrders; ++po)
            pos.push_back(po);
        return pos;
    }
};

// The window's conversion of the selected orders: read, asked about (each converted before: yes),
// written.
int convertAll(PostedOrders& o)
{
    const std::vector<long long> pos = o.orders();
    const auto receipts = kx::filings::michiganPoReceiptsOf(o.data.session->mainDb(), pos, o.flags);
    const auto earlier = kx::filings::michiganPoConversions(*o.mi, pos);
    std::vector<kx::filings::MichiganPoRows> taken;
    int rows = 0;
    for (long long po : pos)
        if (const auto it = receipts.find(po); it != receipts.end() && !it->second.rows.empty()) {
            taken.push_back({po, it->second.rows});
            rows += int(it->second.rows.size());
        }
    kx::filings::addMichiganReceipts(*o.mi, taken);
    return rows + int(earlier.size());
}
} // namespace

// The conversion of every order, then the first conversion after an upgrade over those receipts (the
// record of converted orders emptied): each order's lines read, its rows and its record written.
static void BM_MichiganConversionEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        PostedOrders o(s.range(0) != 0);
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        int rows = convertAll(o) + 3 * kOrders;
        o.mi->execute(QStringLiteral("DELETE FROM MI_Receipts_PO"));
        kx::filings::recordEarlierMichiganConversions(*o.mi, o.data.session->mainDb(), o.flags);
        rows += 3 * kOrders + kOrders;
        kx::bench::reportBatchJob(s, clock.nsecsElapsed() / 1e9, trips.count(), double(rows));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_MichiganConversionEngines);
