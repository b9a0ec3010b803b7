#include "effects/Cloud.h"

#include "world/Utils.h"

Cloud::Cloud() {
    layer = 0;
    vx = -Utils::randomFloat(0.2, 0.6);
}

void Cloud::update() { x += vx; }
