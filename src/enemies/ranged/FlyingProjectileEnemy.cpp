/*
 * Hovers with three minions and launches them at a target. Idle builds the set and looks for a
 * target, moving closes the distance, and attacking hands the minions their target and waits
 * before idling again. projectilespawns carries the cycle: it is empty after a launch, which tells
 * the next idle update to build a new set. A linkage can send an idle enemy straight into the
 * approach.
 */
#include "enemies/ranged/FlyingProjectileEnemy.h"

#include <cmath>

#include "enemies/ranged/ProjectileSpawns.h"
#include "enemies/ranged/RangedRules.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

FlyingProjectileEnemy::FlyingProjectileEnemy(Int /*variant*/) {
    type = Sprites::FLYING_PROJECTILE_ENEMY;
    fileName = "threeBall";
    hp = 15;
    width = 80;
    height = 80;
    rotation = 0.01;
    canBeHit = true;
    weight = 0.5;
    layer = 4;
    alignment = 48;
}

void FlyingProjectileEnemy::start() {
    GameObject::start();
    y -= height / 2;
    changeState(Sprites::STATE_IDLE);
}

void FlyingProjectileEnemy::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    rotation = 0.01;
    switch (newState) {
        case Sprites::STATE_IDLE:
            timer = 10;
            target_vx = target_vy = 0;
            xScale = 0.8;
            yScale = 1.2;
            break;
        case Sprites::STATE_MOVING:
            xScale = 0.8;
            yScale = 1.2;
            break;
        case Sprites::STATE_ATTACKING:
            xScale = 0.8;
            yScale = 1.2;
            timer = 180;
            if (projectilespawns) {
                // Looping over a copy keeps the loop valid should a minion's state change reach
                // back and alter the list.
                const auto minions = *projectilespawns;
                for (const auto& minion : minions) {
                    minion->changeState(Sprites::STATE_ANTICIPATION);
                    minion->enemyTarget = target;
                }
            }
            // Lets go of the launched minions, so that updateIdle makes new ones after the 180
            // frames set above.
            projectilespawns.reset();
            break;
        default: break;
    }
}

void FlyingProjectileEnemy::linkageTrigger(const std::shared_ptr<GameObject>& /*source*/) {
    if (state != Sprites::STATE_IDLE || Player::players.empty()) return;
    std::shared_ptr<Player> nearest;
    Float best = 0;
    for (const auto& player : Player::players) {
        if (!player) continue;
        const FloatPoint c = RangedRules::centre(*player);
        // Distances are rounded up before comparing, so players at 100.2 and 100.7 pixels tie at
        // 101 and the earlier one in the list stays chosen.
        const Float d = std::ceil(Utils::distanceBetweenPoints(x, y, c.x, c.y));
        if (!nearest || d < best) {
            nearest = player;
            best = d;
        }
    }
    if (!nearest) return;
    target = nearest;
    // Turns off the give-up distance in updateApproach; a target that is gone or can't be hit
    // still ends the approach.
    nevergiveup = true;
    changeState(Sprites::STATE_MOVING);
}

void FlyingProjectileEnemy::die() {
    // Keeps a second call from firing the linkages again. They run after the base death and from a
    // copy, since a trigger may change the list.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::die();
    auto self = shared_from_this();
    const auto links = linkages;
    for (const auto& linked : links) {
        if (linked) linked->linkageTrigger(self);
    }
}

void FlyingProjectileEnemy::clear() {
    projectilespawns.reset();
    GameObject::clear();
}

// `facing` 1 means the target is on the left.
void FlyingProjectileEnemy::turnToTarget() {
    if (!target) return;
    if (x > target->x && facing == -1) {
        facing = 1;
        xScale = 1.1;
        yScale = 0.8;
    } else if (target->x > x && facing == 1) {
        facing = -1;
        yScale = 0.8;
    }
}

void FlyingProjectileEnemy::drift() {
    // Each frame closes a tenth of the gap to the wanted speed. In idle that is 0, so leftover
    // speed fades: 2, 1.8, 1.62.
    vx += (target_vx - vx) / 10;
    vy += (target_vy - vy) / 10;
    rotation = -facing * vy / 5;
    // The phase grows by 0.1 a frame, so this hover swings about 10 pixels either way.
    y += std::cos(bob);
    Sprites::move(this);
}

// Needs a target: the pointer is used unchecked.
Float FlyingProjectileEnemy::distanceToTarget() const {
    const FloatPoint c = RangedRules::centre(*target);
    return Utils::distanceBetweenPoints(x, y, c.x, c.y);
}

void FlyingProjectileEnemy::update() {
    RangedRules::spring(xScale, xScaleSpeed, 0.9);
    RangedRules::spring(yScale, yScaleSpeed, 0.9);
    switch (state) {
        case Sprites::STATE_IDLE: updateIdle(); break;
        case Sprites::STATE_MOVING: updateApproach(); break;
        case Sprites::STATE_ATTACKING: updateAfterLaunch(); break;
        default: break;
    }
    bob += 0.1;
    if (rotation == 0) rotation = 0.01;
    GameObject::update();
}

void FlyingProjectileEnemy::updateIdle() {
    if (!projectilespawns) {
        // Replaces the 10 frames set on entering idle, giving a new set more time than its longest
        // delay, 90. An enemy that gave up an approach with its set unused waits just the 10.
        timer = 180;
        projectilespawns.emplace();
        auto self = shared_from_this();
        for (Int delay : {30, 60, 90}) {
            auto minion = std::make_shared<ProjectileSpawns>(self, delay);
            Sprites::add(minion, true, true, x, y, z);
            projectilespawns->push_back(minion);
        }
    }
    if (!RangedRules::countDown(timer)) {
        drift();
        return;
    }
    target = Sprites::getTarget(this);
    if (target && target != Sprites::nullSprite) {
        turnToTarget();
        const FloatPoint c = RangedRules::centre(*target);
        const Float d = Utils::distanceBetweenPoints(x, y, c.x, c.y);
        // A target in range but behind a wall meets neither condition, so the enemy stays idle and
        // keeps looking.
        if (d < SIGHT && Map::canSeePoint(x, y, c.x, c.y)) {
            changeState(Sprites::STATE_ATTACKING);
        } else if (d >= SIGHT && std::abs(x - target->x) < APPROACH_RANGE) {
            changeState(Sprites::STATE_MOVING);
        }
    }
    drift();
}

void FlyingProjectileEnemy::updateApproach() {
    if (!target) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    const FloatPoint c = RangedRules::centre(*target);
    // The cosine and sine of one angle, both doubled, give a wanted speed of 2 whatever the
    // direction.
    targetAngle = Utils::angleBetweenPoints(c.x, c.y, x, y);
    target_vx = 2 * std::cos(targetAngle);
    target_vy = 2 * std::sin(targetAngle);
    vx += (target_vx - vx) / 10;
    vy += (target_vy - vy) / 10;
    turnToTarget();
    y += std::cos(bob);
    Sprites::move(this);
    rotation = -facing * vy / 5;
    if ((!nevergiveup && distanceToTarget() > GIVE_UP_DISTANCE) ||
        target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !target->canBeHit) {
        changeState(Sprites::STATE_IDLE);
    }
    // Runs whatever the check above did: a gone target that is still near
    // sets off the launch too.
    if (distanceToTarget() < STRIKE_DISTANCE) changeState(Sprites::STATE_ATTACKING);
}

// Coasts to a halt while still turning to the target, and goes idle when the 180 frames are over.
void FlyingProjectileEnemy::updateAfterLaunch() {
    target_vx = target_vy = 0;
    vx += (0 - vx) / 10;
    vy += (0 - vy) / 10;
    rotation = -facing * vy / 5;
    y += std::cos(bob);
    Sprites::move(this);
    turnToTarget();
    if (RangedRules::countDown(timer)) changeState(Sprites::STATE_IDLE);
}
