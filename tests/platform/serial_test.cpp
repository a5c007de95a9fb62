#include "platform/error.h"
#include "platform/serial/serial.h"
#include "support/pty_peer.h"

#include <gtest/gtest.h>

namespace kx::serial
{
namespace
{

TEST(SerialPort, ReadsWhatArrivesAndSendsQueuedBytes)
{
    test::PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    int asked = 0;
    auto port = systemPort([&](int n) {
        asked = n;
        return peer.deviceName();
    });
    int arrivals = 0, sent = 0;
    QObject::connect(port.get(), &Port::readyRead, [&] { ++arrivals; });
    QObject::connect(port.get(), &Port::bytesWritten, [&] { ++sent; });
    port->open(7, QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(asked, 7);
    EXPECT_TRUE(port->isOpen());
    peer.send("AB\x03");
    ASSERT_TRUE(test::waitUntil([&] { return arrivals > 0; }));
    EXPECT_EQ(port->readAll(), QByteArray("AB\x03"));
    port->send("LOAD\r");
    EXPECT_GT(port->bytesToWrite(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return sent > 0 && port->bytesToWrite() == 0; }));
    ASSERT_TRUE(test::waitUntil([&] { return peer.received() == QByteArray("LOAD\r"); }));
    port->write("X");
    // Out of the port when write() returns; the pseudo-terminal hands it to its far end a moment later.
    EXPECT_EQ(port->bytesToWrite(), 0);
    EXPECT_TRUE(test::waitUntil([&] { return peer.received() == QByteArray("LOAD\rX"); }))
        << peer.received().toStdString();
    port->close();
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(port->readAll().isEmpty());
}

TEST(SerialPort, RefusesANumberBelowOneAndADeviceThatIsNotThere)
{
    auto port = systemPort([](int) { return QStringLiteral("/nonexistent/ttyKX"); });
    try {
        port->open(0, QStringLiteral("9600,N,8,1"));
        FAIL() << "opened port 0";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 8002);
    }
    try {
        port->open(1, QStringLiteral("9600,N,8,1"));
        FAIL() << "opened a missing device";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 8005);
    }
    EXPECT_THROW(port->send("X"), Error);
}

} // namespace
} // namespace kx::serial
