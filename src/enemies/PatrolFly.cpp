/*
 * Runs a ground-walking enemy whose speed is rebuilt from `facing` in each `update`, so flipping
 * `facing` in the collision callback is all a turn takes.
 */
#include "enemies/PatrolFly.h"

#include "enemies/CreatureRules.h"
#include "world/Sprites.h"

PatrolFly::PatrolFly(Int /*variant*/) {
    type = Sprites::PATROL_FLY;
    fileName = "deathfly-normal_00";
    layer = 3;
    width = 40;
    height = 40;
    canBeHit = true;
    vo = 20;
    weight = 0.5;
    gap_check_vdir = 1;
}

void PatrolFly::update() {
    vx = 2 * facing;
    vy += weight;
    Sprites::move(this, 1);
    // A fly that is being cleared by the end of the move hits nothing.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // The null object ignores the hit when nothing overlaps.
    Sprites::collideWithEnemy(this)->hit(1.0, Sprites::ATTACK_NORMAL, shared_from_this());
}

void PatrolFly::horizontalCollision(Int direction, bool keepMoving) {
    GameObject::horizontalCollision(direction, keepMoving);
    // A fly in the air does not turn.
    if (Sprites::onGround(this)) facing = -facing;
}

void PatrolFly::die() {
    // Stops a fly that is already being cleared from bursting again.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::die();
    CreatureRules::burst(*this, {.prefix = "deathFly_part", .count = 8});
}
