#pragma once

#include <memory>

// A loaded sound effect.
struct SoundEffect;

// The sound-effect handles (stand-in: only the effects the world plays;
// nothing is loaded).
class Sounds {
public:
    static std::shared_ptr<SoundEffect> die;
    static std::shared_ptr<SoundEffect> explosion;
};
