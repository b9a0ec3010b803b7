#include "bosses/BombBreakfast.h"

#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"

BombBreakfast::BombBreakfast(Int team, const std::string& image, Float vx, Float vy)
    : LitBomb(image, team, vx, vy, FUSE) {}

void BombBreakfast::update() {
    GameObject::update();
    scaleSpring();

    if (inWater) {
        drift();
    } else {
        if (timer-- <= 1) detonate();
        vy += weight;
    }

    collideWithEnemy();
    Sprites::move(this, 1);

    spin();
    if (!inWater) fuseSpark();
}

void BombBreakfast::collideWithEnemy() {
    auto other = Sprites::collideWithEnemy(this, true);
    if (other && other != Sprites::nullSprite) detonate();
}

void BombBreakfast::detonate() {
    const bool alreadyGone = state == Sprites::STATE_ABOUT_TO_BE_CLEARED;
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    // Touching a target on the fuse's last frame explodes the bomb once.
    if (alreadyGone) return;
    Sprites::add(std::make_shared<Explosion>(team, 240, 5, true), true, true, x, y, z);
}

void BombBreakfast::verticalCollision(Int) {
    if (inWater) {
        vy *= -0.5;
        return;
    }
    const Float sign = vy > 0 ? 1 : (vy < 0 ? -1 : 0);
    // Under a low ceiling the bounce is small.
    const bool lowCeiling = Map::solid(Map::xToColumn(x), Map::yToRow(y) - 1);
    vy = sign * (lowCeiling ? -5 : -15);
    rotation = 0.01;
    xScale = yScale = 1.2;
}
