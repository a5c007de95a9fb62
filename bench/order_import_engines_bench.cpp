#include "bench_server.h"
#include "orderimport/po_file_import.h"
#include "orderimport/remote_import.h"
#include "orderimport/remote_intake.h"
#include "orderscreen/order_session.h"
#include "platform/files.h"
#include "round_trips.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

// The customer PO file import and the remote order import on both engines (argument 0 SQLite, 1 the
// server of KX_TEST_SERVER), with their round trips, among 20,000 items and 3,000 customers, some items
// on special and some on a customer's promotion: a PO file of 3,000 item lines (found by item number,
// UPC or the last six columns, one in twenty found by none), and 200 remote files of one order of 25
// lines each. Every line goes through line creation and the price engine. On a server each takes at
// most 1.5 times its time on SQLite and at most one round trip for every 50 rows it reads or writes.
namespace
{
constexpr int kItems = 20000;
constexpr int kCustomers = 3000;
constexpr int kPoLines = 3000;
constexpr int kRemoteFiles = 200;
constexpr int kRemoteLines = 25;

struct ImportFolder : kx::bench::EngineDataFolder {
    kx::bench::YesInteraction yes;

    explicit ImportFolder(bool onServer) : EngineDataFolder(onServer, &yes)
    {
        startCounter(kx::common::Counter::Order, "500    ");
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        std::vector<QVariantList> customers, items, specials, assigned, promotions;
        for (int c = 1; c <= kCustomers; ++c)
            customers.push_back({100 + c, QStringLiteral("CUSTOMER %1").arg(c), 1 + c % 5});
        for (int i = 1; i <= kItems; ++i)
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), 1 + i % 12, 10, 10 + i % 7, 8, 7.5,
                             QString::number(7000000000LL + i), 12});
        const QDate today = QDate::currentDate();
        for (int i = 1; i <= kItems; i += 40)
            specials.push_back({i, today.addDays(-5), today.addDays(20), 9.25, QVariant(), -1, 0,
                                QStringLiteral("SPECIAL %1").arg(i)});
        for (int i = 3; i <= kItems; i += 50) {
            promotions.push_back({i, 1, today.addDays(-10), today.addDays(30),
                                  QStringLiteral("PROMO %1").arg(i), 0.5, 999999});
            for (int c = 101; c <= 100 + kCustomers; c += 7)
                if ((c + i) % 11 == 0) assigned.push_back({c, i, 1, -1});
        }
        db.insertMany(QStringLiteral("Customer"),
                      {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Salesman")},
                      customers);
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Sales_Category"), QStringLiteral("Pack"), QStringLiteral("Price1"),
                       QStringLiteral("BaseCost"), QStringLiteral("NetCost"), QStringLiteral("Upc_Number"),
                       QStringLiteral("CaseCount")},
                      items);
        db.insertMany(QStringLiteral("Inventory_Specials"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Start_Date"), QStringLiteral("End_Date"),
                       QStringLiteral("Price"), QStringLiteral("Units_Limit"), QStringLiteral("Unlimited"),
                       QStringLiteral("Subtract_From_List"), QStringLiteral("Special_Message")},
                      specials);
        db.insertMany(QStringLiteral("Inventory_SpecialsX"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Promotion_Number"),
                       QStringLiteral("Begin_Date"), QStringLiteral("End_Date"),
                       QStringLiteral("Promo_Description"), QStringLiteral("Promo_Amt"),
                       QStringLiteral("Units_On_Promotion")},
                      promotions);
        db.insertMany(QStringLiteral("Cust_SpecialsX"),
                      {QStringLiteral("C_Number"), QStringLiteral("Item_Number"),
                       QStringLiteral("Promotion_Number"), QStringLiteral("Promo_Active")},
                      assigned);
        tx.commit();
        db.refreshStatistics(QStringLiteral("Inventory"),
                             {QStringLiteral("Item_Number"), QStringLiteral("Upc_Number")});
        db.refreshStatistics(QStringLiteral("Customer"), {QStringLiteral("C_Number")});
    }
    int count(const QString& sql) { return session->mainDb().scalar(sql).toInt(); }
};

// An item line in the file's fixed columns: the vendor item number ends at column 60, the quantity at
// 68, the pack at 78; the UPC starts at 83.
QString poLine(const QString& vendorItem, int quantity, int pack, const QString& upc)
{
    return QStringLiteral("        %1  %2%3  %4    %5")
        .arg(QStringLiteral("SOME ITEM"), -30)
        .arg(vendorItem, 20)
        .arg(quantity, 8)
        .arg(pack, 8)
        .arg(upc);
}

// Of twenty lines twelve give the item number, five a UPC, two the item number in the last six
// columns of a longer vendor number, and one nothing any look-up finds.
QStringList poFile()
{
    QStringList lines{QStringLiteral("Date:        12-17-2026"), QStringLiteral("PO Ref:      A100"),
                      QStringLiteral("Acct:        000123"), QStringLiteral("Distributor: KESTRIX DIST"),
                      QString(), QStringLiteral("     Description                     Item   Qty   Pack   UPC")};
    for (int l = 0; l < kPoLines; ++l) {
        const int item = (l * 37) % kItems + 1;
        const int kind = l % 20;
        const int quantity = 1 + l % 5, pack = l % 3 ? 1 : 12;
        if (kind < 12)
            lines << poLine(QString::number(item), quantity, pack, {});
        else if (kind < 17)
            lines << poLine(QStringLiteral("1234567"), quantity, pack, QString::number(7000000000LL + item));
        else if (kind < 19)
            lines << poLine(QStringLiteral("ABC%1").arg(item, 6, 10, QLatin1Char('0')), quantity, pack, {});
        else
            lines << poLine(QStringLiteral("XYZ"), quantity, pack, {});
    }
    return lines;
}

constexpr int kPoFound = kPoLines / 20 * 19;

void BM_PoFileImportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    const QStringList file = poFile();
    for (auto _ : s) {
        ImportFolder data(s.range(0) != 0);
        const QString remote = data.folder + QStringLiteral("remote/");
        QDir().mkpath(remote);
        data.session->settings.remoteFolder = remote;
        kx::files::writeLinesAsNamed(remote + QStringLiteral("order.po"), file);
        kx::orderscreen::OrderSession order(*data.session, {}, data.folder);
        order.context().order.invoiceDate = QDate::currentDate();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto run = kx::orderimport::processPOData(data.session->mainDb(), data.yes, order,
                                                        remote + QStringLiteral("order.po"), data.folder);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const std::uint64_t counted = trips.count();
        if (run.tOrders != 1) s.SkipWithError("no order made");
        if (data.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")) != kPoFound)
            s.SkipWithError("not every line made");
        // Each line's item read (or looked for), each found line written.
        kx::bench::reportBatchJob(s, seconds, counted, double(kPoLines + kPoFound));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_PoFileImportEngines);

void BM_RemoteImportEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        ImportFolder data(s.range(0) != 0);
        const QString remote = data.folder + QStringLiteral("Remote/");
        QDir().mkpath(remote);
        QFile::setPermissions(remote, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        data.session->settings.remoteFolder = remote;
        data.session->settings.confirmRemoteOrders = false;
        QStringList names;
        for (int f = 0; f < kRemoteFiles; ++f) {
            const int customer = 101 + (f * 13) % kCustomers;
            QStringList lines{QStringLiteral("H%1~TXN~").arg(customer)};
            for (int l = 1; l <= kRemoteLines; ++l)
                lines << QStringLiteral("D%1~%2~ ~%3~~%4")
                             .arg((f * 131 + l * 17) % kItems + 1)
                             .arg(1 + l % 4)
                             .arg(9.5 + l % 3)
                             .arg(l % 10 == 0 ? 1000 : 0);
            lines << QStringLiteral("EOF");
            const QString name = QStringLiteral("%1.%2.20261219.%3.rmt")
                                     .arg(f % 2 ? customer : 7, 6, 10, QLatin1Char('0'))
                                     .arg(f % 2)
                                     .arg(f, 6, 10, QLatin1Char('0'));
            kx::files::writeLinesAsNamed(remote + name, lines);
            names << name;
        }
        kx::orderscreen::OrderSession order(*data.session, {}, data.folder);
        order.context().order.invoiceDate = QDate::currentDate();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto run = kx::orderimport::processRemoteData(data.session->mainDb(), data.yes,
                                                            data.session->settings, order.config(), order,
                                                            names, true);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const std::uint64_t counted = trips.count();
        if (run.tOrders != kRemoteFiles) s.SkipWithError("not every order made");
        if (data.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")) != kRemoteFiles * kRemoteLines)
            s.SkipWithError("not every line made");
        // Each line's item read and line written, each order's customer, header and file mark.
        kx::bench::reportBatchJob(s, seconds, counted, double(kRemoteFiles * (2 * kRemoteLines + 3)));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_RemoteImportEngines);

// The intake of 100 token files (the most one OK converts) of 20 orders of 25 lines each, among 3,000
// customers: each file's customers looked up, its remote order file written.
void BM_RemoteTokenIntakeEngines(benchmark::State& s)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    constexpr int kFiles = 100, kOrders = 20, kLines = 25;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        auto& db = data.session->mainDb();
        {
            kx::db::Transaction tx(db);
            std::vector<QVariantList> customers;
            for (int c = 1; c <= kCustomers; ++c)
                customers.push_back({900000 + c, QStringLiteral("CUSTOMER %1").arg(c)});
            db.insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Name")},
                          customers);
            tx.commit();
        }
        kx::Settings& settings = data.session->settings;
        settings.remoteOrderPath = data.folder + QStringLiteral("tokens/");
        settings.remoteFolder = data.folder + QStringLiteral("Remote/");
        QDir().mkpath(settings.remoteOrderPath);
        QDir().mkpath(settings.remoteFolder);
        QStringList listed;
        for (int f = 0; f < kFiles; ++f) {
            QString text;
            for (int o = 0; o < kOrders; ++o) {
                text += QString::number(900001 + (f * kOrders + o) * 7 % kCustomers) + u'+';
                for (int l = 0; l < kLines; ++l)
                    text += QStringLiteral("%1%2+")
                                .arg((f + o * 31 + l * 17) % 999 + 1, 6, 10, QLatin1Char('0'))
                                .arg(1 + l % 4);
            }
            const QString name = QStringLiteral("T%1.TXT").arg(f, 4, 10, QLatin1Char('0'));
            kx::files::writeLinesAsNamed(settings.remoteOrderPath + name, {text});
            listed << name;
        }
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const auto ok = kx::orderimport::acceptRemoteIntake(db, data.quiet, settings,
                                                            kx::orderimport::RemoteMode::Token, listed, {});
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (ok.converted != kFiles) s.SkipWithError("not every file converted");
        // Each order's customer read.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kFiles * kOrders));
    }
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_RemoteTokenIntakeEngines);

} // namespace
