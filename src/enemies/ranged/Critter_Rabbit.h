#pragma once

#include "world/GameObject.h"

// An ambient rabbit (stand-in: one hit point, hittable; it falls to the
// ground, and its active state pops it in with a hop; it has no behaviour of
// its own yet).
class Critter_Rabbit : public GameObject {
public:
    Critter_Rabbit();

    // Frames of pop-in particles left.
    Int particleTimer = 0;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
};
