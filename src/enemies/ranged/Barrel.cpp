/*
 * Moves a spinning barrel each frame, then looks for something to strike, and last counts its life
 * down. The collision overrides only turn its speed around. A strike and a spent timer both end in
 * die, which scatters the slime before handing over to the base class.
 */
#include "enemies/ranged/Barrel.h"

#include <cmath>

#include "effects/Anim.h"
#include "enemies/ranged/RangedRules.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Barrel::Barrel(Int facingArg) {
    facing = facingArg;
    vx = 6 * facingArg;
    vy = -11;
    fileName = "Barrel0001";
    alignment = 48;
    rotation = 0.001;
    weight = 0.5;
    width = 80;
    height = 80;
    timer = LIFE;
    canSplash = true;
}

void Barrel::update() {
    // The spin follows the horizontal speed: at the launch speed of 6 it adds 0.3 a frame, and a
    // wall bounce reverses it along with vx.
    rotation += vx / 20;
    if (rotation == 0) rotation = 0.001;
    vy += weight;
    Sprites::move(this);
    GameObject::update();
    // A barrel already being cleared after the move and the base update must neither strike nor
    // run its timer.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    bool struck = false;
    const Sprites::Box box(*this, false);
    Sprites::forEachHittableTouching(
        box,
        [this, &box](const std::shared_ptr<GameObject>& p) {
            if (!box.touches(p.get()) || p->team == team || !p->canBeHit) return false;
            return p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && p->state != Sprites::STATE_THROWN_BACK &&
                   p->state != Sprites::STATE_RECOVER;
        },
        [this, &struck](const std::shared_ptr<GameObject>& p) {
            p->hit(1, Sprites::ATTACK_KNOCK_BACK, shared_from_this());
            die();
            return struck = true;
        });
    if (struck) return;
    if (RangedRules::countDown(timer)) die();
}

void Barrel::horizontalCollision(Int /*direction*/, bool /*keepMoving*/) { vx = -vx; }

void Barrel::verticalCollision(Int direction) {
    // The direction gives the capped speed its sign: with direction 1, a vy of 15 becomes -12,
    // while 8 simply becomes -8.
    if (std::abs(vy) > MAX_BOUNCE) vy = -MAX_BOUNCE * direction;
    else vy = -vy;
}

void Barrel::die() {
    // Without this check a second call would throw another set of slime pieces.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    breakIntoSlime(*this);
    GameObject::die();
}

void Barrel::breakIntoSlime(const GameObject& o) {
    for (Int i = 0; i < 12; ++i) {
        auto piece = std::make_shared<Anim>(Anim::Params{.image = "SlimeParticle",
                                                         .fade = 0.02,
                                                         .facing = 1,
                                                         .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                         .alpha = 1,
                                                         .layer = o.layer,
                                                         .weight = 1.1});
        const Float px = o.x + Utils::randomFloat(-o.width / 2, o.width / 2);
        const Float py = o.y + Utils::randomFloat(-o.height / 2, o.height / 2);
        RangedRules::throwDebris(piece, 7, px, py, o.z);
    }
}
