/*
 * Steps one surface point: 10 pixels below rest and still, it gains speed 0.07 and rises 0.07.
 */
#include "effects/WaterSpring.h"

#include <algorithm>

WaterSpring::WaterSpring(Float px, Float py, Float targetHeight) : TargetHeight(targetHeight), x(px), y(py) {}

void WaterSpring::updatePosition(bool clampAtRest) {
    Speed = Speed + tension * (y - TargetHeight) - dampening * Speed;
    y -= Speed;
    if (clampAtRest) y = std::max(TargetHeight, y);
}
