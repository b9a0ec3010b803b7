#include "playthrough/PlayerSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/InventoryItem.h"
#include "items/PlayerProfile.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::shared_ptr<Player> PlayerSteps::player() {
    return Player::players.empty() ? nullptr : Player::players.front();
}

bool PlayerSteps::standing(Int place) {
    return PlayDriver::inPlace(place) && player() != nullptr;
}

bool PlayerSteps::onWorldMap() {
    Float x = 0, z = 0;
    return PlayDriver::inPlace(WORLD_MAP) && PlayDriver::mapTokenPosition(x, z);
}

std::shared_ptr<GameObject> PlayerSteps::nearestWhere(const std::function<bool(const GameObject&)>& is) {
    std::shared_ptr<GameObject> best;
    auto p = player();
    for (const auto& object : Sprites::sprite) {
        if (!object || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !is(*object)) continue;
        if (!best || !p || std::abs(object->x - p->x) < std::abs(best->x - p->x)) best = object;
    }
    return best;
}

bool PlayerSteps::walkTo(Float x, Float z, Float near, Int limit, const std::string& what,
                         const std::function<bool()>& stop) {
    const Int start = play.frameCount();
    while (play.frameCount() - start < limit && !play.exited()) {
        if (stop && stop()) return true;
        auto p = player();
        if (!p) {
            play.frames(1);
            continue;
        }
        // Each axis is steered while it is more than a third of `near` off.
        const Float slack = near / 3;
        std::vector<Int> keys;
        if (x - p->x > slack) keys.push_back(KeyCodes::RIGHT);
        if (p->x - x > slack) keys.push_back(KeyCodes::LEFT);
        if (z - p->z > slack) keys.push_back(KeyCodes::DOWN);
        if (p->z - z > slack) keys.push_back(KeyCodes::UP);
        if (keys.empty() || std::hypot(p->x - x, p->z - z) < near) return true;
        for (Int key : keys) play.keyDown(key);
        play.frames(STRIDE);
        for (Int key : keys) play.keyUp(key);
        play.frames(1);
    }
    if (stop && stop()) return true;
    auto p = player();
    if (p && std::hypot(p->x - x, p->z - z) < near) return true;
    ADD_FAILURE() << "could not walk to " << what << " (" << x << ", " << z << ") in " << limit << " frames; "
                  << PlayDriver::where();
    return false;
}

bool PlayerSteps::enterMapLocation(const std::string& name, Int place, Int limit) {
    Float x = 0, z = 0;
    if (!PlayDriver::mapLocation(name, x, z)) {
        ADD_FAILURE() << "no map location " << name << "; " << PlayDriver::where();
        return false;
    }
    if (!play.walkMapTokenTo(x, z, 60, limit, name)) return false;
    play.press(TALK);
    return play.until([place] { return standing(place); }, 30 * PlayDriver::FPS, name);
}

void PlayerSteps::walkToward(Float x, Float near) {
    auto p = player();
    if (!p) return play.frames(STRIDE);
    if (std::abs(p->x - x) <= near) return play.frames(STRIDE);
    const Int dir = x > p->x ? 1 : -1;
    const Int key = dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
    const Int ahead = Map::xToColumn(p->x + dir * 60);
    const Int feet = Map::yToRow(p->y - 1);
    if (Map::solid(ahead, feet)) play.press({key, JUMP}, 14);
    else play.press(key, STRIDE);
}

void PlayerSteps::face(Float x) {
    auto p = player();
    if (!p) return;
    const Int dir = x > p->x ? 1 : -1;
    if (p->facing != dir) play.press(dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT, PlayDriver::MIN_HOLD);
}

Int PlayerSteps::carried(Int item) {
    auto p = player();
    if (!p || !p->playerProfile) return 0;
    for (const auto* list : p->playerProfile->inventory) {
        for (const auto& held : *list) {
            if (held->item == item) return held->ammo;
        }
    }
    return 0;
}

bool PlayerSteps::talkThrough(Int limit, const std::string& what) {
    const Int start = play.frameCount();
    while (Conversation::inConversation && play.frameCount() - start < limit && !play.exited()) {
        play.press(TALK);
        play.frames(4);
    }
    if (!Conversation::inConversation) return true;
    ADD_FAILURE() << what << " still runs after " << limit << " frames; " << PlayDriver::where();
    return false;
}

bool PlayerSteps::walkOutToTheMap(Int key, Int limit, const std::string& what) {
    return play.until(
        [this, key] {
            if (Conversation::inConversation) {
                play.press(TALK);
            } else {
                play.keyDown(key);
                play.frames(STRIDE);
                play.keyUp(key);
            }
            return onWorldMap();
        },
        limit, what);
}

void PlayerSteps::strike(const std::shared_ptr<GameObject>& target, Float reach) {
    auto p = player();
    if (!p || !target) return play.frames(STRIDE);
    if (std::abs(target->x - p->x) > reach) return walkToward(target->x, reach);
    face(target->x);
    play.press(SWORD);
}

void PlayerSteps::collect(const std::shared_ptr<GameObject>& thing) {
    auto p = player();
    if (!p || !thing) return play.frames(STRIDE);
    if (std::abs(thing->x - p->x) > 30) return walkToward(thing->x, 30);
    if (p->y - thing->y > 60) play.press(JUMP, 14);
    else play.frames(STRIDE);
}
