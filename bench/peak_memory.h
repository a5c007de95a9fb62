#pragma once

#include "db/db.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <functional>
#include <malloc.h>

// Memory figures of the benchmark process (Linux), so a job's own peak can be told apart from the
// data its benchmark holds.
namespace kx::bench
{

// The process's resident memory now ("VmRSS:") or its peak since the last resetPeak() ("VmHWM:"), in MB.
inline double residentMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5"); // the peak starts again from what is resident
}

// CPU seconds the process has used, so a job's cost per line can be compared across sizes.
inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Rows 0 .. count-1 of a large table, made and inserted a slice at a time, so that the benchmark's own
// data does not grow with the size it measures.
inline void insertInSlices(db::Database& db, const QString& table, const QStringList& fields, long long count,
                           const std::function<QVariantList(long long)>& row)
{
    constexpr long long slice = 100000;
    std::vector<QVariantList> rows;
    rows.reserve(static_cast<std::size_t>(std::min(count, slice)));
    for (long long n = 0; n < count; ++n) {
        rows.push_back(row(n));
        if (static_cast<long long>(rows.size()) == slice || n + 1 == count) {
            db.insertMany(table, fields, rows);
            rows.clear();
        }
    }
}

// The peak resident memory of what runs while it lives, above what was resident when it began.
class JobPeak
{
public:
    JobPeak()
    {
        malloc_trim(0); // what the benchmark's own set-up freed goes back first
        resetPeak();
        m_before = residentMb("VmRSS:");
    }
    double peakMb() const { return residentMb("VmHWM:"); }
    double ownMb() const { return std::max(0.0, peakMb() - m_before); }

private:
    double m_before = 0;
};

// What one run of a job costs: CPU seconds per 100,000 of its lines and its own peak memory, so runs at
// one and at four times a size show whether it stays linear and bounded.
class JobCost
{
public:
    JobCost() : m_cpu(cpuSeconds()) {}
    void report(benchmark::State& state, double lines) const
    {
        const double cpu = cpuSeconds() - m_cpu;
        state.counters["cpu_s_per_100k"] = lines > 0 ? cpu * 100000 / lines : 0;
        state.counters["job_peak_MB"] = m_peak.ownMb();
        state.counters["peak_MB"] = m_peak.peakMb();
    }

private:
    JobPeak m_peak; // first, so the trim and the reset are not counted as the job's CPU
    double m_cpu = 0;
};

} // namespace kx::bench
