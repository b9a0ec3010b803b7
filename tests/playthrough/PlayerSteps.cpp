#include "playthrough/PlayerSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/Enemy.h"
#include "items/Coin.h"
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

std::shared_ptr<GameObject> PlayerSteps::foeNear(Float reach) {
    auto p = player();
    if (!p) return nullptr;
    std::shared_ptr<GameObject> best;
    for (const auto& object : Sprites::sprite) {
        auto foe = std::dynamic_pointer_cast<Enemy>(object);
        if (!foe || !foe->visible || !foe->canBeHit || foe->hp <= 0 ||
            foe->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
            continue;
        if (std::abs(foe->x - p->x) > reach || std::abs(foe->y - p->y) > 120) continue;
        if (!best || std::abs(foe->x - p->x) < std::abs(best->x - p->x)) best = foe;
    }
    return best;
}

bool PlayerSteps::walkRoad(Float x, Int limit, const std::string& what, Float near,
                           const std::function<bool()>& stop) {
    constexpr Float SWORD_REACH = 110;
    const Int start = play.frameCount();
    Float lastX = -1e9;
    Int stuck = 0;
    Float hpAtSwing = -1;
    while (play.frameCount() - start < limit && !play.exited()) {
        if (stop && stop()) {
            play.releaseAll();
            return true;
        }
        auto p = player();
        // Talks, the way in and other scenes move the player themselves.
        const bool free = p && !Conversation::inConversation && p->state != Sprites::STATE_ENTER_LEVEL &&
                          p->state != Sprites::STATE_ACTIVATE_SWITCH && p->state != Sprites::STATE_ITEM_GET;
        if (!free) {
            play.releaseAll();
            play.frames(STRIDE);
            lastX = -1e9;
            continue;
        }
        const Float dx = x - p->x;
        if (std::abs(dx) < near) {
            play.releaseAll();
            return true;
        }
        const Int dir = dx > 0 ? 1 : -1;
        const Int arrow = dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT;
        const Int other = dir > 0 ? KeyCodes::LEFT : KeyCodes::RIGHT;
        stuck = std::abs(p->x - lastX) < 2 ? stuck + 1 : 0;
        lastX = p->x;
        const Int column = Map::xToColumn(p->x), feet = Map::yToRow(p->y - 1);
        const Int ahead = Map::xToColumn(p->x + dir * 70);
        const bool wall = Map::solid(ahead, feet) || Map::solid(ahead, feet - 1);
        const bool pit = Map::solid(column, feet + 1) && !Map::solid(ahead, feet + 1) && !Map::solid(ahead, feet + 2) &&
                         !Map::waterTile(ahead, feet + 1);
        // The coin line: the nearest coin a little ahead, up to a jump above
        // the feet or down in the water.
        std::shared_ptr<GameObject> coin;
        for (const auto& object : Sprites::sprite) {
            if (!std::dynamic_pointer_cast<Coin>(object) || !object->visible ||
                object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
                continue;
            const Float along = (object->x - p->x) * dir;
            if (along < -30 || along > 200 || object->y < p->y - 260 || object->y > p->y + 200) continue;
            if (!coin || std::abs(object->x - p->x) < std::abs(coin->x - p->x)) coin = object;
        }
        auto foe = foeNear(300);
        if (p->state == Sprites::STATE_SWIMMING) {
            // After a coin in the water, else up and on, out of it.
            if (play.isDown(other)) play.keyUp(other);
            const bool dive = coin && coin->y > p->y - 20;
            play.press({arrow, dive ? KeyCodes::DOWN : KeyCodes::UP}, 20);
        } else if (foe && std::abs(foe->x - p->x) < SWORD_REACH + 150 && p->grounded > 0) {
            const Int toward = foe->x > p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
            const Int away = foe->x > p->x ? KeyCodes::LEFT : KeyCodes::RIGHT;
            play.releaseAll();
            if (hpAtSwing >= 0 && p->hp < hpAtSwing) {
                // Struck: a step back out of its reach, then in again.
                play.press(away, 20);
                hpAtSwing = -1;
            } else if (std::abs(foe->x - p->x) < SWORD_REACH) {
                if ((foe->x > p->x) != (p->facing > 0)) play.press(toward);
                play.press(SWORD);
                hpAtSwing = p->hp;
            } else {
                play.press(toward, STRIDE);
            }
        } else if (p->grounded > 0 && (wall || pit || stuck >= 3 ||
                                       (coin && std::abs(coin->x - p->x) < 50 && coin->y < p->y - 90))) {
            if (play.isDown(other)) play.keyUp(other);
            if (!play.isDown(arrow)) play.keyDown(arrow);
            play.press(JUMP, 16);
            stuck = 0;
        } else {
            if (play.isDown(other)) play.keyUp(other);
            if (!play.isDown(arrow)) play.keyDown(arrow);
            play.frames(PlayDriver::MIN_HOLD);
        }
    }
    play.releaseAll();
    if (stop && stop()) return true;
    ADD_FAILURE() << "never got to " << what << " (x " << x << ") in " << limit << " frames; " << PlayDriver::where();
    return false;
}

bool PlayerSteps::activateAt(Float x, const std::string& what) {
    if (!walkRoad(x, 30 * PlayDriver::FPS, what, 25)) return false;
    play.frames(10);
    play.press(ACTIVATE);
    play.frames(100);
    return true;
}

bool PlayerSteps::strikeUntil(const std::shared_ptr<GameObject>& thing, const std::function<bool()>& done,
                              const std::string& what) {
    if (!thing) {
        ADD_FAILURE() << "no " << what << "; " << PlayDriver::where();
        return false;
    }
    for (Int spent = 0; spent < 20 * PlayDriver::FPS; spent += STRIDE) {
        if (done()) return true;
        strike(thing, 90);
    }
    if (done()) return true;
    ADD_FAILURE() << what << " never gave way; " << PlayDriver::where();
    return false;
}
