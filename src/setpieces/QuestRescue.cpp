/*
 * Runs a creature through three states: waiting on the ground, a short pause after being touched,
 * and flying behind the player who touched it. The pause ends by taking the shared follower slot,
 * writing the quest consequence and showing the banner. Outside the waiting state a spring pulls
 * the scale back to targetScale, so code that wants a visible pop just sets the scale higher and
 * lets it settle.
 */
#include "setpieces/QuestRescue.h"

#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "setpieces/QuestCondition.h"
#include "setpieces/QuestItem.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

QuestRescue::QuestRescue() {
    type = Sprites::QUEST_RESCUE;
    fileName = "questRescue";
    width = 70;
    height = 36;
    state = Sprites::STATE_ON;
    alignment = 48;
    rotation = 0.001;
    canBubble = true;
    layer = 3;
    (*properties)[QuestCondition::CONDITION_VARIABLE] = "";
    (*properties)[QuestCondition::CONDITION_VALUE] = "";
    (*properties)[QuestCondition::CONSEQUENCE_VARIABLE] = "";
    (*properties)[QuestCondition::CONSEQUENCE_VALUE] = "";
}

void QuestRescue::start() {
    // The condition is read once, before any other setup, so a creature that is not needed is
    // marked for clearing without being placed.
    if (!QuestCondition::holds(*this)) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    y -= height / 2;
    GameObject::start();
    bob = Utils::randomFloat(0, 5);
    changeState(Sprites::STATE_IDLE);
    IMAGE_WINGS = Tilesheets::game ? Tilesheets::game->getIndex("HotDogCannonWings0001") : -1;
    if (Map::inTown == 1) targetScale = 1.4;
}

void QuestRescue::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ACTIVE) {
        vy = 0;
        xScale = yScale = targetScale + 0.2;
    } else if (newState == Sprites::STATE_ANTICIPATION) {
        vy = 0;
        timer = PAUSE_FRAMES;
        xScale = yScale = targetScale + 0.2;
    }
}

void QuestRescue::update() {
    switch (state) {
        case Sprites::STATE_IDLE:
            // On the pickup frame the rest of the update is skipped, so the pause begins with the
            // enlarged scale untouched by the spring.
            if (!updateWaiting()) return;
            break;
        case Sprites::STATE_ANTICIPATION: updatePause(); break;
        case Sprites::STATE_ACTIVE: updateFollowing(); break;
        default: break;
    }
    if (state != Sprites::STATE_IDLE) {
        const Float stiffness = 0.3, damping = 0.7;
        // From 1.2 with a target of 1, the first step gives a speed of (0 - 0.06) * 0.7 = -0.042
        // and a scale of 1.158. The damping factor makes the swing die out.
        xScaleSpeed = (xScaleSpeed + (targetScale - xScale) * stiffness) * damping;
        xScale += xScaleSpeed;
        yScaleSpeed = (yScaleSpeed + (targetScale - yScale) * stiffness) * damping;
        yScale += yScaleSpeed;
    }
    beatWings();
    const Int h = frameHeight / 2;
    // Shifts the picture so that its lower edge stays put while it stretches: with h at 40 and a
    // yScale of 1.2 it is drawn 8 px higher.
    vo = h - yScale * h;
    GameObject::update();
}

bool QuestRescue::updateWaiting() {
    yScale = targetScale + 0.05 * std::cos(bob);
    xScale = targetScale - 0.02 * std::cos(bob);
    bob += 0.04;
    if (Sprites::onGround(this)) {
        // One rescued creature follows the players at a time. An escort
        // companion (the farmer, the pirate lady) travels in the same slot
        // for whole areas of the story, so it does not block a rescue: the
        // creature takes the slot and both fly along.
        const bool rescueHeld = std::dynamic_pointer_cast<QuestRescue>(Player::hasFollower) != nullptr;
        // The countdown comes first in the test, so it goes on while another rescued creature
        // holds the slot. After a landing sets out from 20, the 20th ground frame is the first to
        // pass.
        if (pickupWait-- <= 1 && !rescueHeld) {
            for (const auto& p : Player::players) {
                if (!p || !Sprites::areColliding(this, p.get()) || !p->canBeHit || p->grounded <= 0) continue;
                target = p;
                changeState(Sprites::STATE_ANTICIPATION);
                return false;
            }
        }
    } else {
        pickupWait = PICKUP_WAIT;
    }
    vy += 0.5;
    Sprites::move(this, 1);
    return true;
}

void QuestRescue::updatePause() {
    // Returns for 45 frames and acts on the 46th.
    if (timer-- > 0) return;
    Player::hasFollower = shared_from_this();
    QuestCondition::writeConsequence(*this);
    changeState(Sprites::STATE_ACTIVE);
    QuestItem::showBanner();
}

void QuestRescue::updateFollowing() {
    if (!target) return;
    // Closes a twentieth of the gap to a point 5 px behind the target. For a target at 500 facing
    // right and a creature at 295 that is (495 - 295) / 20 = 10 px, which also tilts it by a third
    // of a radian.
    const Float step = (target->x - 5 * target->facing - x) / 20;
    vx = step;
    x += step;
    if (Map::inTown == 1) {
        vz = (target->z - 1 - z) / 20;
        z += vz;
    }
    rotation = step == 0 ? 0.001 : step / 30;
    y += 0.5 * std::cos(bob);
    bob += 0.1;
    // The hover height grows with the scale: 150 px above the target normally, 210 px at the town
    // scale of 1.4.
    y += (target->y - 150 * targetScale - y) / 20;
    if (facing == -1 && x > target->x) {
        facing = 1;
        xScale = targetScale + 0.1;
    } else if (facing == 1 && target->x > x) {
        facing = -1;
        xScale = targetScale + 0.1;
    }
}

void QuestRescue::beatWings() {
    animTick += 1;
    // The wing picture changes every second frame and runs 0, 1, 2, 1, 0, so a full beat takes
    // eight frames. The direction flips at either end, which keeps the index within the three
    // pictures.
    if (animTick % 2 == 0) wingFrames += wingFramesDir;
    if (wingFrames >= 2) {
        wingFramesDir = -1;
    } else if (wingFrames <= 0) {
        wingFramesDir = 1;
    }
}

void QuestRescue::clear() {
    // A creature that leaves (its level ends) frees the follower slot.
    if (Player::hasFollower.get() == this) Player::hasFollower = nullptr;
    target = nullptr;
    GameObject::clear();
}

void QuestRescue::draw(Float r, Float g, Float b) {
    // The wings are drawn before the body so that the body covers their roots.
    if (visible && state == Sprites::STATE_ACTIVE && Tilesheets::game && IMAGE_WINGS >= 0) {
        Tilesheets::game->draw(IMAGE_WINGS + wingFrames, x + facing * (40 - ho) - Map::cameraLeft,
                               y - 65 * yScale - Map::cameraTop + vo + z, 48, facing >= 0, alpha, rotation, xScale,
                               yScale, red, green, blue);
    }
    GameObject::draw(r, g, b);
}
