/*
 * Flies a thrown cutlass under gravity until something stops it. update leaves a trail image,
 * moves the blade and then looks for someone to hit; the collision handlers, reached during the
 * move, and a hit all end in die, which marks the blade for clearing and adds the debris.
 */
#include "enemies/ranged/CutlessProjectile.h"

#include <string>

#include "effects/Anim.h"
#include "enemies/ranged/RangedRules.h"
#include "world/Sprites.h"
#include "world/Utils.h"

CutlessProjectile::CutlessProjectile(Int facingArg, Int teamArg, Int speed) {
    fileName = "Cutlass";
    width = 50;
    height = 50;
    alignment = 48;
    rotation = 0.01;
    facing = facingArg;
    vx = speed * facingArg;
    // With a weight of 0.5 the upward speed is used up after 24 updates, and the blade falls from
    // then on.
    vy = -12;
    weight = 0.5;
    team = teamArg;
    flags = {2, 1};
}

void CutlessProjectile::start() {
    GameObject::start();
    RangedRules::faceByCellFlag(*this);
}

void CutlessProjectile::update() {
    auto trail = std::make_shared<Anim>(Anim::Params{.image = "Cutlass",
                                                     .fade = 0.1,
                                                     .facing = facing,
                                                     .rotation = rotation,
                                                     .alpha = 0.3,
                                                     .layer = layer,
                                                     .weight = 0,
                                                     .frames = 0,
                                                     .vx = 0,
                                                     .vy = 0,
                                                     .alignment = 48});
    // Added before the move, so the image stays where the blade has just been.
    Sprites::add(trail, true, false, x, y, z);
    vy += weight;
    rotation += facing * 0.5;
    if (rotation == 0) rotation = 0.01;
    Sprites::move(this);
    // Without this return a blade that has just broken could still hurt someone it overlaps.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;  // broke on a tile
    target = Sprites::collideWithEnemy(this);
    if (target && target != Sprites::nullSprite) {
        // The local copy keeps the struck object alive through the call, even if the hit leads to
        // target being changed.
        const auto struck = target;
        struck->hit(1, Sprites::ATTACK_KNOCK_BACK, shared_from_this(), facing);
        die();
    }
    GameObject::update();
}

void CutlessProjectile::horizontalCollision(Int /*direction*/, bool /*keepMoving*/) { die(); }

void CutlessProjectile::verticalCollision(Int /*direction*/) { die(); }

void CutlessProjectile::die() {
    // A move can report contact on both axes, and a hit calls this too; the check lets one smoke
    // cloud and one set of debris appear.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // The state is set directly instead of through GameObject::die, which keeps the common death
    // out of it.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    auto smoke = std::make_shared<Anim>(Anim::Params{.image = "BreakBlockSmoke0001",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = Utils::randomFloat(0.01, Utils::DEGREES_360),
                                                     .alpha = 1,
                                                     .layer = layer,
                                                     .weight = 0,
                                                     .frames = 11,
                                                     .vx = 0,
                                                     .vy = 0,
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = false,
                                                     .scale = 1,
                                                     .frameRate = 2});
    Sprites::add(smoke, true, true, x, y, z);
    RangedRules::breakIntoBlockDebris(*this);
}
