#include "items/ChestEnemyCoin.h"

#include <cmath>

#include "enemies/ChestEnemy.h"
#include "items/Loot.h"
#include "world/Sprites.h"
#include "world/Utils.h"

ChestEnemyCoin::ChestEnemyCoin(std::shared_ptr<GameObject> destinationIn)
    : destination(std::move(destinationIn)) {
    fileName = "coinLoot";
    alignment = 48;
    layer = 5;
    width = 30;
    height = 30;
}

void ChestEnemyCoin::start() {
    GameObject::start();
    const Float a = Utils::randomFloat(0, Utils::DEGREES_360);
    const Float speed = Utils::randomFloat(8, 14);
    vx = std::cos(a) * speed;
    vy = std::sin(a) * speed;
}

void ChestEnemyCoin::update() {
    if (!destination || destination->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        auto coin = std::make_shared<Loot>(Loot::LOOT_COIN);
        if (Sprites::add(coin, true, true, x, y, z)) coin->vy = -7;
        return;
    }
    ++timer;
    if (timer < 15) {
        vx *= 0.85;
        vy *= 0.85;
    } else {
        const Float a = Utils::angleBetweenPoints(destination->x, destination->y, x, y);
        const Float speed = std::min(25.0, 5.0 + timer * 0.5);
        vx = std::cos(a) * speed;
        vy = std::sin(a) * speed;
        if (Utils::distanceBetweenPoints(x, y, destination->x, destination->y) <= speed) {
            if (auto chest = std::dynamic_pointer_cast<ChestEnemy>(destination)) chest->stolenGoods += 1;
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            return;
        }
    }
    x += vx;
    y += vy;
}

void ChestEnemyCoin::clear() {
    destination = nullptr;
    GameObject::clear();
}
