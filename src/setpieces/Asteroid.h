#pragma once

#include "world/GameObject.h"

// A falling asteroid of the shell quest's shower: it starts 1800 px up and
// right of the point it was added at, falls diagonally for 120 frames and
// explodes exactly there, hurting everyone.
class Asteroid : public GameObject {
public:
    static constexpr Int FALL_FRAMES = 120;
    static constexpr Int EXPLOSION_SIZE = 240;

    Asteroid();

    Int speed = 15;
    Float scaleSpeed = 0;

    void start() override;
    void update() override;
};
