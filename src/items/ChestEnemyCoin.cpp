/*
 * Moves a coin in two phases: a burst that slows down, then a flight that speeds up toward the
 * target. The target is checked before either phase, so losing it at any point turns the coin into
 * real loot. The coin changes its own position and uses no collision test; arrival is judged by
 * distance.
 */
#include "items/ChestEnemyCoin.h"

#include <cmath>

#include "app/Audio.h"
#include "enemies/ChestEnemy.h"
#include "items/Loot.h"
#include "items/PickupEffects.h"
#include "world/Sprites.h"
#include "world/Utils.h"

ChestEnemyCoin::ChestEnemyCoin(const std::shared_ptr<GameObject>& t) {
    target = t;
    fileName = "coinLoot";
    layer = 5;
    alignment = 48;
    rotation = 0.01;
}

void ChestEnemyCoin::start() {
    GameObject::start();
    timer = 20;
    const Float a = Utils::randomFloat(0.0001, Utils::DEGREES_360);
    vx = std::cos(a) * 15;
    vy = std::sin(a) * 15;
    speed = 5;
    xScale = yScale = 0.1;
}

void ChestEnemyCoin::update() {
    GameObject::update();
    PickupEffects::spring(xScale, xScaleSpeed, 0.1, 0.6);
    PickupEffects::spring(yScale, yScaleSpeed, 0.1, 0.6);
    vo = (frameHeight / 2.0) * (1 - yScale);

    // A target being cleared still has a valid pointer, so its state is checked as well. The
    // return also guarantees that the code below has a target to read.
    if (!target || target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        if (auto coin = Sprites::add(std::make_shared<Loot>(Loot::LOOT_COIN), true, true, x, y, z)) {
            coin->vx = 0;
            coin->vy = -7;
        }
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    if (state == Sprites::STATE_IDLE) {
        x += vx;
        y += vy;
        vx *= 0.9;
        vy *= 0.9;
        if (timer-- <= 1) changeState(Sprites::STATE_MOVING);
    } else if (state == Sprites::STATE_MOVING) {
        const Float tx = target->x;
        const Float ty = target->y - std::floor(target->height / 2.0);
        angle = Utils::angleBetweenPoints(x, y, tx, ty);
        // The angle points from the target to the coin, so the step is subtracted from the
        // position; vx and vy keep the real, negated step for the arrival test.
        const Float dx = std::cos(angle) * speed;
        const Float dy = std::sin(angle) * speed;
        vx = -dx;
        vy = -dy;
        // Closes a fifth of the gap to 15 each frame: 5, 7, 8.6 and so on, without passing 15.
        speed += (15 - speed) / 5;
        x -= dx;
        y -= dy;
        // Against the speed of the step, not the sum of its signed parts:
        // a coin moving up or left still arrives.
        if (Utils::distanceBetweenPoints(x, y, tx, ty) < std::abs(vx) + std::abs(vy)) {
            // For a target that is not a ChestEnemy the cast gives null and nothing is counted.
            if (auto* thief = dynamic_cast<ChestEnemy*>(target.get())) thief->stolenGoods += 1;
            PickupEffects::collectBurst(*this, "CoinParticle");
            Audio::playCoinSound();
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        }
    }
}
