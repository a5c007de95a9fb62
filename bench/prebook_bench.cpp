/*
 * Times the processing of 2,000 pre-books into one order for each of 200 customers. PrebookData
 * seeds the customers, items and pre-books, and prebooksToProcess picks the pending ones.
 * Processing uses them up, so each iteration builds a new database, with the timer paused until
 * the selection is ready.
 */
#include "bench_data_folder.h"
#include "common/counters.h"
#include "orderimport/prebook_entry.h"
#include "orderimport/prebook_process.h"
#include "orderscreen/order_session.h"
#include "session/session.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kPrebookCustomers = 200;
constexpr int kPrebooksEach = 10;

// 200 customers, 500 items and ten pending pre-books for each customer, marked for new orders.
struct PrebookData : kx::bench::BenchDataFolder {
    PrebookData()
    {
        startCounter(kx::common::Counter::Order, "500    ");
        seedCustomersAndItems(kPrebookCustomers, 500);
        auto& db = session->mainDb();
        for (int p = 0; p < kPrebooksEach; ++p) {
            kx::orderimport::PrebookValues v;
            // The items are 1, 38, 75 and so on up to 334, all within the 500 seeded. They differ,
            // so each customer gets ten separate lines.
            v.item = 1 + p * 37;
            v.shipDate = QDate::currentDate();
            v.quantity = 1 + p % 3;
            std::vector<std::int32_t> customers;
            // Customers 101 to 300; these numbers have to be the ones seedCustomersAndItems gives
            // out.
            for (int c = 1; c <= kPrebookCustomers; ++c)
                customers.push_back(100 + c);
            kx::orderimport::addPrebooks(db, customers, v);
        }
        // Item 1 is the item of p = 0, so one pre-book in ten, 200 rows in all, carries an option
        // and a discount.
        db.execute(QStringLiteral("UPDATE Inventory_Prebooks SET PB_Option = 100, PB_Discount = 10 "
                                  "WHERE Item_Number = 1"));
    }
};

// "Create Orders From Prebooks" after "Select All" by customer: 2,000 pre-books into 200 orders.
void BM_Prebooks2000Into200Orders(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PrebookData data;
        data.session->settings.prebooksEnabled = true;
        // Declared after data, so that it is destroyed before the session it was made with.
        kx::orderscreen::OrderSession order(*data.session, {}, data.folder);
        const auto selected = kx::orderimport::prebooksToProcess(data.session->mainDb());
        state.ResumeTiming();
        const auto run = kx::orderimport::processPrebooksIntoOrders(
            data.session->mainDb(), data.session->interaction(), order, selected);
        if (run.ordersCreated != kPrebookCustomers) state.SkipWithError("not every order made");
        const auto lines = data.session->mainDb().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail"));
        if (lines.toInt() != kPrebookCustomers * kPrebooksEach) state.SkipWithError("not every line made");
    }
}
BENCHMARK(BM_Prebooks2000Into200Orders)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
