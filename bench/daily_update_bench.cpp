#include "app/workstation_init.h"
#include "bench_server.h"
#include "data/catalogue.h"
#include "instruction_count.h"
#include "peak_memory.h"
#include "posting/daily_update.h"
#include "posting/posting_tables.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>
#include <map>
#include <sqlite3.h>
#include <tuple>

// The daily update of a busy day: 1,500 invoices of 25 lines each must post in under 30 seconds,
// sole use and the one transaction included; with every posting stage at work (stock, statistics,
// movements, picker log, shipping references, histories, tax totals, stamps, picking files) in
// under 60 seconds. The same day at 10,000 invoices sets the engines side by side per line; the
// biggest day, 30,000 invoices (750,000 lines), must post within 300 MB at its peak, whatever the
// day's size the memory the posting takes stays flat.
namespace
{

constexpr int kInvoices = 1500;
constexpr int kLines = 25;

using kx::bench::residentMb;
using kx::bench::resetPeak;

// Says Yes to the run's confirmation.
class YesInteraction : public kx::bench::QuietInteraction
{
public:
    kx::Answer message(const QString&, const QString&, kx::Buttons buttons, kx::Icon, std::optional<kx::Answer>) override
    {
        return buttons == kx::Buttons::YesNo ? kx::Answer::Yes : kx::Answer::Ok;
    }
};

// Under scripts/with-pg-cluster (KX_TEST_SERVER set) the day runs on a database of its own on that
// cluster, dropped at the end; otherwise on SQLite files.
using kx::bench::BenchServer;

struct Day {
    QTemporaryDir dir;
    BenchServer server;
    static constexpr bool kOnFiles = false;
    YesInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office Laser")}, QStringLiteral("Office Laser")};
    std::unique_ptr<kx::Session> session;
    const QDate today = QDate::currentDate();

    // onServer false: on SQLite files even under with-pg-cluster.
    explicit Day(bool onServer = true) : server(onServer)
    {
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString data = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(data);
        kx::app::initWorkstation(program, data, server.server);
        session = std::make_unique<kx::Session>(program, ui, printers);
        kx::Settings& s = session->settings;
        s.dataFolder = data;
        s.mainDbPath = data + QStringLiteral("Kestrix.mdb");
        s.lastOfficeCopyInvoice = 999999;
        s.validationBypass = true; // the posting alone; the checks have their own benchmark
        kx::db::Database& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM TaxRates"));
        db.insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), 12}});
        kx::db::Statement item(db, QStringLiteral("INSERT INTO Inventory (Item_Number, Pack, Inventory_Onhand, "
                                                  "Inventory_UnitsOnhand, Unsaleable_Onhand, "
                                                  "Unsaleable_UnitsOnhand) VALUES (:i, 10, 500, 3, 0, 0)"));
        kx::db::Statement history(db, QStringLiteral("INSERT INTO Inventory_History (Item_Number) VALUES (:i)"));
        for (int i = 1000; i < 5000; ++i) {
            item.bind(QStringLiteral(":i"), i).exec();
            history.bind(QStringLiteral(":i"), i).exec();
        }
        // A stamp item of each level and pack for the invoices' codes.
        int stampItem = 9000;
        for (const auto& [level, code] : {std::pair{"STATE", 12}, {"COUNTY", 3}, {"CITY", 0}})
            for (const int pack : {10, 20, 25})
                db.insert(QStringLiteral("Inventory"),
                          {{QStringLiteral("Item_Number"), ++stampItem}, {QStringLiteral("Vendor_ItemNumber"), 99},
                           {QStringLiteral("Section"), QLatin1String(level)}, {QStringLiteral("Location"), code},
                           {QStringLiteral("Cig_Pack"), pack}, {QStringLiteral("Inventory_Onhand"), 100000}});
        kx::db::Statement cust(db, QStringLiteral("INSERT INTO Cust_Sales_History (C_Number, Sales_Category) "
                                                  "VALUES (:c, :k)"));
        for (int c = 100; c < 400; ++c)
            for (int k = 1; k <= 12; ++k)
                cust.bind(QStringLiteral(":c"), c).bind(QStringLiteral(":k"), k).exec();
        // Salesperson 4's history rows come with the new data folder.
        tx.commit();
    }

    // Every posting stage at work: average costing, picker log, shipping references, stamps and a
    // picking folder with two files of every order.
    void everyStage()
    {
        kx::Settings& s = session->settings;
        s.useAvgCost = true;
        s.skipAvgCostStockCheck = true;
        s.upsReferenceFields = true;
        s.nyRatesOnlyForNy = true;
        s.pickLogDbPath = s.dataFolder + kx::posting::pickLogFileName();
        kx::data::createSideDatabase(
            kx::data::SideDatabase{kx::posting::pickLogFileName(), {kx::posting::pickLogTable()}, true},
            s.pickLogDbPath);
        QFile(s.pickLogDbPath).open(QIODevice::WriteOnly | QIODevice::Append); // on a server, the switch
        s.pickLogEnabled = true;
        s.ePickPath = dir.path() + QStringLiteral("/epick/");
        QDir().mkpath(s.ePickPath);
    }

    // The day's invoices again, and no trace of an earlier posting.
    void invoices(int count = kInvoices)
    {
        kx::db::Database& db = session->mainDb();
        kx::db::Transaction tx(db);
        for (const char* table : {"Item_Tracking", "Invoices_Updated", "Order_Header", "Order_Detail",
                                  "Receiving_Updated", "Invoices_UPS_Reference"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        kx::db::Statement header(
            db, QStringLiteral("INSERT INTO Order_Header (Order_Number, Order_Date, C_Number, Order_Type, Picker_ID, "
                               "UPS_Reference) VALUES (:o, :d, :c, 0, 5, '1Z')"));
        kx::db::Statement line(
            db, QStringLiteral("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Sales_Category, "
                               "Delivery_Code, Quantity_Shipped, Quantity_Ordered, Pack, Price, Price_Reference, "
                               "Cost, NetCost, BaseCost, AvgCost, OffInvoice_Amount, OffInvoice_Cost, Taxable, "
                               "Cigarette_Tax_State, Other_Tax02_County, OTP_Level, TaxAddedToPrice, TaxAddedToCost, "
                               "Credit_ReturnToStock) "
                               "VALUES (:o, :l, :i, :k, :d, :q, :q, 10, 4.25, 4.1, 3.1, 3.0, 2.9, 3.05, :off, 0, -1, "
                               ":cig, :otp, 2, 0, 1, :rts)"));
        const bool epick = !session->settings.ePickPath.isEmpty();
        for (int n = 1; n <= count; ++n) {
            header.bind(QStringLiteral(":o"), n)
                .bind(QStringLiteral(":d"), today.toString(Qt::ISODate))
                .bind(QStringLiteral(":c"), 100 + n % 300)
                .exec();
            if (epick)
                for (const char* ext : {"1.ORD", "1.IDX"})
                    QFile(session->settings.ePickPath + QStringLiteral("ORDER.%1.%2.%3")
                                                            .arg(n, 6, 10, QLatin1Char('0'))
                                                            .arg(today.toString(QStringLiteral("yyyyMMdd")))
                                                            .arg(QLatin1String(ext)))
                        .open(QIODevice::WriteOnly);
            for (int l = 1; l <= kLines; ++l) {
                const int category = l % 4 == 0 ? 1 : 2 + l % 5;
                // Every tenth line a return, half of them not to stock.
                const bool credit = l % 10 == 5;
                line.bind(QStringLiteral(":o"), n)
                    .bind(QStringLiteral(":l"), l)
                    .bind(QStringLiteral(":i"), 1000 + (n * 7 + l) % 4000)
                    .bind(QStringLiteral(":k"), category)
                    .bind(QStringLiteral(":d"), l % 8 == 0 ? QStringLiteral("U") : QString())
                    .bind(QStringLiteral(":q"), credit ? -2.0 : double(1 + l % 6))
                    .bind(QStringLiteral(":off"), l % 10 == 0 ? 0.5 : 0.0)
                    .bind(QStringLiteral(":cig"), category == 1 ? 0.85 : 0.0)
                    .bind(QStringLiteral(":otp"), category == 3 ? 0.12 : 0.0)
                    .bind(QStringLiteral(":rts"), credit && n % 2 ? -1 : 0)
                    .exec();
            }
        }
        kx::db::Statement invoice(
            db, QStringLiteral("INSERT INTO Invoices (Invoice_Number, Invoice_Date, Invoice_Order_Number, C_Number, "
                               "S_Number, SalesTax_Code, CountyTax_Code, CityTax_Code, Sales01, Sales02, "
                               "Invoice_Total, Invoice_SalesTax, reference, Invoice_ChangedTo, Invoice_Deleted, "
                               "OK_Updated, Cost01, Cost02, Invoice_CigDiscount, Cig10, Cig20, Cig25) VALUES (:n, "
                               ":d, :n, :c, 4, 12, 3, 0, 120.5, 80.25, 210.4, 9.65, :r, :x, 0, 0, 90.1, 60.3, 1.5, "
                               "2, 10, 0.5)"));
        for (int n = 1; n <= count; ++n)
            invoice.bind(QStringLiteral(":n"), n)
                .bind(QStringLiteral(":d"), today.addDays(-(n % 3)).toString(Qt::ISODate))
                .bind(QStringLiteral(":c"), 100 + n % 300)
                .bind(QStringLiteral(":r"), n % 2 ? QString() : QStringLiteral("PO %1").arg(n))
                .bind(QStringLiteral(":x"), 0)
                .exec();
        tx.commit();
    }
};

// Lines posted per second, to set the engines side by side whatever their day's size.
void perLine(benchmark::State& state, int invoices = kInvoices)
{
    state.counters["lines"] = benchmark::Counter(double(invoices) * kLines,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// Posts the day of state.range(0) invoices; the peak memory of the posting (resident at its highest
// while it runs, in MB) and what it took beyond what was resident before it. counted: the posting's
// own instructions are counted under callgrind.
void postDay(benchmark::State& state, Day& day, const kx::posting::PostingStages& stages,
             const kx::posting::PostingPhases& phases, bool counted = false)
{
    const int invoices = int(state.range(0));
    const QString cutoff = day.today.toString(QStringLiteral("MM/dd/yyyy"));
    double peak = 0, taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        day.invoices(invoices);
        malloc_trim(0); // what the set-up freed is not counted as the posting's
        const double before = residentMb("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        std::optional<kx::bench::CountedSection> section;
        if (counted) section.emplace();
        auto update = kx::posting::DailyUpdate::load(*day.session, stages, phases);
        const bool done = update && update->run({.dateText = cutoff}) == kx::posting::RunEnd::Done;
        section.reset();
        if (!done || update->totals().invoices != invoices) {
            state.SkipWithError("not posted");
            break;
        }
        peak = std::max(peak, residentMb("VmHWM:"));
        taken = std::max(taken, peak - before);
    }
    perLine(state, invoices);
    state.counters["peak_MB"] = peak;
    state.counters["taken_MB"] = taken;
}

} // namespace

static void BM_DailyUpdatePosting(benchmark::State& state)
{
    Day day;
    postDay(state, day, kx::posting::PostingStages::standard(), kx::posting::PostingPhases::standard());
}
BENCHMARK(BM_DailyUpdatePosting)->Arg(kInvoices)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The posting of 10,000 invoices in the program's own instructions (on the server under
// scripts/with-pg-cluster), steady where times are not: instructions_per_invoice.
constexpr int kCountedInvoices = 10000;

static void BM_DailyUpdatePostingCounted(benchmark::State& state)
{
    Day day;
    postDay(state, day, kx::posting::PostingStages::standard(), kx::posting::PostingPhases::standard(), true);
}
BENCHMARK(BM_DailyUpdatePostingCounted)->Arg(kCountedInvoices)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DailyUpdatePostingInstructions(benchmark::State& state)
{
    kx::bench::reportCountedInstructions(state, QStringLiteral("^BM_DailyUpdatePostingCounted/"),
                                         kCountedInvoices, "instructions_per_invoice");
}
BENCHMARK(BM_DailyUpdatePostingInstructions)->Iterations(1)->Unit(benchmark::kSecond);

// A small day, 200 invoices, counted the same way: what an invoice costs with the day's fixed part
// shared by few (instructions_per_invoice).
constexpr int kSmallDayInvoices = 200;

static void BM_DailyUpdateSmallDayCounted(benchmark::State& state)
{
    Day day;
    postDay(state, day, kx::posting::PostingStages::standard(), kx::posting::PostingPhases::standard(), true);
}
BENCHMARK(BM_DailyUpdateSmallDayCounted)->Arg(kSmallDayInvoices)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DailyUpdateSmallDayInstructions(benchmark::State& state)
{
    kx::bench::reportCountedInstructions(state, QStringLiteral("^BM_DailyUpdateSmallDayCounted/"),
                                         kSmallDayInvoices, "instructions_per_invoice");
}
BENCHMARK(BM_DailyUpdateSmallDayInstructions)->Iterations(1)->Unit(benchmark::kSecond);

// The posting stages alone: the phases before and after the loop are someone else's measure.
static void BM_DailyUpdateEveryPostingStage(benchmark::State& state)
{
    Day day;
    day.everyStage();
    postDay(state, day, kx::posting::PostingStages::standard(), kx::posting::PostingPhases{});
}
BENCHMARK(BM_DailyUpdateEveryPostingStage)->Arg(kInvoices)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DailyUpdateEveryPostingStage)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The biggest day, 750,000 lines: long, so run on its own (--benchmark_filter=BiggestDay). peak_MB
// must stay under 300.
static void BM_DailyUpdateBiggestDay(benchmark::State& state)
{
    BM_DailyUpdateEveryPostingStage(state);
}
BENCHMARK(BM_DailyUpdateBiggestDay)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The day's posting set against the floor of what it writes: every row it adds to the main database
// and to the side files of the data folder (the picker log) inserted again, one statement a row in one
// transaction a file, into fresh files of the same tables and indexes through SQLite itself. ratio:
// the posting's time over that floor (goal: under 5); rows: the rows it added. On SQLite only.
namespace
{
struct RawValues {
    std::vector<sqlite3_value*> values;
    RawValues() = default;
    RawValues(RawValues&& other) noexcept : values(std::move(other.values)) { other.values.clear(); }
    RawValues(const RawValues&) = delete;
    RawValues& operator=(const RawValues&) = delete;
    ~RawValues()
    {
        for (sqlite3_value* v : values) sqlite3_value_free(v);
    }
};
} // namespace

static void BM_DailyUpdateAgainstRawInserts(benchmark::State& state)
{
    Day day;
    if (day.session->mainDb().onServer()) {
        state.SkipWithError("the floor is measured on SQLite");
        return;
    }
    day.everyStage();
    const int invoices = int(state.range(0));
    const QString cutoff = day.today.toString(QStringLiteral("MM/dd/yyyy"));
    for (auto _ : state) {
        state.PauseTiming();
        day.invoices(invoices);
        // Every database of the data folder, the side files the job writes as much as the main one:
        // file, table, highest rowid before the posting.
        std::vector<std::tuple<QString, QString, qlonglong>> tables;
        for (const QString& file : QDir(day.session->settings.dataFolder).entryList({QStringLiteral("*.mdb")})) {
            sqlite3* before = nullptr;
            const QString path = day.session->settings.dataFolder + file;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &before, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* names = nullptr;
            sqlite3_prepare_v2(before, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                       "'sqlite%'", -1, &names, nullptr);
            while (sqlite3_step(names) == SQLITE_ROW) {
                const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
                sqlite3_stmt* most = nullptr;
                sqlite3_prepare_v2(before, ("SELECT COALESCE(MAX(rowid), 0) FROM \"" + name.toUtf8() + "\"").constData(),
                                   -1, &most, nullptr);
                sqlite3_step(most);
                tables.emplace_back(path, name, sqlite3_column_int64(most, 0));
                sqlite3_finalize(most);
            }
            sqlite3_finalize(names);
            sqlite3_close(before);
        }
        QElapsedTimer clock;
        clock.start();
        auto update = kx::posting::DailyUpdate::load(*day.session, kx::posting::PostingStages::standard(),
                                                     kx::posting::PostingPhases{});
        if (!update || update->run({.dateText = cutoff}) != kx::posting::RunEnd::Done) {
            state.SkipWithError("not posted");
            break;
        }
        const double posting = clock.nsecsElapsed() / 1e9;
        update.reset();

        // The rows added, read out of the files, and the same tables made again in fresh files, one for
        // each file the job wrote.
        QTemporaryDir rawDir;
        std::map<QString, sqlite3*> raws; // file -> its fresh one
        const auto rawFor = [&](const QString& file) {
            sqlite3*& raw = raws[file];
            if (!raw) {
                sqlite3_open(QFile::encodeName(rawDir.path() + QLatin1Char('/') + QFileInfo(file).fileName())
                                 .constData(),
                             &raw);
                sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            }
            return raw;
        };
        struct Added {
            sqlite3* raw = nullptr;
            sqlite3_stmt* insert = nullptr;
            int columns = 0;
            RawValues rows;
        };
        std::vector<Added> added;
        double rows = 0;
        for (const auto& [file, name, before] : tables) {
            const QByteArray table = name.toUtf8();
            sqlite3* from = nullptr;
            sqlite3_open_v2(QFile::encodeName(file).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* read = nullptr;
            sqlite3_prepare_v2(from, ("SELECT * FROM \"" + table + "\" WHERE rowid > ?").constData(), -1, &read,
                               nullptr);
            sqlite3_bind_int64(read, 1, before);
            Added a;
            a.columns = sqlite3_column_count(read);
            while (sqlite3_step(read) == SQLITE_ROW) {
                for (int c = 0; c < a.columns; ++c)
                    a.rows.values.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
                ++rows;
            }
            sqlite3_finalize(read);
            if (a.rows.values.empty()) {
                sqlite3_close(from);
                continue;
            }
            sqlite3* raw = rawFor(file);
            a.raw = raw;
            sqlite3_stmt* schema = nullptr;
            sqlite3_prepare_v2(from, "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL "
                                     "AND type IN ('table', 'index') ORDER BY type DESC",
                               -1, &schema, nullptr);
            sqlite3_bind_text(schema, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(schema) == SQLITE_ROW)
                sqlite3_exec(raw, reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)), nullptr, nullptr,
                             nullptr);
            sqlite3_finalize(schema);
            sqlite3_close(from);
            QByteArray marks = "?";
            for (int c = 1; c < a.columns; ++c)
                marks += ",?";
            sqlite3_prepare_v2(raw, ("INSERT INTO \"" + table + "\" VALUES (" + marks + ")").constData(), -1,
                               &a.insert, nullptr);
            added.push_back(std::move(a));
        }
        clock.restart();
        for (const auto& [file, raw] : raws)
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (Added& a : added) {
            for (std::size_t at = 0; at < a.rows.values.size(); at += std::size_t(a.columns)) {
                for (int c = 0; c < a.columns; ++c)
                    sqlite3_bind_value(a.insert, c + 1, a.rows.values[at + std::size_t(c)]);
                sqlite3_step(a.insert);
                sqlite3_reset(a.insert);
            }
        }
        for (const auto& [file, raw] : raws)
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        const double floor = clock.nsecsElapsed() / 1e9;
        for (Added& a : added)
            sqlite3_finalize(a.insert);
        for (const auto& [file, raw] : raws)
            sqlite3_close(raw);
        state.counters["rows"] = rows;
        state.counters["posting_s"] = posting;
        state.counters["raw_inserts_s"] = floor;
        state.counters["ratio"] = floor > 0 ? posting / floor : 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DailyUpdateAgainstRawInserts)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// The biggest day against its floor: long, so run on its own (--benchmark_filter=AgainstRawInserts/30000).
BENCHMARK(BM_DailyUpdateAgainstRawInserts)->Arg(30000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same day on both engines in one run, under scripts/with-pg-cluster: milliseconds per invoice on
// SQLite files and on the server, and server_over_sqlite, their ratio per line (goal: under 1.5).
static void BM_DailyUpdateServerAgainstSqlite(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("KX_TEST_SERVER")) {
        state.SkipWithError("needs a server (scripts/with-pg-cluster)");
        return;
    }
    const int invoices = int(state.range(0));
    const auto postOnce = [&](Day& day) {
        day.everyStage();
        day.invoices(invoices);
        malloc_trim(0);
        QElapsedTimer clock;
        clock.start();
        auto update = kx::posting::DailyUpdate::load(*day.session, kx::posting::PostingStages::standard(),
                                                     kx::posting::PostingPhases{});
        if (!update || update->run({.dateText = day.today.toString(QStringLiteral("MM/dd/yyyy"))}) !=
                           kx::posting::RunEnd::Done)
            return -1.0;
        return clock.nsecsElapsed() / 1e6 / invoices;
    };
    for (auto _ : state) {
        state.PauseTiming();
        double files = 0, server = 0;
        {
            Day day(Day::kOnFiles);
            files = postOnce(day);
        }
        {
            Day day;
            server = postOnce(day);
        }
        if (files < 0 || server < 0) {
            state.SkipWithError("not posted");
            break;
        }
        state.counters["sqlite_ms_per_invoice"] = files;
        state.counters["server_ms_per_invoice"] = server;
        state.counters["server_over_sqlite"] = server / files;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DailyUpdateServerAgainstSqlite)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DailyUpdateServerAgainstSqlite)->Arg(30000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
