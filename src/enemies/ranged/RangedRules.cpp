/*
 * Small helpers without state of their own: whatever must last from frame to frame, such as a
 * scale, a speed or a counter, belongs to the caller and is changed through a reference. Some
 * build on others, as squash() does on spring() and aimPoint() on centre().
 */
#include "enemies/ranged/RangedRules.h"

#include "effects/PopUpParticle.h"
#include "items/Loot.h"
#include "levelobjects/BreakBlock.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace RangedRules {

Int cellFlag(const GameObject& object) { return Map::getFlag(Map::cellAt(object.c, object.r)); }

Int faceByCellFlag(GameObject& object) {
    const Int flag = cellFlag(object);
    if (flag == 2) object.facing = 1;
    else if (flag == 1) object.facing = -1;
    return flag;
}

// From 1.2 at rest, with friction 0.8 and stiffness 0.1, the speed becomes -0.016 and the scale
// 1.184; friction below 1 makes the swing die out.
void spring(Float& scale, Float& speed, Float friction, Float stiffness) {
    speed = (speed + (1 - scale) * stiffness) * friction;
    scale += speed;
}

// Takes stiffness before friction, the reverse of spring(). With a frame height of 80, h is 40 and
// a yScale of 1.2 gives a vo of -8.
void squash(GameObject& object, Float& xSpeed, Float& ySpeed, Float stiffness, Float friction) {
    spring(object.xScale, xSpeed, friction, stiffness);
    spring(object.yScale, ySpeed, friction, stiffness);
    const Int h = object.frameHeight / 2;
    object.vo = h - object.yScale * h;
}

void dropLoot(const GameObject& object) {
    Sprites::add(std::make_shared<Loot>(-1), true, true, object.x, object.y, object.z);
}

void exclaim(GameObject& object, Int yOffset) {
    auto sign = std::make_shared<PopUpParticle>(
        PopUpParticle::Params{.image = "exclamation_mark", .target = object.shared_from_this(), .yDist = yOffset});
    Sprites::add(sign, true, false, object.x, object.y - object.height - 30, object.z);
}

FloatPoint centre(const GameObject& target) { return {target.x, target.y - target.height / 2}; }

FloatPoint aimPoint(const GameObject& target) {
    if (target.alignment == 48) return {target.x, target.y};
    return centre(target);
}

// From 0 with a limit of 120, the 121st call is the first true one, and later calls stay true
// until the caller resets the counter.
bool countUp(Int& counter, Int limit) {
    const Int old = counter;
    counter = old + 1;
    return old >= limit;
}

bool countDown(Int& counter) {
    const Int old = counter;
    counter = old - 1;
    return old <= 1;
}

void throwDebris(const std::shared_ptr<GameObject>& piece, Int spread, Float x, Float y, Float z, bool important,
                 bool start) {
    // The speeds are set after the add, so they replace any that starting the piece may have given
    // it.
    if (!Sprites::add(piece, important, start, x, y, z)) return;
    const Int a = Utils::randomInt(spread);
    const Int b = Utils::randomInt(spread);
    piece->vx = a - b;
    piece->vy = -10 - Utils::randomInt(10);
}

void breakIntoBlockDebris(const GameObject& object, bool start) {
    BreakBlock::throwPieces(object, {.layer = object.layer,
                                     .yOffset = object.height / 2.0,
                                     .ySpread = 0,
                                     .sideways = 7,
                                     .lift = 10,
                                     .liftRange = 10,
                                     .rounds = 5,
                                     .start = start});
}

}  // namespace RangedRules
