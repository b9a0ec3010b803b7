#pragma once

#include <memory>

struct SoundEffect;

// Sound-effect playback (stand-in: the calls the world makes; nothing plays).
class Audio {
public:
    static void playSound(const std::shared_ptr<SoundEffect>& sound);
    // One of the four hit sounds, picked at random.
    static void playHitSound();
};
