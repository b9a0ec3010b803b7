#pragma once

#include "platform/Numbers.h"

// One piece of the quest-complete overlay's confetti: a plain object that its
// owner moves, springs in from scale 0.01 and draws.
class Confetti {
public:
    Confetti(Float x, Float y);

    // Screen x and world y.
    Float x = 0;
    Float y = 0;
    Float vx = 0;
    Float vy = 0;
    Float scale = 0.01;
    Float scaleSpeed = 0;
    Float rotation = 0;
    // Which of the five confetti images, 0 to 4.
    Int image = 0;
};
