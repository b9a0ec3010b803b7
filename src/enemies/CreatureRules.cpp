/*
 * Gives its callers stateless helpers: a test for a live target, a scale spring and the offset
 * that goes with squashing, and routines that add debris, hit whatever overlaps an owner or
 * trigger its links. The debris burst is built on the particle helper and skips a piece that could
 * not be added. The hitting and linking loops call out to other objects, so they allow for those
 * calls moving the owner or changing its links.
 */
#include "enemies/CreatureRules.h"

#include <vector>

#include "world/GameObject.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace CreatureRules {

bool usable(const std::shared_ptr<GameObject>& target) {
    return target && target != Sprites::nullSprite && target->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

// With scale 0.5, speed 0, k 0.2 and d 0.9, speed becomes 0.09 and scale 0.59. The pull shrinks as
// scale nears 1, and a d below 1 damps the swing.
void spring(Float& scale, Float& speed, Float k, Float d) {
    speed = (speed + (1 - scale) * k) * d;
    scale += speed;
}

Float plantedOffset(const GameObject& object) {
    // A frameHeight of 321 gives h 160, so a yScale of 0.5 returns 80 and a yScale of 1 returns 0.
    const Int h = object.frameHeight / 2;
    return h - object.yScale * h;
}

std::shared_ptr<Anim> particle(const Anim::Params& params, Float px, Float py, Float pz, bool start) {
    auto anim = std::make_shared<Anim>(params);
    if (!Sprites::add(anim, true, start, px, py, pz)) return nullptr;
    return anim;
}

void burst(const GameObject& owner, const Burst& b) {
    for (Int round = 0; round < b.rounds; ++round) {
        for (Int i = 1; i <= b.count; ++i) {
            Anim::Params params{.image = b.prefix + std::to_string(i),
                                .fade = 0.02,
                                .facing = 1,
                                .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                .alpha = 1,
                                .layer = owner.layer,
                                .weight = b.weight};
            if (b.centred) params.alignment = 48;
            params.scaleIn = b.scaleIn;
            params.scale = b.scale;
            Float px = owner.x;
            Float py = owner.y;
            if (b.scatter) {
                px = owner.x + Utils::randomFloat(-owner.width / 2.0, owner.width / 2.0);
                py = owner.y - Utils::randomInt(owner.height);
            }
            auto piece = particle(params, px, py, owner.z);
            if (!piece) continue;
            piece->vx = Utils::randomInt(b.spreadX) - Utils::randomInt(b.spreadX);
            piece->vy = -b.lift - Utils::randomInt(b.liftRange);
        }
    }
}

void hitTouching(GameObject& owner, const Touch& touch) {
    auto self = owner.shared_from_this();
    // A hit may move the owner: its box is taken again after each.
    Sprites::Box box(owner, false);
    // The lambda holds box by reference, so the box rebuilt after a hit is the one later
    // candidates are tested against.
    auto test = [&owner, &touch, &box](const std::shared_ptr<GameObject>& other) {
            // The box first (it turns away a missing object and the owner):
            // nearly every object fails it on its first axis.
            if (!box.touches(other.get())) return false;
            if (!touch.anyTeam && other->team == owner.team) return false;
            if (!other->canBeHit || other->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
            if (touch.needShoved && !other->canBeShoved) return false;
            return !(touch.spareThrownBack && other->state == Sprites::STATE_THROWN_BACK);
    };
    auto act = [&owner, &self, &touch, &box](const std::shared_ptr<GameObject>& other) {
        other->hit(touch.damage, touch.attackType, self, touch.direction);
        box = Sprites::Box(owner, false);
        return false;
    };
    if (touch.anyTeam) Sprites::forEachHittableTouching(box, test, act);
    else Sprites::forEachFoeTouching(box, owner.team, test, act);
}

void fireLinkages(GameObject& owner, const std::shared_ptr<GameObject>& source) {
    // The loop runs over a copy, as a trigger may change owner.linkages and invalidate its
    // iterators.
    const auto links = owner.linkages;
    for (const auto& link : links)
        if (link && link->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) link->linkageTrigger(source);
}

}  // namespace CreatureRules
