#pragma once

#include "world/GameObject.h"

// A placed enemy that throws a barrel the way it faces at a fixed rhythm: it
// rests for "Interval" frames (90 by default; 0 when not a whole number),
// winds up for 60 frames and throws. It falls and rides moving platforms; one
// hit destroys it.
class BarrelThrower : public GameObject {
public:
    explicit BarrelThrower(Int variant = 0);

    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;
    Int interval = 90;

    static constexpr Int WIND_UP = 60;

    void start() override;
    void update() override;
    void changeState(Int newState, bool option = true) override;
    void die() override;
};
