#include "enemies/ranged/Critter_Rabbit.h"

#include "world/Sprites.h"

Critter_Rabbit::Critter_Rabbit() {
    type = Sprites::CRITTER_RABBIT;
    fileName = "critter_bunny";
    width = 50;
    height = 50;
    layer = 3;
    alignment = 48;
    hp = 1;
    canBeHit = true;
    weight = 0.6;
}

void Critter_Rabbit::start() {
    GameObject::start();
    changeState(Sprites::STATE_ACTIVE);
}

void Critter_Rabbit::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ACTIVE) {
        xScale = yScale = 4;
        vy = -16;
        rotation = 0.01;
        particleTimer = 120;
    }
}

void Critter_Rabbit::update() {
    GameObject::update();
    if (particleTimer > 0) --particleTimer;
    // The pop-in settles back to full size.
    xScale += (1 - xScale) / 5;
    yScale = xScale;
    if (!Sprites::onGround(this) && vy < 16) vy += weight;
    vx *= 0.8;
    Sprites::move(this);
}
