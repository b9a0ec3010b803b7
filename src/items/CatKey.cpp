/*
 * Drives the winged key through its states: it rests until a player takes it, lifts, trails the
 * carrier and finally flies into a basket and dies. update() runs one handler per state, and
 * changeState() prepares the timer, frame or velocity for the state being entered. Key and carrier
 * refer to each other through target and hasCat, so both links must be undone when the key ends. A
 * basket has to set target before switching the key to STATE_OFF.
 */
#include "items/CatKey.h"

#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PickupEffects.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Frames of the lift before the key is carried (the countdown ends on the
// 46th).
constexpr Int LIFT_TIMER = 45;
}  // namespace

CatKey::CatKey() {
    type = Sprites::CAT_KEY;
    fileName = "CatKey0001";
    width = 70;
    height = 36;
    state = Sprites::STATE_ON;
    alignment = 48;
    rotation = 0.001;
    canBubble = true;
}

void CatKey::start() {
    y -= 15;
    GameObject::start();
    bob = Utils::randomFloat(0, 5);
    changeState(Sprites::STATE_IDLE);
    IMAGE_WINGS = Tilesheets::game ? Tilesheets::game->getIndex("HotDogCannonWings0001") : -1;
}

void CatKey::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_ACTIVE:
            vy = 0;
            frame = 2;
            xScale = yScale = 1.2;
            break;
        case Sprites::STATE_ANTICIPATION:
            vy = 0;
            frame = 1;
            timer = LIFT_TIMER;
            xScale = yScale = 1.2;
            break;
        case Sprites::STATE_OFF:
            vy = 0;
            if (target) {
                angle = Utils::angleBetweenPoints(x, y, target->x, target->y);
                vx = std::cos(angle) * -FLIGHT_SPEED;
                vy = std::sin(angle) * -FLIGHT_SPEED;
                // Whole updates needed at 5 pixels each: 150 pixels give 30. The basket receives
                // the same count, replacing its own, so that it opens as the key arrives.
                timer = static_cast<Int>(
                    std::ceil(Utils::distanceBetweenPoints(x, y, target->x, target->y) / FLIGHT_SPEED));
                target->timer = timer;
            }
            break;
        default: break;
    }
}

void CatKey::update() {
    GameObject::update();
    switch (state) {
        case Sprites::STATE_IDLE:
            if (updateResting()) return;
            break;
        case Sprites::STATE_ANTICIPATION: updateLifting(); break;
        case Sprites::STATE_ACTIVE: updateCarried(); break;
        case Sprites::STATE_OFF: updateFlying(); break;
        default: break;
    }
    if (state != Sprites::STATE_IDLE) {
        PickupEffects::spring(xScale, xScaleSpeed, 0.3, 0.7);
        PickupEffects::spring(yScale, yScaleSpeed, 0.3, 0.7);
    }
    if (++animTick % 2 == 0) {
        // Plays frames 0, 1, 2, 1, 0, moving every second update; draw() adds the value to
        // IMAGE_WINGS, so it must stay within 0 to 2.
        wingFrames += wingFramesDir;
        if (wingFrames >= 2) wingFramesDir = -1;
        if (wingFrames <= 0) wingFramesDir = 1;
    }
    vo = (frameHeight / 2.0) * (1 - yScale);
}

bool CatKey::updateResting() {
    yScale = 1 + 0.05 * std::cos(bob);
    xScale = 1 - 0.02 * std::cos(bob);
    bob += 0.04;
    if (Sprites::onGround(this)) {
        // After a fall this reads 20 on the first grounded update and passes on the 20th; being in
        // the air sets it back to 20. Later values drop below 1 and keep passing.
        if (pickupWait-- <= 1) {
            for (const auto& p : Player::players) {
                if (!p || !Sprites::areColliding(this, p.get()) || !p->canBeHit || p->grounded <= 0 || p->hasCat)
                    continue;
                target = p;
                changeState(Sprites::STATE_ANTICIPATION);
                return true;
            }
        }
        frame = 0;
    } else {
        pickupWait = REST_FRAMES;
        frame = 1;
    }
    vy += 0.5;
    Sprites::move(this, 1);
    return false;
}

void CatKey::updateLifting() {
    if (timer-- > 0) return;
    // hasCat is filled only when the lift ends, so a basket takes no notice of the key before
    // then. The cast yields null when target is empty or not a player.
    if (auto* carrier = dynamic_cast<Player*>(target.get()))
        carrier->hasCat = std::static_pointer_cast<CatKey>(shared_from_this());
    changeState(Sprites::STATE_ACTIVE);
}

void CatKey::updateCarried() {
    if (!target) return;
    // Covers a twentieth of the gap to a point 5 pixels behind the player, so the key slows as it
    // closes in: 100 pixels away it moves 5.
    vx = (target->x - 5 * target->facing - x) / 20;
    rotation = vx / 30;
    if (rotation == 0) rotation = 0.001;
    x += vx;
    y += std::cos(bob) * 0.5;
    bob += 0.1;
    y += (target->y - y - CARRY_HEIGHT) / 20;
    if (facing == 1 && x < target->x) {
        facing = -1;
        xScale = 1.1;
    } else if (facing == -1 && x > target->x) {
        facing = 1;
        xScale = 1.1;
    }
}

void CatKey::updateFlying() {
    x += vx;
    y += vy;
    if (timer-- <= 1) die();
}

void CatKey::releaseCarrier() {
    // Clears hasCat only if it still refers to this key, so a different key held by the player is
    // left alone.
    if (auto* carrier = dynamic_cast<Player*>(target.get()))
        if (carrier->hasCat.get() == this) carrier->hasCat = nullptr;
}

void CatKey::die() {
    if (target && state != Sprites::STATE_ABOUT_TO_BE_CLEARED && state != Sprites::STATE_OFF) releaseCarrier();
    target = nullptr;
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void CatKey::clear() {
    releaseCarrier();
    target = nullptr;
    GameObject::clear();
}

void CatKey::draw(Float r, Float g, Float b) {
    if ((state == Sprites::STATE_ACTIVE || state == Sprites::STATE_OFF) && visible && IMAGE_WINGS >= 0 &&
        Tilesheets::game) {
        // Drawn before the key itself, so the wings lie behind it.
        Tilesheets::game->draw(IMAGE_WINGS + wingFrames, x - facing * (ho - 40) - Map::cameraLeft,
                               y - 50 - Map::cameraTop + vo + z, 48, facing >= 0, alpha, rotation, xScale, yScale,
                               red * r, green * g, blue * b);
    }
    GameObject::draw(r, g, b);
}
