#include "bosses/Boss_treevale_spawn_bomb.h"

#include <cmath>

#include "bosses/Boss_treevale.h"
#include "effects/Anim.h"
#include "world/Explosion.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Boss_treevale_spawn_bomb::Boss_treevale_spawn_bomb(Int teamArg, Float vxArg, Float vyArg) {
    fileName = "mrbbossbomb";
    vx = vxArg;
    vy = vyArg;
    team = teamArg;
    layer = 4;
    width = 40;
    height = 40;
    canBeHit = false;
    alignment = 48;
    timer = FUSE;
    facing = vx > 0 ? 1 : -1;
    weight = 0.6;
    rotation = 0.01;
    hasShadow = true;
    canSplash = true;
}

void Boss_treevale_spawn_bomb::start() {
    GameObject::start();
    xScale = yScale = 3;  // shrinks in through the spring
}

void Boss_treevale_spawn_bomb::update() {
    GameObject::update();
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    xScaleSpeed = (xScaleSpeed + (1 - xScale) * spring) * scaleFriction;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * spring) * scaleFriction;
    yScale += yScaleSpeed;

    if (inWater) {
        vy += -vy / 75 + 0.01 * std::cos(floating);
        floating += 0.02;
    } else {
        const Int before = timer;
        timer -= 1;
        if (before <= 1) {
            detonate();
            return;
        }
        vy += weight;
    }

    vx = 0;  // it only drifts sideways by homing on the boss
    Sprites::move(this, 1);
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    if (auto boss = Boss_treevale::getInstance()) x += (boss->x - x) / 15;

    rotation += facing * (std::abs(vx) + std::abs(vy)) * 0.03;
    if (rotation == 0) rotation = 0.01;

    if (!inWater) {
        const Float pvx = Utils::randomFloat(-5, 5);
        const Float pvy = Utils::randomFloat(-5, 5);
        const Float a = rotation - Utils::DEGREES_30 * facing;
        Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                         .fade = 0,
                                                         .facing = 1,
                                                         .rotation = 0,
                                                         .alpha = 1,
                                                         .layer = layer + 1,
                                                         .weight = 0,
                                                         .frames = 14,
                                                         .vx = pvx,
                                                         .vy = pvy,
                                                         .alignment = 48,
                                                         .destroyOnImpact = false,
                                                         .scaleIn = true,
                                                         .scale = 2,
                                                         .frameRate = 1}),
                     true, true, x + std::cos(a) * 30 * xScale * facing, y + std::sin(a) * 30 * yScale * facing, z);
    }
}

void Boss_treevale_spawn_bomb::enterWater() {
    GameObject::enterWater();
    vx *= 0.8;
}

void Boss_treevale_spawn_bomb::horizontalCollision(Int /*direction*/, bool /*keepMoving*/) {
    vx *= inWater ? -0.5 : -0.9;
    facing = -facing;
    xScale = yScale = 1.2;
}

void Boss_treevale_spawn_bomb::verticalCollision(Int /*direction*/) { detonate(); }

void Boss_treevale_spawn_bomb::collideWithEnemy() {
    auto other = Sprites::collideWithEnemy(this, true);
    if (other && other != Sprites::nullSprite) detonate();
}

void Boss_treevale_spawn_bomb::detonate() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;  // one blast, whatever touched it
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    auto self = shared_from_this();  // the blast may evict us from a full table
    // Of the players' team and without damage: the blast only wakes the boss.
    if (Sprites::player) {
        Sprites::add(std::make_shared<Explosion>(Sprites::player->team, 240, 0, false), true, true, x, y, z);
    }
    if (auto boss = Boss_treevale::getInstance()) {
        boss->activate();
        boss->changeState(Sprites::STATE_ON);
    }
}
