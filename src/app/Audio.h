#pragma once

#include <string>

#include "platform/Numbers.h"

// Sound effects and music (stand-in: the mute flag only; nothing plays).
class Audio {
public:
    static bool mutedMusic;

    // Once per frame, right after the input update: eases the music volume.
    static void update();
    // Toggles muting.
    static void muteMusic();
    // Starts a looping track.
    static void loopMusic(const std::string& id, Float volume = 0.6, Float startPosition = 0, bool fade = false);
};
