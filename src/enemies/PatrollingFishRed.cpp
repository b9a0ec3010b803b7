/*
 * Adds a chase to the patrolling head. Idle patrols and counts `timer` down until it may look for
 * players; moving steers at `target` and uses the same `timer` to count frames out of sight. The
 * ways out of a chase lead through `changeState`, which drops the target and reloads the timer.
 */
#include "enemies/PatrollingFishRed.h"

#include <cmath>

#include "effects/PopUpParticle.h"
#include "enemies/FishTailRed.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

// Size, damage and layer stay those of the plain head; only the image and the type differ.
PatrollingFishRed::PatrollingFishRed() : PatrollingFish("redJellyHead") {
    type = Sprites::RED_JELLY_FISH;
}

// Called from the base `start`, not from a constructor, so this override is the one that runs.
std::shared_ptr<GameObject> PatrollingFishRed::makeSegment(const std::shared_ptr<GameObject>& followed,
                                                           Int segmentDamage) {
    return std::make_shared<FishTailRed>(followed, segmentDamage);
}

void PatrollingFishRed::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_MOVING) {
        mark("exclamation_mark");
    } else if (newState == Sprites::STATE_IDLE) {
        target = nullptr;
        timer = PAUSE;
        mark("question_mark");
    }
}

void PatrollingFishRed::mark(const std::string& image) {
    auto sign = std::make_shared<PopUpParticle>(
        PopUpParticle::Params{.image = image, .target = shared_from_this(), .yDist = -30});
    Sprites::add(sign, true, false, x, y - 30, z);
}

void PatrollingFishRed::update() {
    springScales();
    if (state == Sprites::STATE_IDLE) {
        patrol();
        // Never clamped: a long patrol drives the timer far below zero, and a
        // chase then needs that many more frames out of sight to give up.
        if (timer-- <= 1) lookForPlayers();
    } else if (state == Sprites::STATE_MOVING) {
        // When the chase ends, the move, the hit and the base update are skipped for this frame.
        if (chase()) return;
    }
    turnToHeading();
    inWater = false;
    Sprites::move(this);
    hurtTouching(false);
    GameObject::update();
}

void PatrollingFishRed::lookForPlayers() {
    for (const auto& p : Player::players) {
        // Players out of the water or invincible are passed over, since `chase` would give up on
        // them at once.
        if (!p || !p->inWater || p->invincible > 0) continue;
        if (!Map::canSeePoint(x, y, p->x, p->y)) continue;
        target = p;
        changeState(Sprites::STATE_MOVING);
    }
}

bool PatrollingFishRed::chase() {
    if (!target) {
        changeState(Sprites::STATE_IDLE);
        return true;
    }
    // Splits a speed of 2 along the line to the target: 30 pixels right and 40 down gives 1.2 and
    // 1.6.
    const Float a = Utils::angleBetweenPoints(target->x, target->y, x, y);
    vx = 2 * std::cos(a);
    vy = 2 * std::sin(a);
    if (Map::canSeePoint(x, y, target->x, target->y)) {
        // Seen frames pay back hidden ones, but not below zero. Starting from 0, 30 hidden, 10
        // seen and 26 hidden frames reach 46 and end the chase.
        if (timer > 0) --timer;
    } else {
        ++timer;
    }
    if (timer >= GIVE_UP) {
        changeState(Sprites::STATE_IDLE);
        return true;
    }
    if (!target->inWater || target->state == Sprites::STATE_DAZED ||
        target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || target->invincible > 0) {
        changeState(Sprites::STATE_IDLE);
        return true;
    }
    return false;
}

// Any wall, floor or ceiling ends a chase.
void PatrollingFishRed::verticalCollision(Int direction) {
    bobDir = -bobDir;
    bob = -bob;
    // This drops `target`, which `update` reads only in `chase`, before the move.
    if (state == Sprites::STATE_MOVING) changeState(Sprites::STATE_IDLE);
    GameObject::verticalCollision(direction);
}

void PatrollingFishRed::horizontalCollision(Int direction, bool keepMoving) {
    dir = -dir;
    if (state == Sprites::STATE_MOVING) changeState(Sprites::STATE_IDLE);
    GameObject::horizontalCollision(direction, keepMoving);
}
