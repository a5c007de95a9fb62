#include "platform/sound.h"

#include "platform/error.h"
#include "support/fake_player.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

TEST(Sound, PlaysTheFileThroughThePlayerAsOneArgument)
{
    QTemporaryDir dir;
    // A name a shell would take apart: it must reach the player whole.
    const QString wave = dir.filePath(QStringLiteral("Kestrix $(touch x); 'a b'.WAV"));
    QFile(wave).open(QIODevice::WriteOnly);
    SoundDevice device(test::writeFakePlayer(dir.path()));
    device.open(wave);
    ASSERT_TRUE(device.isOpen());
    device.play();
    device.play(); // a second tone plays again on the same open device
    EXPECT_EQ(test::playedByFakePlayer(dir.path(), 2), wave + QLatin1Char('\n') + wave + QLatin1Char('\n'));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
}

TEST(Sound, NoPlayerFailsTheOpenAndAMissingFileStaysSilent)
{
    QTemporaryDir dir;
    SoundDevice none(dir.filePath(QStringLiteral("no-such-player")));
    try {
        none.open(dir.filePath(QStringLiteral("Kestrix.WAV")));
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FileNotFoundBasic);
    }
    EXPECT_FALSE(none.isOpen());
    none.play(); // not open: nothing happens

    SoundDevice device(test::writeFakePlayer(dir.path()));
    device.open(dir.filePath(QStringLiteral("Kestrix.WAV")));
    device.play();
    EXPECT_EQ(test::playedByFakePlayer(dir.path(), 0), QString());
}

} // namespace
} // namespace kx
