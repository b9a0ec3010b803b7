#pragma once

#include <memory>

// A loaded sound effect.
struct SoundEffect;

// The sound-effect handles (stand-in: nothing is loaded).
class Sounds {
public:
    static std::shared_ptr<SoundEffect> die;
    static std::shared_ptr<SoundEffect> explosion;

    // Loads every sound effect; once, when the first pre-rendering completes.
    static void init();
};
