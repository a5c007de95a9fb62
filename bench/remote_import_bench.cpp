#include "bench_data_folder.h"
#include "common/counters.h"
#include "orderimport/remote_import.h"
#include "orderscreen/order_session.h"
#include "platform/files.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kRemoteFiles = 300;
constexpr int kRemoteLines = 40;

// A main database of the catalogue with 50 customers and 3,000 items, the order counter, and a remote
// folder of 300 remote order files of one order of 40 lines each, half of them with host prices.
struct RemoteData : kx::bench::BenchDataFolder {
    QString remote;
    QStringList names;

    RemoteData()
    {
        startCounter(kx::common::Counter::Order, "500    ");
        remote = folder + QStringLiteral("Remote/");
        QDir().mkpath(remote);
        QFile::setPermissions(remote, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        session->settings.remoteFolder = remote;
        seedCustomersAndItems(50, 3000);
        for (int f = 0; f < kRemoteFiles; ++f) {
            const int customer = 101 + f % 50;
            QStringList lines{QStringLiteral("H%1~TXN~").arg(customer)};
            for (int l = 1; l <= kRemoteLines; ++l)
                lines << QStringLiteral("D%1~%2~ ~%3~~%4")
                             .arg((f * 131 + l * 17) % 3000 + 1)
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
    }
};

// "Process Remote Orders" after the intake: 300 files checked, 300 orders of 40 lines made through line
// entry, each in its own transaction, and the files purged.
void BM_RemoteImport300Files(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RemoteData data;
        kx::orderscreen::OrderSession order(*data.session, {}, data.folder);
        state.ResumeTiming();
        const auto run = kx::orderimport::processRemoteData(
            data.session->mainDb(), data.session->interaction(), data.session->settings, order.config(),
            order, data.names, true);
        if (run.tOrders != kRemoteFiles) state.SkipWithError("not every order made");
        const auto lines = data.session->mainDb().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail"));
        if (lines.toInt() != kRemoteFiles * kRemoteLines) state.SkipWithError("not every line made");
        if (!QDir(data.remote).entryList({QStringLiteral("*.rmt")}, QDir::Files).isEmpty())
            state.SkipWithError("files left");
    }
}
BENCHMARK(BM_RemoteImport300Files)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
