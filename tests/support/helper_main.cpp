// A second process for the multi-process tests:
//   kx_test_helper hold-open PATH          opens the database shared and waits
//   kx_test_helper hold-exclusive PATH     opens it for sole use and waits
//   kx_test_helper hold-record PATH TABLE KEY
// Prints "ready" once it holds what it was asked to, then sleeps until killed.
#include "platform/db.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) return 2;
    try {
        const bool exclusive = a[1] == QLatin1String("hold-exclusive");
        auto db = kx::db::Database::open(a[2], exclusive ? kx::db::OpenMode::Exclusive : kx::db::OpenMode::Shared);
        kx::db::RecordLock lock;
        if (a[1] == QLatin1String("hold-record")) lock = db->lockRecord(a[3], a[4]);
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
    } catch (const kx::Error& e) {
        std::printf("error %d\n", e.number());
        return 1;
    }
}
