/*
 * Moves an ink shot in a straight line and ends it at the first thing it meets. Each update drops
 * trail particles, runs the base update, then moves; the move may call a collision handler, so the
 * state is checked before players are tested. Tiles, players and old age all end in die(), which
 * shakes the screen and throws a burst of ink.
 */
#include "enemies/ranged/InkSpray.h"

#include <cmath>

#include "app/Game.h"
#include "effects/Anim.h"
#include "enemies/ranged/RangedRules.h"
#include "player/Player.h"
#include "ui/Ink.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

std::shared_ptr<Anim> inkParticle(Int layer, Float weight, Float vx, Float vy, Int endCount) {
    return std::make_shared<Anim>(Anim::Params{.image = "InkParticle",
                                               .fade = 0.1,
                                               .facing = 1,
                                               .rotation = 0,
                                               .alpha = 1,
                                               .layer = layer,
                                               .weight = weight,
                                               .frames = 0,
                                               .vx = vx,
                                               .vy = vy,
                                               .alignment = 48,
                                               .destroyOnImpact = false,
                                               .scaleIn = true,
                                               .scale = 2,
                                               .frameRate = 1,
                                               .endCount = endCount});
}

}  // namespace

InkSpray::InkSpray(Int speed, Float angle) {
    // The minus sign fits an angle measured from the target back to the gun, as InkSprayer passes
    // it. With speed 10 and angle 0, vx is -10 and the shot flies left with facing 1.
    vx = std::cos(angle) * -speed;
    vy = std::sin(angle) * -speed;
    facing = vx < 0 ? 1 : -1;
    fileName = "InkBullet";
    width = 20;
    height = 20;
    alignment = 48;
    rotation = angle == 0 ? 0.001 : angle;
}

void InkSpray::update() {
    if (++animTick % 2 == 0) {
        const Float px = x + Utils::randomFloat(-20, 20);
        const Float py = y + Utils::randomFloat(-20, 20);
        Sprites::add(inkParticle(layer - 1, 0.3, 0, -1, 15), true, true, px, py, z);
    }
    GameObject::update();
    Sprites::move(this);
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;  // a tile stopped it

    for (const auto& player : Player::players) {
        if (!player || !player->canBeHit || player->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!Sprites::areColliding(this, player.get())) continue;
        player->hit(1, Sprites::ATTACK_NORMAL, shared_from_this());
        for (Int i = 0; i < SPLATS; ++i) Ink::add();
        die();
        // Stopping at the first player touched means one shot hurts and inks a single player, even
        // when two overlap it.
        return;
    }
    if (RangedRules::countUp(timer, LIFE)) die();
}

void InkSpray::horizontalCollision(Int /*direction*/, bool /*keepMoving*/) { die(); }

void InkSpray::verticalCollision(Int /*direction*/) { die(); }

// The guard makes a repeated call harmless: a shot already marked for clearing gives no second
// shake or burst.
void InkSpray::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    Game::shakeScreen(5, 0.1);
    GameObject::die();
    for (Int i = 0; i < 8; ++i) {
        const Int a = Utils::randomInt(5);
        const Int b = Utils::randomInt(5);
        const Float dvy = -10 - Utils::randomInt(10);
        Sprites::add(inkParticle(layer + 1, 0.8, a - b, dvy, 30), true, true, x, y, z);
    }
}
