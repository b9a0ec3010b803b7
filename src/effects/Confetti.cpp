/*
 * Starts a tiny confetti piece with a random image, angle and sideways speed, falling at 3.
 */
#include "effects/Confetti.h"

#include "world/Utils.h"

Confetti::Confetti(Float px, Float py) {
    scaleSpeed = 0;
    x = px;
    y = py;
    image = Utils::randomInt(5);
    vy = 3;
    vx = Utils::randomFloat(-1, 1);
    rotation = Utils::randomFloat(0.001, Utils::DEGREES_360);
    scale = 0.01;
}
