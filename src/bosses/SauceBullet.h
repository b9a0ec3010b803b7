#pragma once

#include <string>

#include "world/GameObject.h"

// A blob of the pirate boss's sauce: pops up from a speck, flies at 15
// pixels per frame on a slightly weaving heading (its rotation) through
// walls and floors, and is used up on the first player it touches, whom it
// hits for 1, bursting in a splash there. It lives at most 241 frames. A
// blob launched behind the boss (the fountain's, from inside its body) comes
// to the front once clear of it, so that no tile, water or foe in front
// hides a blob on its way to a player.
class SauceBullet : public GameObject {
public:
    static constexpr Float SPEED = 15;
    static constexpr Int LIFETIME = 240;
    // Frames a blob launched behind stays there: by then it has left the
    // boss's body.
    static constexpr Int BEHIND_FRAMES = 8;
    static constexpr Int FRONT_LAYER = 5;

    // Angle in radians: 0 flies toward smaller x, 90 degrees up the screen.
    SauceBullet(const std::string& image, Int layer = 5, Float angle = 0);

    Float scaleSpeed = 0;
    // Phase of the wobble, in radians.
    Float cos = 0;

    void update() override;
    // Removed without smoke or sound.
    void die() override;
};
