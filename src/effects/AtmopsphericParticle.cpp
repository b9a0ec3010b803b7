/*
 * Gives a mote random drift, spin, layer and opacity once, then moves it at constant speed until
 * it leaves the view vertically.
 */
#include "effects/AtmopsphericParticle.h"

#include <cmath>

#include "app/Main.h"
#include "platform/Random.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

AtmopsphericParticle::AtmopsphericParticle() {
    fileName = "atmosphericParticles0001";
    alignment = 48;
    // randomInt(-1) floors to -1, or gives 0 for a draw of exactly 0.
    vx = Utils::randomInt(-1) - 0.5;
    const Int d = Utils::randomInt(3);
    vy = -d;
    // Must precede the change of vy below: a draw of 0 spins by (0 - 1.5) * 0.01 = -0.015, not by
    // the replaced speed.
    rotationSpeed = (std::abs(vy) + vx) * 0.01;
    if (d == 0) vy = 1;
    layer = Utils::randomInt(2) + 4;
    alpha = Random::next() * 0.2 + 0.8;
    vx -= layer * 0.05;
    vy -= layer * 0.05;
}

void AtmopsphericParticle::update() {
    x += vx;
    y += vy;
    rotation += rotationSpeed;
    if (y < Map::cameraTop || y > Map::cameraTop + Main::STAGE_HEIGHT) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
