/*
 * Sets a leaf's picture, depth and drift at random once, then moves it with a cosine sway until it
 * leaves the view's top or bottom.
 */
#include "effects/Leaf.h"

#include <cmath>

#include "app/Main.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Leaf::Leaf() {
    fileName = "leaf_particle_0001";
    alignment = 48;
    angle = 0;
    frame = Utils::randomInt(6);
    vx = Utils::randomInt(-1) - 0.5;
    const Int down = Utils::randomInt(3);
    const Int up = Utils::randomInt(2);
    vy = down - up;
    rotationSpeed = (std::abs(vy) + vx) * 0.01;
    // Comes after rotationSpeed, so a leaf raised from 0 to 1 still spins by vx * 0.01 alone.
    if (vy == 0) vy = 1;
    const Int depth = Utils::randomInt(3);
    layer = depth + 2;
    if (depth == 0) {
        red = green = 0.7;
        blue = 1;
    } else if (depth == 1) {
        red = green = 0.85;
        blue = 1;
    }
    xScale = yScale = 1 + 0.1 * layer;
    vx -= 0.1 * layer;
    vy += 0.1 * layer;
}

void Leaf::update() {
    x += 2 * std::cos(angle) + vx;
    rotation += Utils::DEGREES_15 * 0.3 * std::cos(angle) + rotationSpeed;
    // A full sway takes about 126 updates (2 pi / 0.05).
    angle += 0.05;
    y += vy;
    if (y < Map::cameraTop || y > Map::cameraTop + Main::STAGE_HEIGHT) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
