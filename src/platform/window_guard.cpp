#include "platform/window_guard.h"

#include <QtGlobal>
#include <utility>

namespace kx
{

namespace
{
WindowInTransactionReport& report()
{
    static WindowInTransactionReport r;
    return r;
}

OpenWriteWork& openWork()
{
    static OpenWriteWork w;
    return w;
}
} // namespace

void setOpenWriteWork(OpenWriteWork work) { openWork() = std::move(work); }

WindowInTransactionReport setWindowInTransactionReport(WindowInTransactionReport r)
{
    return std::exchange(report(), std::move(r));
}

void beforeWindow(const QString& what)
{
    const QStringList paths = openWork().paths ? openWork().paths() : QStringList();
    if (paths.isEmpty()) return;
    const QString message = QStringLiteral("'%1' was to be shown while a write transaction is open on %2.")
                                .arg(what, paths.join(QStringLiteral(", ")));
    if (report()) {
        report()(message);
        return;
    }
#ifndef NDEBUG
    qFatal("%s", qPrintable(message));
#else
    qWarning("%s The work was rolled back.", qPrintable(message));
    if (openWork().abandon) openWork().abandon();
#endif
}

} // namespace kx
