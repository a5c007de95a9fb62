#pragma once

#include <QString>
#include <QStringList>

namespace kx
{

// The wave-audio device: a player program started for each sound, without waiting for it, so the
// screen that asked for the tone goes on at once.
class SoundDevice
{
public:
    // Players tried in this order on the search path when none is named.
    static QStringList defaultPlayers()
    {
        return {QStringLiteral("paplay"), QStringLiteral("pw-play"), QStringLiteral("aplay")};
    }

    // `player`: a program to use instead of the first default player found.
    explicit SoundDevice(QString player = {}) : m_player(std::move(player)) {}

    // Prepares the device for a wave file. Throws kx::Error 53 when no player program can be found;
    // a missing wave file is no failure here: the device then stays silent.
    void open(const QString& fileName);
    bool isOpen() const { return !m_program.isEmpty(); }
    const QString& fileName() const { return m_fileName; }

    // Starts the sound and returns. Quietly does nothing when the device is not open, the file is
    // missing or the player cannot be started.
    void play() const;

private:
    QString m_player;
    QString m_program;
    QString m_fileName;
};

} // namespace kx
