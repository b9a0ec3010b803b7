#include "effects/AtmopsphericParticle.h"

#include "world/Sprites.h"
#include "world/Utils.h"

AtmopsphericParticle::AtmopsphericParticle() {
    layer = 5;
    vx = Utils::randomFloat(-0.5, 0.5);
    vy = -Utils::randomFloat(0.5, 2);
}

void AtmopsphericParticle::update() {
    x += vx;
    y += vy;
    if (++timer >= LIFE) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
