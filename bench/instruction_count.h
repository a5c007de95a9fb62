#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <valgrind/callgrind.h>

// Instructions are steady where times on a shared machine are not. A benchmark that reports them runs
// this program again under callgrind, collecting only inside its counted sections.
namespace kx::bench
{

// Collects what runs while it lives, when the program runs under callgrind with --collect-atstart=no;
// nothing otherwise.
class CountedSection
{
public:
    CountedSection()
    {
        if (RUNNING_ON_VALGRIND) CALLGRIND_TOGGLE_COLLECT;
    }
    ~CountedSection()
    {
        if (RUNNING_ON_VALGRIND) CALLGRIND_TOGGLE_COLLECT;
    }
    CountedSection(const CountedSection&) = delete;
    CountedSection& operator=(const CountedSection&) = delete;
};

inline bool underValgrind()
{
    return RUNNING_ON_VALGRIND;
}

// The instructions counted in the counted sections of the benchmarks that filter selects, run by this
// program under callgrind; nothing when valgrind is not installed or the run fails.
inline std::optional<double> countedInstructions(const QString& filter)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty() || underValgrind()) return std::nullopt;
    QTemporaryDir dir;
    const QString out = dir.path() + QStringLiteral("/callgrind.out");
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                         QStringLiteral("--callgrind-out-file=") + out, QCoreApplication::applicationFilePath(),
                         QStringLiteral("--benchmark_filter=") + filter});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    run.readAllStandardOutput();
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        for (const char* lead : {"totals:", "summary:"})
            if (line.startsWith(lead)) return line.mid(int(qstrlen(lead))).trimmed().toDouble();
    }
    return std::nullopt;
}

// The body of a benchmark that reports another's counted instructions per unit of its work (a row, a
// line): `units` is how many the counted benchmark runs in all, `counter` the name the figure is shown by.
inline void reportCountedInstructions(benchmark::State& state, const QString& filter, double units,
                                      const char* counter)
{
    for (auto _ : state) {
        const auto counted = countedInstructions(filter);
        if (!counted) {
            state.SkipWithError("valgrind could not count the instructions");
            return;
        }
        state.counters[counter] = *counted / units;
    }
}

// What job gives, run inside a counted section: the part of a benchmark that its instruction count covers.
template <class Job> auto countedRun(Job&& job)
{
    const CountedSection counted;
    return job();
}

} // namespace kx::bench

// A batch job's figure on SQLite files in instructions: the job's own part (countedRun) of the SQLite
// run (/0) of the both-engine benchmark fn, counted under callgrind; a minute or more each.
#define KX_SQLITE_INSTRUCTIONS(fn)                                                                           \
    static void fn##Instructions(benchmark::State& state)                                                    \
    {                                                                                                        \
        kx::bench::reportCountedInstructions(state, QStringLiteral("^" #fn "/0/"), 1.0, "instructions");     \
    }                                                                                                        \
    BENCHMARK(fn##Instructions)->Iterations(1)->Unit(benchmark::kSecond)
