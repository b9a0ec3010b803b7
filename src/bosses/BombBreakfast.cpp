#include "bosses/BombBreakfast.h"

#include <cmath>

#include "effects/Anim.h"
#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

BombBreakfast::BombBreakfast(Int team, const std::string& image, Float vx, Float vy) {
    fileName = image;
    this->vx = vx;
    this->vy = vy;
    this->team = team;
    layer = 4;
    width = height = 40;
    canBeHit = false;
    alignment = 48;
    timer = FUSE;
    facing = vx > 0 ? 1 : -1;
    weight = 0.6;
    rotation = 0.01;
    hasShadow = true;
    canSplash = true;
}

void BombBreakfast::start() {
    GameObject::start();
    // Thrown three times too large; the scale spring brings it down.
    xScale = yScale = 3;
}

void BombBreakfast::update() {
    GameObject::update();
    xScaleSpeed = scaleFriction * (xScaleSpeed + spring * (1 - xScale));
    xScale += xScaleSpeed;
    yScaleSpeed = scaleFriction * (yScaleSpeed + spring * (1 - yScale));
    yScale += yScaleSpeed;

    if (inWater) {
        // The fuse does not burn and gravity does not pull: it drifts and bobs.
        vx += (0 - vx) / 75;
        vy += (0 - vy) / 75 + 0.01 * std::cos(floating);
        floating += 0.02;
    } else {
        if (timer-- <= 1) detonate();
        vy += weight;
    }

    collideWithEnemy();
    Sprites::move(this, 1);

    rotation += facing * (std::abs(vx) + std::abs(vy)) * 0.03;
    if (rotation == 0) rotation = 0.01;

    if (!inWater) addSpark();
}

void BombBreakfast::addSpark() {
    // The tip of the fuse on the turning bomb.
    const Float theta = rotation - Utils::DEGREES_30 * facing;
    const Float sparkX = x + std::cos(theta) * 30 * xScale * facing;
    const Float sparkY = y + std::sin(theta) * 30 * yScale * facing;
    const Float sparkVx = Utils::randomFloat(-5, 5);
    const Float sparkVy = Utils::randomFloat(-5, 5);
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                     .layer = layer + 1,
                                                     .frames = 14,
                                                     .vx = sparkVx,
                                                     .vy = sparkVy,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 2}),
                 true, true, sparkX, sparkY, z);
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

void BombBreakfast::enterWater() { vx *= 0.8; }

void BombBreakfast::horizontalCollision(Int, bool) {
    vx *= inWater ? -0.5 : -0.9;
    facing = -facing;
    xScale = yScale = 1.2;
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
