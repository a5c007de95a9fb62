#pragma once

#include <QFile>
#include <algorithm>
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

} // namespace kx::bench
