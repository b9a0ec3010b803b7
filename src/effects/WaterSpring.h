#pragma once

#include "platform/Numbers.h"

// One point of a water surface: a damped spring pulling its height toward
// the rest height. `Speed` is positive when the point moves up.
class WaterSpring {
public:
    WaterSpring(Float x, Float y, Float targetHeight);
    virtual ~WaterSpring() = default;

    Float tension = 0.007;
    Float dampening = 0.02;
    Float TargetHeight = 0;
    Float Speed = 0;
    Float x = 0;
    Float y = 0;

    // One step; with `clampAtRest` the point never rises above its rest
    // height (the two end points of a surface).
    virtual void updatePosition(bool clampAtRest = false);
};
