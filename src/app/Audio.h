#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"

struct SoundEffect;

// Sound effects and music (stand-in: the mute flag and the calls the world
// makes; nothing plays).
class Audio {
public:
    static bool mutedMusic;

    // Once per frame, right after the input update: eases the music volume.
    static void update();
    // Toggles muting.
    static void muteMusic();
    // Starts a looping track.
    static void loopMusic(const std::string& id, Float volume = 0.6, Float startPosition = 0, bool fade = false);
    static void playSound(const std::shared_ptr<SoundEffect>& sound);
    // One of the four hit sounds, picked at random.
    static void playHitSound();
};
