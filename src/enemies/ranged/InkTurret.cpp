/*
 * Springs a fixed gun's size, turns it and times its shots, one step per frame. start() takes the
 * resting direction from the placement cell; update() then runs one of two branches: with a target
 * it aims, fires and counts frames out of sight, without one it swings back and looks for a
 * player. Both branches share rotation, which is also handed to each shot.
 */
#include "enemies/ranged/InkTurret.h"

#include <cmath>

#include "app/Game.h"
#include "enemies/ranged/InkSpray.h"
#include "enemies/ranged/RangedRules.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

InkTurret::InkTurret(Int /*variant*/) {
    type = Sprites::INK_TURRET;
    fileName = "squidShootTop";
    layer = 3;
    alignment = 48;
    rotation = 0.001;
    damage = 2;
    flags = {4, 3, 1, 2};
}

void InkTurret::start() {
    GameObject::start();
    changeState(Sprites::STATE_ACTIVE);
    switch (RangedRules::cellFlag(*this)) {
        case 1: defaultRotation = rotation = Utils::DEGREES_180; break;
        case 2: defaultRotation = rotation = 0.001; break;
        case 3: defaultRotation = rotation = Utils::DEGREES_270; break;
        case 4: defaultRotation = rotation = Utils::DEGREES_90; break;
        default: break;
    }
    y -= 40;
}

void InkTurret::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ACTIVE) {
        facing = -1;
        timer = 0;
        xScale = yScale = 1.2;
    }
}

void InkTurret::update() {
    scaleSpeed = ((1 - xScale) * 0.1 + scaleSpeed) * 0.8;
    xScale = yScale = xScale + scaleSpeed;
    const Int h = frameHeight / 2;
    if (frame == 0) vo = h - xScale * h;
    const Float eyeY = y + height / 2;

    if (target) {
        const FloatPoint aim = RangedRules::aimPoint(*target);
        angle = Utils::angleBetweenPoints(aim.x, aim.y, x, y);
        // atan2 of the sine and cosine wraps the difference to within half a turn, so the gun
        // takes the short way round: from 10 to 350 degrees, 340 becomes -20 and this frame turns
        // it by -20/15, about -1.3 degrees.
        rotation += std::atan2(std::sin(angle - rotation), std::cos(angle - rotation)) / 15;
        if (rotation == 0) rotation = 0.001;
        if (RangedRules::countUp(timer, FIRE_AFTER)) {
            Game::shakeScreen(4, 0.1);
            timer = 0;
            Sprites::add(std::make_shared<InkSpray>(-10, rotation), true, false, x, y, z);
            xScale = yScale = 1.2;
        }
        // The sight test comes first, so wait advances only on frames without a view of the
        // target.
        if (!Map::canSeePoint(SIGHT, x, eyeY, target->x, target->y) && RangedRules::countUp(wait, GIVE_UP_AFTER)) {
            xScale = yScale = 0.8;
            wait = 0;
            target = nullptr;
        }
    } else {
        rotation += (defaultRotation - rotation) / 10;
        for (const auto& player : Player::players) {
            if (!player || !Map::canSeePoint(SIGHT, x, eyeY, player->x, player->y)) continue;
            xScale = yScale = 1.2;
            RangedRules::exclaim(*this, -(height / 2) - 30);
            target = player;
        }
    }
    GameObject::update();
}
