/*
 * Runs a flying companion from a per-frame update that picks one behaviour: parking during a
 * conversation, following at quest value 1 while idle, or the subclass's own exit at 2. Following
 * turns the target's position and facing into a goal point, the goal into an angle and a speed,
 * and those into a velocity added to the position here. Angle and speed persist between frames,
 * which gives the gliding starts and stops. Subclasses supply the quest value, the rig and the
 * exit.
 */
#include "setpieces/QuestFollower.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "effects/Anim.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/ShopKeeper.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

QuestFollower::QuestFollower(std::shared_ptr<GameObject> target, Float townScale, Int layer)
    : townScale(townScale) {
    alignment = 48;
    rotation = 0.001;
    canBubble = true;
    this->layer = Map::inTown != 0 ? layer - 1 : layer;
    this->target = std::move(target);
    hasShadow = Map::inTown != 0;
}

Float QuestFollower::skeletonScale() const { return Map::inTown != 0 ? townScale : 0.6; }

void QuestFollower::start() {
    GameObject::start();
    try {
        makeRig(skeletonScale());
    } catch (const std::exception& e) {
        // A broken skeleton leaves the follower without one; it still flies.
        TRACE(std::string("quest follower: ") + e.what());
        rig = nullptr;
    }
    alwaysOnScreen = true;
    // Starting from the target's present facing puts the first goal on the right side without
    // waiting out the turn delay.
    distFacing = target ? target->facing : facing;
}

std::shared_ptr<GameObject> QuestFollower::findNode() { return PathNode::getNodeByName("joegoto"); }

void QuestFollower::update() {
    if (Conversation::inConversation) {
        if (Map::inTown == 0) {
            if (auto node = findNode()) {
                // Each frame covers a fifteenth of the gap left, so 150 px away means a step of 10
                // px, then ever smaller ones as it settles at the node.
                x += (node->x - x) / 15;
                y += (node->y - y) / 15;
            }
        }
    } else if (questValue() == 1 && state == Sprites::STATE_IDLE) {
        follow();
    } else if (questValue() == 2) {
        leave();
    }
    GameObject::update();
}

void QuestFollower::brake() {
    // From the top speed of 6 this takes 30 calls to reach a standstill. The clamp keeps the speed
    // from going negative, which would send the follower backwards along its aim.
    if (moveSpeed > 0) moveSpeed = std::max(0.0, moveSpeed - 0.2);
}

void QuestFollower::follow() {
    if (!target) return;
    // The aim is not updated while the target is attacked, so the follower coasts along its last
    // heading as it slows.
    if (target->attacker_left || target->attacker_right) {
        brake();
        vx = std::cos(aim) * moveSpeed;
        vy = std::sin(aim) * moveSpeed;
    } else {
        // Turning back before the delay has run out clears the counter, so a short turn does not
        // swing the goal 400 px across to the target's other side.
        if (target->facing == distFacing) {
            turnCounter = 0;
        } else if (turnCounter++ >= TURN_FRAMES) {
            distFacing = target->facing;
        }
        Float gx = target->x - GOAL_DISTANCE * distFacing;
        if (Map::inTown == 1) gx = besideTheCounter(gx);
        const Float gy = target->y - 20;
        if (Utils::distanceBetweenPoints(gx, gy, x, y) > REST_RADIUS) {
            // The goal is passed first so that the angle points from the follower to it and a
            // positive speed closes the gap.
            aim = Utils::angleBetweenPoints(gx, gy, x, y);
            if (moveSpeed < MAX_SPEED) moveSpeed += 0.1;
        } else {
            brake();
        }
        vx = std::cos(aim) * moveSpeed;
        if (Map::inTown == 1) {
            vz = (target->z - 1 - z) / 20;
        } else {
            vy = std::sin(aim) * moveSpeed;
        }
        followed();
    }
    if (Map::inTown == 1) z += vz;
    x += vx;
    y += vy;
    rotation = vx / 40;
    if (facing == -1 && x > target->x) {
        facing = 1;
    } else if (facing == 1 && x < target->x) {
        facing = -1;
    }
}

Float QuestFollower::besideTheCounter(Float gx) {
    // In a shop the follower waits beyond the nearer end of the counter,
    // never between the player and the keeper, over the goods or the box.
    const auto span = ShopKeeper::counterSpan();
    if (!span) return gx;
    const auto [left, right] = *span;
    if (gx <= left - COUNTER_CLEARANCE || gx >= right + COUNTER_CLEARANCE) return gx;
    // With a counter from 400 to 700, a goal of 500 is 100 from the left end and 200 from the
    // right, so it becomes 240. A goal in the exact middle goes right.
    return gx - left < right - gx ? left - COUNTER_CLEARANCE : right + COUNTER_CLEARANCE;
}

void QuestFollower::addHeart(Float px, Float py, Float pz) {
    const Float hvx = Utils::randomFloat(-1, 1);
    auto heart = std::make_shared<Anim>(Anim::Params{.image = "heart",
                                                     .fade = 0.01,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = 5,
                                                     .weight = 0,
                                                     .frames = 0,
                                                     .vx = hvx,
                                                     .vy = 1,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 0.1,
                                                     .frameRate = 1});
    const Float ox = Utils::randomFloat(-50, 50);
    const Float oy = Utils::randomFloat(0, 100);
    Sprites::add(heart, true, true, px + ox, py - oy, pz);
}

// The slot is emptied just when this object holds it, because a rescued creature may have taken it
// over and must stay registered.
void QuestFollower::clear() {
    // A follower that leaves, or whose level ends, frees the follower slot.
    if (Player::hasFollower.get() == this) Player::hasFollower = nullptr;
    target = nullptr;
    GameObject::clear();
}
