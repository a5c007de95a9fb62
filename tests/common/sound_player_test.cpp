/*
 * Runs the sound player against a fake player program and reads back which files that program was
 * told to play. The tests share a small world whose session has sound switched on and its program
 * folder set. They cover a normal load, a missing wave file and a player that cannot be started;
 * both failures must show one message and clear the session's soundEnabled flag, after which
 * playing stays silent.
 */
#include "common/sound_player.h"

#include "support/fake_player.h"
#include "support/test_world.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// The member order matters: session and player are both initialised from world, so world has to be
// declared first.
struct SoundWorld {
    test::TestWorld world;
    Session& session = *world.session;
    QString player = test::writeFakePlayer(world.root());

    SoundWorld()
    {
        session.settings.appPath = world.programFolder();
        session.settings.soundEnabled = true;
    }
};

TEST(SoundPlayer, PlaysTheProgramFoldersWaveFileWithoutReopening)
{
    SoundWorld w;
    // The file is created in lower case, while the not-found message below spells it
    // "Kestrix.WAV", so the lookup must ignore case and play the name as it is on disk.
    const QString wave = w.world.programFolder() + QStringLiteral("kestrix.wav");
    QFile(wave).open(QIODevice::WriteOnly);
    SoundPlayer player(w.session, SoundDevice(w.player));
    EXPECT_FALSE(player.isLoaded());
    playSound(player, 0); // loads on first use
    EXPECT_TRUE(player.isLoaded());
    playSound(player, 0);
    EXPECT_EQ(test::playedByFakePlayer(w.world.root(), 2),
              wave + QLatin1Char('\n') + wave + QLatin1Char('\n'));
    EXPECT_TRUE(w.session.settings.soundEnabled);
    EXPECT_TRUE(w.world.ui.transcript().empty());
}

TEST(SoundPlayer, AMissingFileIsReportedOnceAndSwitchesSoundOff)
{
    SoundWorld w;
    SoundPlayer player(w.session, SoundDevice(w.player));
    player.load();
    const auto shown = w.world.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("'Sound File' not found. File Name: ") + w.world.programFolder() +
                                 QStringLiteral("Kestrix.WAV\r\n\r\nSound is not enabled."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Enable Sound"));
    EXPECT_FALSE(w.session.settings.soundEnabled);
    // The sound check still asks for the tone; there is nothing to play and nothing more to say.
    playSound(player, 0);
    EXPECT_EQ(test::playedByFakePlayer(w.world.root(), 0), QString());
    EXPECT_EQ(w.world.ui.messages().size(), 1u);
}

TEST(SoundPlayer, ADeviceThatCannotBeOpenedIsReportedAndSwitchesSoundOff)
{
    SoundWorld w;
    // The wave file exists here, so the failure can only come from the player path.
    QFile(w.world.programFolder() + QStringLiteral("Kestrix.WAV")).open(QIODevice::WriteOnly);
    SoundPlayer player(w.session, SoundDevice(w.world.root() + QStringLiteral("no-player")));
    player.load();
    const auto shown = w.world.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("53 "))) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].title, QStringLiteral("Load Sound File"));
    EXPECT_FALSE(w.session.settings.soundEnabled);
    playSound(player, 0); // silent, no failure
}

} // namespace
} // namespace kx::common
