/*
 * Runs a stationary thrower as two states on one shared timer. While idle it counts the timer
 * down, turns toward players in range and throws once the timer has run out. A hit that it
 * survives switches it to dazed, where the same timer measures the stun and leads back to idle.
 */
#include "enemies/ranged/PirateProjectile.h"

#include <cmath>

#include "enemies/ranged/CutlessProjectile.h"
#include "enemies/ranged/RangedRules.h"
#include "player/Player.h"
#include "world/Sprites.h"

PirateProjectile::PirateProjectile() {
    type = Sprites::PIRATE_PROJECTILE;
    fileName = "PirateProjectile0001";
    layer = 3;
    width = 70;
    height = 80;
    alignment = 48;
    canBeHit = true;
    rotation = 0.01;
    hp = 4;
    flags = {2, 1};
}

// Speed does not simply rise with distance: 50 gives 4, 100 gives 2, 200 gives 4 and 300 gives 6.
Int PirateProjectile::throwSpeed(Float distance) {
    if (distance >= 240) return 6;
    if (distance >= 160) return 4;
    if (distance >= 80) return 2;
    return 4;
}

void PirateProjectile::start() {
    y -= height / 2;
    GameObject::start();
    RangedRules::faceByCellFlag(*this);
}

void PirateProjectile::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_DAZED) {
        xScale = 0.8;
        yScale = 1.2;
        timer = 30;
        frame = 1;
    } else if (newState == Sprites::STATE_IDLE) {
        xScale = 0.8;
        yScale = 1.2;
        timer = 0;
        frame = 0;
    }
}

bool PirateProjectile::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int direction) {
    // Tested on the hit points before the base call: with 4 left, a hit of 3 dazes and a hit of 4
    // does not.
    if (hp - damageTaken > 0) changeState(Sprites::STATE_DAZED);
    return GameObject::hit(damageTaken, attackType, std::move(attacker), direction);
}

void PirateProjectile::updateIdle() {
    // Falls below zero while nobody is near, so a player who then walks in is thrown at in the
    // same frame. The reset to 60 leaves a second player in this loop only turned toward.
    --timer;
    for (const auto& player : Player::players) {
        if (!player || std::abs(x - player->x) >= 320 || std::abs(y - player->y) >= 160) continue;
        if ((player->x < x && facing == 1) || (player->x >= x && facing == -1)) {
            xScale = 0.8;
            yScale = 1.2;
        }
        facing = player->x > x ? 1 : -1;
        if (timer > 0) continue;
        timer = THROW_EVERY;
        const Int speed = throwSpeed(std::abs(player->x - x));
        xScale = 0.8;
        yScale = 1.2;
        Sprites::add(std::make_shared<CutlessProjectile>(facing, team, speed), true, true, x + (width / 2) * facing,
                     y - height / 2, z);
    }
}

void PirateProjectile::update() {
    RangedRules::spring(xScale, xScaleSpeed, 0.8, 0.2);
    RangedRules::spring(yScale, yScaleSpeed, 0.8, 0.2);
    const Int h = frameHeight / 2;
    vo = h - yScale * h;
    if (state == Sprites::STATE_DAZED) {
        if (RangedRules::countDown(timer)) changeState(Sprites::STATE_IDLE);
    } else if (state == Sprites::STATE_IDLE) {
        updateIdle();
    }
    GameObject::update();
}
