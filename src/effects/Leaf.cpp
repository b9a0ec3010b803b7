#include "effects/Leaf.h"

#include "world/Sprites.h"
#include "world/Utils.h"

Leaf::Leaf() {
    layer = 5;
    vx = -Utils::randomFloat(1, 3);
    vy = Utils::randomFloat(0.5, 1.5);
}

void Leaf::update() {
    x += vx;
    y += vy;
    if (++timer >= LIFE) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
