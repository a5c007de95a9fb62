#include "platform/window_guard.h"

#include "platform/db.h"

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
} // namespace

WindowInTransactionReport setWindowInTransactionReport(WindowInTransactionReport r)
{
    return std::exchange(report(), std::move(r));
}

void beforeWindow(const QString& what)
{
    if (db::openWriteTransactions() == 0) return;
    const QString message = QStringLiteral("'%1' was to be shown while a write transaction is open on %2.")
                                .arg(what, db::openWriteTransactionPaths().join(QStringLiteral(", ")));
    if (report()) {
        report()(message);
        return;
    }
#ifndef NDEBUG
    qFatal("%s", qPrintable(message));
#else
    qWarning("%s The work was rolled back.", qPrintable(message));
    db::abandonOpenTransactions();
#endif
}

} // namespace kx
