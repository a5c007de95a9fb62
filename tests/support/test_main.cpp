#include "admin/password_hash.h"
#include "platform/ui/alt_key_filter.h"
#include "platform/ui/window_guard_filter.h"
#include "platform/window_guard.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Worlds hash their codes and passwords by the hundred; the limits themselves have tests of their own.
    kx::admin::useMinimumHashLimitsForTests();
    // Every window or box shown while a write transaction is open fails the test that showed it.
    kx::setWindowInTransactionReport([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    kx::installWindowGuard(app);
    kx::installAltKeyFilter(app);
    return RUN_ALL_TESTS();
}
