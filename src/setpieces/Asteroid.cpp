/*
 * Moves a growing, spinning object down and to the left, then replaces it with an explosion that
 * takes its damage, rounded up.
 */
#include "setpieces/Asteroid.h"

#include <cmath>
#include <memory>

#include "world/Explosion.h"
#include "world/Sprites.h"

Asteroid::Asteroid() {
    fileName = "asteroid";
    alignment = 48;
    rotation = 0.001;
    timer = FALL_FRAMES;
    xScale = yScale = 0.0001;
    damage = 5;
    layer = 5;
}

void Asteroid::start() {
    GameObject::start();
    x += speed * timer;
    y -= speed * timer;
}

void Asteroid::update() {
    GameObject::update();
    // A damped spring: the scale overshoots 1 slightly, then settles there.
    scaleSpeed = (scaleSpeed + (1 - xScale) * 0.2) * 0.7;
    xScale = yScale = xScale + scaleSpeed;
    x -= speed;
    y += speed;
    rotation -= 0.2;
    // Tested before the decrement, t runs from 120 to 1, so the blast follows the 120th move.
    const Int t = timer;
    timer -= 1;
    if (t > 1) return;
    Sprites::add(std::make_shared<Explosion>(Sprites::TEAM_KILL_ALL, EXPLOSION_SIZE, static_cast<Int>(std::ceil(damage)),
                                             false),
                 true, true, x, y, z);
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
