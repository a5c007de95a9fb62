/*
 * Loads the tone's wave file into the sound device at the first playMe and starts the device on
 * each one; a failed load is told to the user and recorded by clearing the session's soundEnabled.
 */
#include "common/sound_player.h"

#include "session/session.h"
#include "platform/error.h"
#include "platform/files.h"

namespace kx::common
{

SoundPlayer::SoundPlayer(Session& session, SoundDevice device)
    : m_session(session), m_device(std::move(device))
{
}

void SoundPlayer::load()
{
    // Set before anything is tried, so a load that fails counts as done: later tones do not search
    // again or repeat the message.
    m_loaded = true;
    Settings& settings = m_session.settings;
    const QString fileName = settings.appPath + QStringLiteral("Kestrix.WAV");
    const auto found = files::findFile(settings.appPath, QStringLiteral("Kestrix.WAV"));
    if (!found) {
        m_session.interaction().message(QStringLiteral("'Sound File' not found. File Name: ") + fileName +
                                            QStringLiteral("\r\n\r\nSound is not enabled."),
                                        QStringLiteral("Enable Sound"), Buttons::Ok);
        settings.soundEnabled = false;
    }
    try {
        // Runs after a failed search too, then with the plain joined path.
        m_device.open(found.value_or(fileName));
    } catch (const Error& e) {
        // Without the file the user has just been told that sound is off; once is enough.
        if (found)
            m_session.interaction().message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                                            QStringLiteral("Load Sound File"), Buttons::Ok);
        settings.soundEnabled = false;
    }
}

void SoundPlayer::playMe()
{
    if (!m_loaded) load();
    m_device.play();
}

void playSound(SoundPlayer& soundPlay, std::int16_t soundCode)
{
    soundPlay.playMe();
}

} // namespace kx::common
