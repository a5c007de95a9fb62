#pragma once

#include "platform/sound.h"

#include <cstdint>

namespace kx
{
class Session;
}

namespace kx::common
{

// The warning tone that order and purchase-order entry sound with some item-entry messages: the wave
// file "Kestrix.WAV" in the program folder. One per session, loaded on first use (or at start-up
// when option 5 switches sound on). Callers test `soundEnabled` before asking for the tone.
class SoundPlayer
{
public:
    explicit SoundPlayer(Session& session, SoundDevice device = SoundDevice());

    // Prepares the device. A missing sound file is reported ("Enable Sound") and a device that cannot
    // be opened too ("Load Sound File"); either switches `soundEnabled` off.
    void load();
    bool isLoaded() const { return m_loaded; }
    // Starts the tone, loading first when not loaded; a device that could not be opened stays silent.
    void playMe();

private:
    Session& m_session;
    SoundDevice m_device;
    bool m_loaded = false;
};

// Plays the tone. There is one tone; every caller passes 0.
void playSound(SoundPlayer& soundPlay, std::int16_t soundCode = 0);

} // namespace kx::common
