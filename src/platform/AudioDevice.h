#pragma once

#include <memory>
#include <string>

#include "platform/SoundChannel.h"

class MusicMixer;

// The sound output: effects are SDL_mixer chunks on mixer channels; music
// tracks are decoded once to PCM and mixed by our own voices (MusicMixer)
// from the mixer's music hook, so a music channel's position can be read and
// set and two tracks can cross-fade.
//
// The device opens on first use. When no sound device can be opened, SDL's
// dummy driver is opened instead with one trace line, and everything plays on
// silently; if even that fails, every sound is a silent stand-in. Nothing
// fails for lack of sound.
//
// Main thread only.
namespace AudioDevice {

// Opens the output (called by the fetches below; safe to call again).
// True when a mixer is running, on a real or the dummy driver.
bool open();
// Stops everything and closes the output (process end).
void close();
bool isOpen();
// True when the output fell back to the dummy driver or to silence.
bool isSilent();

// A sound effect by asset id, loaded once and cached. Never null: an id the
// assets cannot supply gives a silent sound (with a trace).
std::shared_ptr<Sound> getSound(const std::string& id);
// A music track by asset id, decoded anew on every call. Never null, as above.
std::shared_ptr<Sound> getMusic(const std::string& id);

// The music voices of the open output (tests).
MusicMixer& musicMixer();

}  // namespace AudioDevice

// A sound that never makes a sound: what the fetches give for a missing
// asset or without a mixer. Its channels keep their volume and position.
class SilentSound : public Sound {
public:
    std::shared_ptr<SoundChannel> play(double startMilliseconds = 0, int loops = 0) override;
};
