/*
 * Times the writing of the web update files for a large distributor. seedWebUpdate fills a new
 * data folder with items, orders, customers and receivable entries in one transaction, and the
 * benchmark then requests all twelve sales categories and writes the files into that same folder.
 * Seeding and checking the result happen with the clock paused.
 */
#include "bench_data_folder.h"
#include "maintenance/web_update.h"

#include <benchmark/benchmark.h>

// The web update files of a large distributor: 15,000 items with 3,000 open order lines and 3,000
// customers with 12,000 receivable entries must be written in under 3 seconds.
namespace
{

void seedWebUpdate(kx::bench::BenchDataFolder& data)
{
    auto& db = data.session->mainDb();
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    // The values are matched to the column names of insertMany by position, so both lists must
    // change together. Categories run from 1 to 12, the same range the request asks for; i = 12
    // falls in category 1 and i = 11 in category 12.
    for (int i = 1; i <= 15000; ++i)
        items.push_back({i, QStringLiteral("ITEM %1").arg(i), 1 + i % 12, i % 20,
                         QStringLiteral("%1").arg(40000000000LL + i), 50 + i % 30, 0, 0,
                         i % 3 == 0 ? -1 : 0});
    db.insertMany(QStringLiteral("Inventory"),
                  {"Item_Number", "Description", "Sales_Category", "Price_Class", "Upc_Number",
                   "Inventory_Onhand", "I_Inactive", "HeadingFlag", "ShortOrderForm"},
                  items);
    std::vector<QVariantList> orders;
    std::vector<QVariantList> lines;
    for (int o = 1; o <= 300; ++o)
        orders.push_back({o, 1 + o % 3000, o % 25 == 0 ? 3 : 0});
    for (int n = 0; n < 3000; ++n)
        lines.push_back({1 + n % 300, n, 1 + (n * 7) % 15000, 2.0 + n % 5,
                         n % 10 == 0 ? QStringLiteral("U") : QString()});
    db.insertMany(QStringLiteral("Order_Header"), {"Order_Number", "C_Number", "Order_Type"}, orders);
    db.insertMany(QStringLiteral("Order_Detail"),
                  {"Order_Number", "Line_Number", "Item_Number", "Quantity_Ordered", "Delivery_Code"}, lines);
    std::vector<QVariantList> customers;
    for (int c = 1; c <= 3000; ++c)
        customers.push_back({c, QStringLiteral("CUSTOMER %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                             QStringLiteral("SPRINGFIELD"), QStringLiteral("IL"), QStringLiteral("62701"),
                             c % 4 == 0 ? 0.0 : 500.0, 0});
    db.insertMany(
        QStringLiteral("Customer"),
        {"C_Number", "C_Name", "C_Address", "C_City", "C_State", "C_Zip", "Credit_Limit", "C_Inactive"},
        customers);
    std::vector<QVariantList> entries;
    const QDate today = QDate::currentDate();
    // Each customer gets four entries of one kind, because 3,000 is a multiple of 4: customer 1
    // has invoices (n = 0, 3000, 6000, 9000) aged 0, 30, 60 and 0 days, while customer 4 has only
    // credits of -40. Every fiftieth entry has a reference: n = 50 belongs to customer 51 and says
    // Ref 52.
    for (int n = 0; n < 12000; ++n)
        entries.push_back({n + 1, 1 + n % 3000, n % 4 == 3 ? "C" : "I", today.addDays(-(n % 90)),
                           n % 4 == 3 ? -40.0 : 75.25, n % 3 == 0 ? 75.25 : 0.0,
                           n % 50 == 0 ? QStringLiteral("Ref %1").arg(1 + (n + 1) % 3000) : QString()});
    db.insertMany(QStringLiteral("Cust_Receivables"),
                  {"P_Number", "C_Number", "AR_Type", "AR_Date", "Amount", "Applied", "AR_Ref"}, entries);
    tx.commit();
}

void BM_WebUpdateFiles(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder for the iteration means that the files are written where no earlier run has
        // left any.
        kx::bench::BenchDataFolder data;
        seedWebUpdate(data);
        kx::maintenance::WebUpdateRequest request;
        for (int c = 1; c <= 12; ++c)
            request.categories.insert(c);
        request.folder = data.folder;
        state.ResumeTiming();
        const auto result = kx::maintenance::writeWebUpdateFiles(data.session->mainDb(), request);
        state.PauseTiming();
        if (!result.failures.empty()) state.SkipWithError("a file failed");
        // Plain assignment keeps the counts of the last iteration; they are not summed.
        state.counters["items"] = result.itemsWritten;
        state.counters["customers"] = result.customersWritten;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WebUpdateFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
