/*
 * Takes a shared table lock, trying again every 50 ms for about five seconds while the table is in
 * use.
 */
#include "common/table_hold.h"

#include "platform/error.h"

#include <QDeadlineTimer>
#include <QThread>

namespace kx::common
{

db::RecordLock holdTableShared(db::Database& db, const QString& table)
{
    QDeadlineTimer deadline(5000);
    for (;;) {
        try {
            return db.lockTable(table, db::LockMode::Shared);
        } catch (const Error& e) {
            // Any failure other than FileInUse is passed on at once.
            if (e.number() != err::FileInUse || deadline.hasExpired()) throw;
        }
        QThread::msleep(50);
    }
}

} // namespace kx::common
