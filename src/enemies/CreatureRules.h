#pragma once

#include <memory>
#include <string>

#include "effects/Anim.h"
#include "platform/Numbers.h"

class GameObject;

// Rules that the stand-alone enemies (crabs, fish, blobs, bombs and the rest
// of the special enemies) share. Statics only.
namespace CreatureRules {

// A target that is missing, the null object or about to be cleared counts
// as none.
bool usable(const std::shared_ptr<GameObject>& target);

// The scale spring back to 1 on one axis: v = (v + (1 - s) * k) * d; s += v.
void spring(Float& scale, Float& speed, Float k, Float d);

// `vo` that keeps a squashing image planted on its base: h - yScale * h with
// h half the frame height, rounded down.
Float plantedOffset(const GameObject& object);

// Adds a particle at (px, py, pz) (important, not started) and returns it, or
// null when the object table is full, so the caller skips its follow-up
// writes on a particle that was never added.
std::shared_ptr<Anim> particle(const Anim::Params& params, Float px, Float py, Float pz, bool start = false);

// The debris burst of a dying creature: `rounds` times each image
// prefix + 1 .. prefix + count, with a random spin, fade 0.02 and the given
// weight, thrown up at vx = randomInt(spreadX) - randomInt(spreadX),
// vy = -lift - randomInt(liftRange). Positions are the owner's unless
// `scatter` is set, then (x +- width / 2, y - randomInt(height)).
struct Burst {
    std::string prefix;
    Int count = 3;
    Int rounds = 1;
    Float weight = 0.8;
    Int spreadX = 5;
    Int lift = 10;
    Int liftRange = 10;
    bool centred = false;
    bool scaleIn = false;
    Float scale = 3;
    bool scatter = false;
};
void burst(const GameObject& owner, const Burst& burst);

// Every hittable object overlapping `owner` (with canBeHit, not about to be
// cleared, of another team unless `anyTeam`, with canBeShoved when
// `needShoved`, not thrown back when `spareThrownBack`) is hit once, in the
// list's order as it stood when called: a hit may add or clear objects.
struct Touch {
    Float damage = 1;
    Int attackType = 0;
    Int direction = 0;
    bool anyTeam = false;
    bool needShoved = false;
    bool spareThrownBack = false;
};
void hitTouching(GameObject& owner, const Touch& touch);

// Fires every linked object that exists and is not about to be cleared.
void fireLinkages(GameObject& owner, const std::shared_ptr<GameObject>& source);

}  // namespace CreatureRules
