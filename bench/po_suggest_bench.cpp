/*
 * Measures one full refresh of the suggested-order grid for vendor 12. SuggestData fills the main
 * database once, and the setup, the workstation key and the work database connection are also
 * obtained once, outside the timing. Each iteration then loads the summaries from the main
 * database, empties and refills the rows of its key in the work database, reads them, calculates
 * with the summaries and reads them again. The calculation needs rows that the fill has already
 * put under the same key.
 */
#include "bench_data_folder.h"
#include "common/work_database.h"
#include "purchasing/po_suggest.h"

#include <benchmark/benchmark.h>

// The suggested-order grid of a vendor with 3,000 items (and as many of another vendor), 5,000 open
// PO lines and 40,000 open order lines: summaries, the work table filled and read, and every row's
// suggestion calculated, in under 1 s.
namespace
{
constexpr int kVendorItems = 3000;

struct SuggestData : kx::bench::BenchDataFolder {
    SuggestData()
    {
        // Set before the benchmark calls openWorkDatabase with this session, and inside the data
        // folder so that the file belongs to this run.
        session->settings.tempDbPath = folder + QStringLiteral("temp.mdb");
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12},
                                             {QStringLiteral("V_Description"), QStringLiteral("ACME")},
                                             {QStringLiteral("V_Lead_Time"), 1},
                                             {QStringLiteral("V_Lead_TimeDays"), 3},
                                             {QStringLiteral("V_Order_Interval"), 2}});
        std::vector<QVariantList> items, history;
        for (int i = 1; i <= 2 * kVendorItems; ++i) {
            // Items 1 to 3000 belong to vendor 12 and 3001 to 6000 to vendor 13. The remainders
            // spread the other values: item 45 has 5 on hand, reorder level 0, price class 6 and
            // sales category 10.
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), i <= kVendorItems ? 12 : 13, 12, 10, i % 40,
                             i % 9, 1 + i % 20, 1 + i % 12, i, QStringLiteral("A")});
            QVariantList h{i};
            for (int w = 0; w < 12; ++w)
                h << (i + w) % 17;
            history.push_back(h);
        }
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Primary_Vendor"), QStringLiteral("CaseCount"), QStringLiteral("Pack"),
                       QStringLiteral("Inventory_Onhand"), QStringLiteral("Reorder_Level"),
                       QStringLiteral("Price_Class"), QStringLiteral("Sales_Category"),
                       QStringLiteral("Sequence"), QStringLiteral("Section")},
                      items);
        QStringList weeks{QStringLiteral("Item_Number")};
        for (int w = 1; w <= 12; ++w)
            weeks << QStringLiteral("Week%1").arg(w, 2, 10, QLatin1Char('0'));
        // Emptied first, so that the table ends up with exactly one row for each item, whatever it
        // held before.
        db.execute(QStringLiteral("DELETE FROM Inventory_History"));
        db.insertMany(QStringLiteral("Inventory_History"), weeks, history);
        std::vector<QVariantList> poLines, orderLines;
        for (int i = 0; i < 5000; ++i)
            poLines.push_back({1000 + i / 50, i % 50 + 1, 1 + i % (2 * kVendorItems), 2, 12});
        db.insertMany(QStringLiteral("PO_Detail"),
                      {QStringLiteral("PO_Number"), QStringLiteral("Line_Number"),
                       QStringLiteral("Item_Number"), QStringLiteral("Quantity_Ordered"),
                       QStringLiteral("Pack")},
                      poLines);
        // Makes 1,000 orders of 40 lines. 7 and 6,000 have no common factor, so the step of 7
        // reaches all 6,000 items before one repeats, and each item ends up on six or seven lines.
        for (int i = 0; i < 40000; ++i)
            orderLines.push_back({5000 + i / 40, i % 40 + 1, 1 + (i * 7) % (2 * kVendorItems), 3,
                                  i % 10 == 0 ? QStringLiteral("U") : QString()});
        db.insertMany(QStringLiteral("Order_Detail"),
                      {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"),
                       QStringLiteral("Item_Number"), QStringLiteral("Quantity_Ordered"),
                       QStringLiteral("Delivery_Code")},
                      orderLines);
        tx.commit();
    }
};
} // namespace

static void BM_SuggestedOrderLoadAndCalculate(benchmark::State& s)
{
    SuggestData data;
    auto& main = data.session->mainDb();
    const auto setup = kx::purchasing::suggestedOrderSetup(main, 12, {}, false);
    const QString key = kx::common::workstationRunKey(data.session->settings);
    auto work = kx::common::openWorkDatabase(*data.session);
    for (auto _ : s) {
        const auto summaries = kx::purchasing::loadOrderSummaries(main);
        // Removes the previous iteration's rows, so that each fill starts from none under this
        // key.
        kx::purchasing::clearSuggestedOrder(*work, key);
        // Half of the seeded items are vendor 13's, so the count also shows that only one vendor's
        // items were listed.
        if (kx::purchasing::fillSuggestedOrder(main, *work, key, setup, false) != kVendorItems)
            s.SkipWithError("not every item listed");
        benchmark::DoNotOptimize(kx::purchasing::suggestedOrderRows(*work, key, setup.sortOption));
        kx::purchasing::calculateSuggestedOrder(main, *work, key, setup, summaries, std::nullopt);
        benchmark::DoNotOptimize(kx::purchasing::suggestedOrderRows(*work, key, setup.sortOption));
    }
}
BENCHMARK(BM_SuggestedOrderLoadAndCalculate)->Unit(benchmark::kMillisecond);
