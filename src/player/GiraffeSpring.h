#pragma once

#include "platform/Numbers.h"

// One point of the giraffe's neck chain: a damped spring on each axis.
// Speeds point against the motion: a positive speed moves the point toward
// smaller coordinates.
class GiraffeSpring {
public:
    // The third value is not used.
    GiraffeSpring(Float x, Float y, Float unused = 0);
    virtual ~GiraffeSpring() = default;

    Float yTension = 0.04;
    Float xTension = 0.09;
    Float yDampening = 0.1;
    Float xDampening = 0.3;
    Float ySpeed = 0;
    Float xSpeed = 0;
    Float x = 0;
    Float y = 0;

    // One step toward the target point.
    virtual void updatePosition(Float targetY, Float targetX);
};
