/*
 * Alternates between resting and winding up on one timer, and adds a Barrel at the end of each
 * wind-up. Entering either state resets the timer and distorts the scales, which the springs in
 * update then work on. start reads the interval before it enters the idle state, where the first
 * wait begins.
 */
#include "enemies/ranged/BarrelThrower.h"

#include "enemies/ranged/Barrel.h"
#include "enemies/ranged/RangedRules.h"
#include "world/LevelEdge.h"
#include "world/Sprites.h"

BarrelThrower::BarrelThrower(Int /*variant*/) {
    type = Sprites::BARREL_THROWER;
    fileName = "BarrelThrower0001";
    layer = 3;
    flags = {1, 2};
    canBeHit = true;
    width = 80;
    height = 80;
    alignment = 48;
    rotation = 0.001;
    weight = 0.5;
    (*properties)["Interval"] = "90";
}

void BarrelThrower::start() {
    GameObject::start();
    if (properties->count("Interval")) interval = LevelEdge::wholeNumber(*this, "Interval", 0);
    RangedRules::faceByCellFlag(*this);
    y -= height / 2;
    changeState(Sprites::STATE_IDLE);
}

void BarrelThrower::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ANTICIPATION) {
        timer = 0;
        xScale = 0.5;
        yScale = 1.5;
        frame = 0;
    } else if (newState == Sprites::STATE_IDLE) {
        timer = 0;
        xScale = 0.5;
        yScale = 1.5;
        frame = 1;
    }
}

void BarrelThrower::update() {
    RangedRules::spring(xScale, xScaleSpeed, 0.8);
    RangedRules::spring(yScale, yScaleSpeed, 0.8);
    const Int h = frameHeight / 2;
    // Offsets the stretch: with a frameHeight of 80 and a yScale of 1.5, 40 - 60 gives -20, and at
    // scale 1 the offset is 0.
    vo = h - yScale * h;
    vy += weight;
    Sprites::move(this, 1);
    if (state == Sprites::STATE_IDLE) {
        if (RangedRules::countUp(timer, interval)) changeState(Sprites::STATE_ANTICIPATION);
    } else if (state == Sprites::STATE_ANTICIPATION) {
        if (RangedRules::countUp(timer, WIND_UP)) {
            // The barrel starts half the thrower's height above its y, 40 pixels for a height of
            // 80.
            Sprites::add(std::make_shared<Barrel>(facing), true, false, x, y - height / 2, z);
            changeState(Sprites::STATE_IDLE);
        }
    }
    GameObject::update();
}

void BarrelThrower::die() {
    // Keeps a repeated call from scattering the slime twice.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    Barrel::breakIntoSlime(*this);
    GameObject::die();
}
