/*
 * Compares two ZMODEM receivers, the program's own and rz, on the same upload over a line that
 * damages bytes. noisyLineReceive does the work for both: it writes the source file, sets up a
 * noisy line, starts the receiver and then the sender, waits for the end and compares the saved
 * file with the original byte for byte. The two benchmarks differ only in the Side they pass.
 */
#include "platform/serial/serial.h"
#include "platform/serial/zmodem.h"
#include "support/file_bytes.h"
#include "support/noisy_line.h"
#include "support/pty_peer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A megabyte from the Dolphin terminal over a line that damages one byte in a thousand, received by
// the program and, for comparison, by `rz` (lrzsz) over the same line with the same damage.

namespace
{

constexpr qsizetype kFileSize = 1024 * 1024;
constexpr int kDamageOneIn = 1000;
constexpr int kLimitMs = 600000;

QByteArray upload()
{
    // The fixed seed gives both receivers the same content in every run.
    QRandomGenerator random(17);
    QByteArray bytes(kFileSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < kFileSize; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

kx::test::LineNoise noise(quint32 seed)
{
    kx::test::LineNoise n;
    n.oneIn = kDamageOneIn;
    n.seed = seed;
    return n;
}

enum class Side { Program, Rz };

void noisyLineReceive(benchmark::State& state, Side side)
{
    const QByteArray content = upload();
    // Counts up from zero in each benchmark, so the nth iteration has the same noise seed on both
    // sides and the times can be compared.
    quint32 seed = 0;
    double damages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("upload.dat"));
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        QDir(dir.path()).mkdir(QStringLiteral("in"));
        kx::test::NoisyLine line(noise(++seed));
        // Declared after the line, and the receiver after the port it refers to, so that they are
        // destroyed in the order receiver, port, line.
        std::unique_ptr<kx::serial::Port> port;
        std::unique_ptr<kx::zmodem::Receiver> receiver;
        // rz keeps the name the sender announces, so its file is in/upload.dat; the program's
        // receiver writes to the path it is given, which replaces this one below.
        QString saved = dir.filePath(QStringLiteral("in/upload.dat"));
        state.ResumeTiming();
        bool done = false;
        if (side == Side::Program) {
            saved = dir.filePath(QStringLiteral("in/mwinput.txt"));
            // Whatever port number is asked for, the lookup answers with the noisy line's name, so
            // the 1 passed to open has no meaning of its own.
            port = kx::serial::systemPort([&](int) { return line.portName(); });
            port->open(1, QStringLiteral("9600,N,8,1"));
            receiver = std::make_unique<kx::zmodem::Receiver>(*port);
            // Receiving starts before the sender does, and ends in running() turning false, on
            // failure as well as success; the comparison below tells which it was.
            receiver->receive(saved);
            line.startSender(source);
            done = kx::test::waitUntil([&] { return !receiver->running(); }, kLimitMs);
        } else {
            line.startReceiver(dir.filePath(QStringLiteral("in")));
            line.startSender(source);
            done = kx::test::waitUntil([&] { return line.receiverExit().has_value(); }, kLimitMs);
        }
        state.PauseTiming();
        // The file is read only if the transfer ended within the ten minutes of kLimitMs.
        const bool whole = done && kx::test::fileBytes(saved) == content;
        if (!whole) state.SkipWithError("the file did not arrive whole");
        damages += line.damages();
        state.ResumeTiming();
    }
    // kAvgIterations divides the sum by the number of iterations, so the report shows the damage
    // per transfer.
    state.counters["damages"] = benchmark::Counter(damages, benchmark::Counter::kAvgIterations);
}

} // namespace

static void BM_NoisyLineMegabyteProgram(benchmark::State& state)
{
    noisyLineReceive(state, Side::Program);
}
// Wall-clock time is what counts here, since much of a transfer is spent waiting for another
// process and not on this one's CPU.
BENCHMARK(BM_NoisyLineMegabyteProgram)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

static void BM_NoisyLineMegabyteRz(benchmark::State& state)
{
    noisyLineReceive(state, Side::Rz);
}
BENCHMARK(BM_NoisyLineMegabyteRz)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
