#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kx
{

// No window or message box may be shown while this process has a write transaction open: on SQLite it
// holds every other workstation's saves until the user answers. Whatever shows one calls this first.
// Without a report set, the open transactions are rolled back before the window shows (the work is
// then refused when it goes on, and its failure told after); debug builds stop at once instead.
void beforeWindow(const QString& what);

// Tests: what to do instead (report the fault and go on, so the test names the window). Returns the
// report it replaces.
using WindowInTransactionReport = std::function<void(const QString& message)>;
WindowInTransactionReport setWindowInTransactionReport(WindowInTransactionReport report);

// The write transactions that hold other workstations up, as the data layer (above this one) keeps
// them: it hands them in before its first transaction opens.
struct OpenWriteWork {
    std::function<QStringList()> paths; // the databases with one open
    std::function<void()> abandon;      // rolls them all back
};
void setOpenWriteWork(OpenWriteWork work);

} // namespace kx
