/*
 * Times the totals of one PO on a database that is filled once and then only queried by the
 * benchmark. TotalsData writes the vendor, the PO and its lines, and sets the screen state by hand
 * to point at that PO. Each iteration passes the main database and that state to poScreenTotals
 * and checks the case total it returns as text.
 */
#include "bench_data_folder.h"
#include "app/workstation_init.h"
#include "platform/print/printers.h"
#include "purchasing/po_totals.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The totals of a 400-line PO ("Display &Subtotal": its lines, each line's item and the vendor's
// minimums) in under 20 ms.
namespace
{
constexpr int kTotalsLines = 400;

struct TotalsData : kx::bench::BenchDataFolder {
    kx::purchasing::POScreenState state;

    TotalsData()
    {
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12},
                                             {QStringLiteral("V_Description"), QStringLiteral("ACME")}});
        db.insert(QStringLiteral("PO_Header"),
                  {{QStringLiteral("PO_Number"), 1000}, {QStringLiteral("Primary_Vendor"), 12}});
        std::vector<QVariantList> items, lines;
        for (int i = 1; i <= kTotalsLines; ++i) {
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), i % 3 == 0 ? 1 : 4, 20, 200});
            lines.push_back({1000, i, i, 2 + i % 5, 10, 1.25 + i % 7, 3.5});
        }
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Sales_Category"), QStringLiteral("Cig_Pack"),
                       QStringLiteral("Cig_Sticks")},
                      items);
        db.insertMany(QStringLiteral("PO_Detail"),
                      {QStringLiteral("PO_Number"), QStringLiteral("Line_Number"),
                       QStringLiteral("Item_Number"), QStringLiteral("Quantity_Ordered"),
                       QStringLiteral("Pack"), QStringLiteral("Cost"), QStringLiteral("CaseWeight")},
                      lines);
        tx.commit();
        // These must match the order and vendor numbers inserted above, since the state is how
        // poScreenTotals is told which PO to total.
        state.currentOrder = 1000;
        state.currentVendor = 12;
    }
};

void BM_POTotals400Lines(benchmark::State& s)
{
    TotalsData data;
    for (auto _ : s) {
        const auto texts = kx::purchasing::poScreenTotals(data.session->mainDb(), data.state);
        // The quantities 2 + i % 5 run through 3, 4, 5, 6, 2, which add up to 20 for five lines;
        // 400 lines make 80 such groups, so 1600. Changing the line count or the quantities
        // changes this text.
        if (texts.cases != QStringLiteral("1600")) s.SkipWithError(qPrintable(texts.cases));
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_POTotals400Lines)->Unit(benchmark::kMillisecond);

} // namespace
