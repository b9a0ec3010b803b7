/*
 * Trails one object behind another: each update steers at a spot behind the followed object, eases
 * the rotation round, then runs the base update and deals knock-back damage by touch. Without a
 * target it stays where it is but still hurts.
 */
#include "enemies/FishTail.h"

#include <cmath>

#include "enemies/CreatureRules.h"
#include "world/Sprites.h"
#include "world/Utils.h"

FishTail::FishTail(const std::shared_ptr<GameObject>& followed, Int damageIn)
    : FishTail(followed, damageIn, "PatrollingFishTail", true) {}

FishTail::FishTail(const std::shared_ptr<GameObject>& followed, Int damageIn, const std::string& image,
                   bool needShovedIn)
    : needShoved(needShovedIn) {
    target = followed;
    fileName = image;
    alignment = 48;
    layer = 3;
    // The halving is done in Int, so 5 becomes 2 and 1 becomes 0.
    damage = damageIn / 2;
}

void FishTail::update() {
    if (target) {
        const Float px = target->x - 5 * target->vx;
        const Float py = target->y - 5 * target->vy;
        angle = Utils::angleBetweenPoints(px, py, x, y);
        // The sine and cosine wrap the difference, so turning from 3.0 to -3.0 goes 0.28 forward
        // across the seam, not 6 back.
        rotation += std::atan2(std::sin(angle - rotation), std::cos(angle - rotation)) / 3;
        const Float d = Utils::distanceBetweenPoints(px, py, x, y);
        vx = (std::cos(angle) * d - vx) / 9;
        vy = (std::sin(angle) * d - vy) / 9;
        x += vx;
        y += vy;
    }
    GameObject::update();
    CreatureRules::hitTouching(
        *this, {.damage = damage, .attackType = Sprites::ATTACK_KNOCK_BACK, .needShoved = needShoved});
}
