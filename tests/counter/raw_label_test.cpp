/*
 * Sends a shelf label stream to a device path inside a temporary folder and compares the bytes
 * that arrive, then expects an unreachable path to raise an error; a second test looks up the
 * label dialog among the registered counter windows.
 */
#include "common/ui/window_registry.h"
#include "counter/device_service.h"
#include "counter/ui/counter_windows.h"
#include "items/shelf_label.h"
#include "platform/devices.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kx::counter
{
namespace
{

TEST(RawLabel, TheBytesReachTheDeviceFileUnchangedOrTheFailureSaysWhy)
{
    QTemporaryDir dir;
    const QString port =
        devices::parallelDevice(QStringLiteral("LPT1"), dir.path() + QStringLiteral("/lp%1"));
    const QByteArray label =
        items::shelfLabelStream(1, 123, QStringLiteral("COLA"), QStringLiteral("24"), QStringLiteral("Acme"));
    const auto device = devices::systemDeviceFile();
    writeRawLabel(*device, port, label);
    EXPECT_EQ(test::fileBytes(dir.path() + QStringLiteral("/lp1")), label);
    // The folder "missing" is never created, so the device file cannot be opened.
    try {
        writeRawLabel(*device, dir.path() + QStringLiteral("/missing/lp1"), label);
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 68);
    }
}

TEST(RawLabel, TheCounterAreaOffersTheItemScreenItsLabelTarget)
{
    common::WindowRegistry registry;
    registerCounterWindows(registry);
    // The extra parentheses keep the comma between the template arguments from splitting the macro
    // argument.
    EXPECT_TRUE((registry.dialog<items::RawLabelJob, bool>(items::rawLabelTarget)));
}

} // namespace
} // namespace kx::counter
