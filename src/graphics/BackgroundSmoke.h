#pragma once

#include "platform/Numbers.h"

// One smoke puff drifting left along the bottom of the screen on a small
// circular path. Screen coordinates.
class BackgroundSmoke {
public:
    static constexpr Int WIDTH = 490;

    BackgroundSmoke(Float x, Float y, Float angle = 0) : x(x), y(y), angle(angle) {}

    // Centre of the circular path.
    Float x = 0;
    Float y = 0;
    // Position on the circle, radians.
    Float angle = 0;
    Int width = WIDTH;
};
