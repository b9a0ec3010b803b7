#include "setpieces/TutorialBomb.h"

#include <cmath>

#include "effects/Anim.h"
#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

TutorialBomb::TutorialBomb(Int bombTeam, Float startVx, Float startVy) {
    fileName = "bomb0001";
    vx = startVx;
    vy = startVy;
    team = bombTeam;
    layer = 4;
    width = height = SIZE;
    canBeHit = false;
    alignment = 48;
    timer = FUSE;
    facing = vx > 0 ? 1 : -1;
    weight = 0.6;
    rotation = 0.01;
    hasShadow = true;
    canSplash = true;
}

void TutorialBomb::start() {
    GameObject::start();
    xScale = yScale = 3;
}

void TutorialBomb::enterWater() { vx *= 0.8; }

void TutorialBomb::horizontalCollision(Int, bool) {
    vx *= inWater ? -0.5 : -0.9;
    facing = -facing;
    xScale = yScale = 1.2;
}

void TutorialBomb::verticalCollision(Int) {
    if (inWater) {
        vy *= -0.5;
    } else {
        const Float sign = vy > 0 ? 1 : (vy < 0 ? -1 : 0);
        const bool lowCeiling = Map::solid(Map::xToColumn(x), Map::yToRow(y) - 1);
        vy = sign * (lowCeiling ? -5 : -10);
    }
    rotation = 0.01;
    xScale = yScale = 1.2;
}

void TutorialBomb::update() {
    GameObject::update();
    xScaleSpeed = scaleFriction * (xScaleSpeed + spring * (1 - xScale));
    xScale += xScaleSpeed;
    yScaleSpeed = scaleFriction * (yScaleSpeed + spring * (1 - yScale));
    yScale += yScaleSpeed;

    if (inWater) {
        vx += (0 - vx) / 75;
        vy += (0 - vy) / 75 + std::cos(floating) * 0.01;
        floating += 0.02;
    } else {
        if (timer-- <= 1) {
            detonate();
            return;
        }
        vy += weight;
    }
    if (timer <= ARMED_AT) {
        collideWithEnemy();
        if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    }
    Sprites::move(this, 1);
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;

    rotation += facing * (std::abs(vy) + std::abs(vx)) * 0.03;
    if (rotation == 0) rotation = 0.01;
    const Float a = rotation - Utils::DEGREES_30 * facing;
    auto spark = std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = layer + 1,
                                                     .weight = 0,
                                                     .frames = 14,
                                                     .vx = Utils::randomFloat(-5, 5),
                                                     .vy = Utils::randomFloat(-5, 5),
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 1});
    Sprites::add(spark, true, true, x + std::cos(a) * xScale * 30 * facing, y + std::sin(a) * yScale * 30 * facing, z);
}

void TutorialBomb::collideWithEnemy() {
    width = height = REACH;
    auto touched = Sprites::collideWithEnemy(this, true);
    width = height = SIZE;
    if (touched == Sprites::nullSprite || !touched) return;
    if (touched->state != Sprites::STATE_MOVING) touched->hit(0, Sprites::ATTACK_KNOCK_BACK, shared_from_this());
    detonate();
}

void TutorialBomb::detonate() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    Sprites::add(std::make_shared<Explosion>(team, 0, 0, false), true, true, x, y, z);
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
