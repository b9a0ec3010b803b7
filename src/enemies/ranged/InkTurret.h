#pragma once

#include "world/GameObject.h"

// A fixed squid gun. Its mount flag turns it to one of four resting
// directions (1 left, 2 right, 3 up, 4 down). It notices a player it can see
// within 500 pixels (the last one seen in a frame wins), turns toward it, fires
// an ink shot every 121 frames and drops it after 121 frames out of sight in
// all. It cannot be hit and never leaves STATE_ACTIVE.
class InkTurret : public GameObject {
public:
    explicit InkTurret(Int variant = 0);

    Float scaleSpeed = 0;
    // Frames counted while the target is out of sight; never reset while it
    // is visible.
    Int wait = 0;
    Float defaultRotation = 0;
    Float angle = 0;

    static constexpr Int SIGHT = 500;
    static constexpr Int FIRE_AFTER = 120;
    static constexpr Int GIVE_UP_AFTER = 120;

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
};
