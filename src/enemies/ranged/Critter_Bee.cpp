/*
 * Flies a bee by setting its speed afresh in update: an eased run sideways plus a cosine bob.
 * Walls, chance and the leash reverse its facing, which decides the direction of the next frame's
 * run.
 */
#include "enemies/ranged/Critter_Bee.h"

#include <cmath>

#include "enemies/ranged/RangedRules.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Critter_Bee::Critter_Bee() {
    type = Sprites::CRITTER_BEE;
    fileName = "critter_bee0001";
    width = 30;
    height = 30;
    layer = 3;
    hp = 1;
    canBeHit = true;
    flags = {2, 1};
}

void Critter_Bee::start() {
    GameObject::start();
    y -= height / 4 + 4;
    RangedRules::faceByCellFlag(*this);
    frameHeight += 1;
    initX = x;
}

void Critter_Bee::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    RangedRules::dropLoot(*this);
    GameObject::die();
}

void Critter_Bee::horizontalCollision(Int direction, bool keepMoving) {
    GameObject::horizontalCollision(direction, keepMoving);
    facing = -facing;
}

// `facing` 1 flies left: the bee moves at -facing times its speed.
void Critter_Bee::turn(Int newFacing) {
    facing = newFacing;
    target_vx = 0.1;
    xScale = 0.7;
    yScale = 1.3;
    timer = 60;
}

void Critter_Bee::update() {
    RangedRules::squash(*this, xScaleSpeed, yScaleSpeed, spring, scaleFriction);
    if (++animTick % 3 == 0) frame = frame == 0 ? 1 : 0;
    target_vx += (3 - target_vx) / 15;
    vx = -facing * target_vx;
    // With the phase growing by 0.1, a bob takes about 63 frames and swings some 20 pixels either
    // way.
    vy = 2 * std::cos(bob);
    bob += 0.1;
    Sprites::move(this);
    if (RangedRules::countDown(timer) && Utils::randomInt(120) == 0) turn(-facing);
    // Testing the heading too keeps a bee that is already on its way back from turning again.
    const Float d = x - initX;
    if (d > LEASH && facing == -1) turn(1);
    else if (d < -LEASH && facing == 1) turn(-1);
    GameObject::update();
}
