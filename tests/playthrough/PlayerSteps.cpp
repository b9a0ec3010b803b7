#include "playthrough/PlayerSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/ArenaEntrance.h"
#include "bosses/Arena_Director.h"
#include "bosses/Boss_treevale.h"
#include "bosses/Boss_treevale_fist.h"
#include "bosses/Boss_treevale_mum.h"
#include "bosses/Boss_treevale_root.h"
#include "bosses/Boss_treevale_treeling.h"
#include "bosses/RubyBox.h"
#include "enemies/Enemy.h"
#include "enemies/PathNode.h"
#include "enemies/ranged/BlueGhost.h"
#include "enemies/ranged/FlyingProjectileEnemy.h"
#include "enemies/ranged/ProjectileSpawns.h"
#include "items/Chest.h"
#include "items/Coin.h"
#include "items/Exp.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/LevelUp.h"
#include "items/Loot.h"
#include "items/PlayerProfile.h"
#include "levelobjects/FlyingSwingingAxe.h"
#include "levelobjects/SwingingAxe.h"
#include "world/Impact.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/Quests.h"
#include "quests/ShopKeeper.h"
#include "quests/Town_auto_conversation.h"
#include "setpieces/Tutorialcake.h"
#include "setpieces/Tutorialfather.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"
#include "world/Utils.h"
#include "worldmap/MapLocation.h"
#include "worldmap/Mapwhale.h"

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

bool PlayerSteps::onAnyWorldMap() {
    Float x = 0, z = 0;
    return (PlayDriver::inPlace(WORLD_MAP) || PlayDriver::inPlace(934) || PlayDriver::inPlace(935)) &&
           PlayDriver::mapTokenPosition(x, z);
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
    // A location the story has just revealed or unlocked is shown first, the
    // camera on it; the token goes once every reveal is over.
    if (!play.until(
            [&] {
                auto location = MapLocation::getLocationByName(name);
                return onAnyWorldMap() && location && location->visible && !location->lock &&
                       location->state == Sprites::STATE_IDLE && !MapLocation::pendingReveal();
            },
            30 * PlayDriver::FPS, name + " shown and open on the world map"))
        return false;
    Float x = 0, z = 0;
    if (!PlayDriver::mapLocation(name, x, z)) {
        ADD_FAILURE() << "no map location " << name << "; " << PlayDriver::where();
        return false;
    }
    if (!play.walkMapTokenTo(x, z, 60, limit, name)) return false;
    // The button is pressed once the pad prompts: a token that stands on it
    // as the map comes in (a game continued there) takes no input until it
    // has appeared.
    if (!play.until(
            [&] {
                auto location = MapLocation::getLocationByName(name);
                return location && location->showInstruction && location->controlinstruction;
            },
            5 * PlayDriver::FPS, name + "'s prompt"))
        return false;
    play.press(TALK);
    return play.until(
        [place] {
            return place == LEVEL_SET ? PlayDriver::inLevel() && Map::place < WORLD_MAP && player() != nullptr
                                      : standing(place);
        },
        30 * PlayDriver::FPS, name);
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
    const auto profile = p && p->playerProfile ? p->playerProfile : Main::player1;
    if (!profile) return 0;
    for (const auto* list : profile->inventory) {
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
    // The road may end in a hop (a coin over the lever): a lever answers
    // only a player standing on the ground.
    if (!play.until([] { return player() && player()->grounded > 0; }, 2 * PlayDriver::FPS, what + ": landing"))
        return false;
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

namespace {
// The level-up panel's rows, top to bottom: health, the sword, the rock.
constexpr Int ROW_HEALTH = 0;
constexpr Int ROW_SWORD = 1;
}  // namespace

Int PlayerSteps::levelUpRow() {
    const auto& panel = Game::levelup;
    if (!panel || !panel->player || !panel->player->playerProfile) return ROW_HEALTH;
    const auto& profile = *panel->player->playerProfile;
    return profile.level_strength <= 2 * profile.level_life ? ROW_SWORD : ROW_HEALTH;
}

void PlayerSteps::answerLevelUp(PlayDriver& play) {
    if (!Game::levelup) return;
    play.press(Game::levelup->currentSelection == levelUpRow() ? TALK : KeyCodes::DOWN);
}

bool PlayerSteps::resultsToTheWorldMap(Int* levelUps) {
    if (!play.until([] { return Game::endoflevel != nullptr; }, 20 * PlayDriver::FPS, "the results panel")) return false;
    bool wasUp = false;
    // The set's own world map: the main one, Crablantis's or the moon's.
    for (Int spent = 0; spent < 60 * PlayDriver::FPS && !onAnyWorldMap() && !play.exited();
         spent += PlayDriver::MIN_HOLD + 1) {
        const bool up = Game::levelup != nullptr;
        if (up && !wasUp && levelUps) ++*levelUps;
        wasUp = up;
        if (up) answerLevelUp(play);
        else play.press(TALK);
    }
    if (onAnyWorldMap()) return true;
    ADD_FAILURE() << "the results panel did not lead to the world map; " << PlayDriver::where();
    return false;
}

// ---------------------------------------------------------------- the tutorial

namespace {

constexpr Int PLACE_TUTORIAL = 921;
constexpr Int PLACE_LIGHTHOUSE = 903;

Float nodeX(const std::string& name) {
    auto node = PathNode::getNodeByName(name);
    return node ? Float{node->x} : 0;
}

}  // namespace

Int PlayerSteps::tutorialStep() {
    auto guide = Tutorialfather::getInstance();
    return guide ? guide->tutorialPosition : -1;
}

Int PlayerSteps::currentItem() {
    auto p = player();
    return p && p->inventory && p->inventory->CURRENT_ITEM ? p->inventory->CURRENT_ITEM->item : -1;
}

void PlayerSteps::chooseBombs() {
    // A hold of the item key opens the backpack; the bombs are the category
    // left of the potions.
    if (!play.holdUntil({ITEM}, [] { return player() && player()->state == Sprites::STATE_INVENTORY; },
                        3 * PlayDriver::FPS, "the backpack to open"))
        return;
    play.frames(10);
    play.press(KeyCodes::LEFT);
    play.frames(10);
    play.press(JUMP);
    play.frames(20);
}

void PlayerSteps::throwBombAt(Float x) {
    face(x);
    if (currentItem() != Inventory::ITEM_BOMB_NORMAL) chooseBombs();
    play.press(ITEM);
    play.frames(2 * PlayDriver::FPS);
}

void PlayerSteps::fightTheBlobs() {
    auto p = player();
    auto guide = Tutorialfather::getInstance();
    std::shared_ptr<GameObject> nearest;
    for (const auto& blob : guide->blobLinkages) {
        if (!blob || !blob->visible || blob->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!nearest || std::abs(blob->x - p->x) < std::abs(nearest->x - p->x)) nearest = blob;
    }
    if (!nearest) return play.frames(STRIDE);
    if (std::abs(nearest->x - p->x) > 90) return walkToward(nearest->x, 90);
    face(nearest->x);
    play.press(SWORD);
}

void PlayerSteps::tutorialMove() {
    if (Conversation::inConversation) {
        play.press(JUMP);
        play.frames(4);
        return;
    }
    auto p = player();
    auto guide = Tutorialfather::getInstance();
    if (!p || !guide) return play.frames(STRIDE);
    switch (tutorialStep()) {
        case 7:
        case 8: return walkToward(nodeX("t7") + 40);
        case 9: return walkToward(nodeX("t8"));
        case 10: return fightTheBlobs();
        case 11:
        case 12: return walkToward(nodeX("t9") - 120, 20);
        case 14:
            if (p->playerProfile && p->hp < p->playerProfile->totalHp) play.press(ITEM);
            return play.frames(STRIDE);
        case 15:
            // Off the walkway's end, down beside the guide.
            if (p->y < guide->y - 40) return walkToward(guide->x, 10);
            return walkToward(guide->x - 100, 60);
        case 16: {
            // From beside the guide, toward the blocks on the left.
            if (std::abs(p->x - (guide->x - 100)) > 60) return walkToward(guide->x - 100, 60);
            if (!guide->blockLinkages.empty()) throwBombAt(guide->blockLinkages.front()->x);
            return;
        }
        case 17: return walkToward(guide->x + 100, 60);
        case 18: {
            auto cake = Tutorialcake::getInstance();
            if (!cake) return play.frames(STRIDE);
            if (cake->state == Sprites::STATE_IDLE) {
                if (std::abs(p->x - (cake->x - 160)) > 40) return walkToward(cake->x - 160);
                return throwBombAt(cake->x);
            }
            if (cake->state == Sprites::STATE_ACTIVE) return walkToward(cake->x, 30);
            return play.frames(STRIDE);
        }
        case 20:
            // Into the villain's trap and his bombs.
            return walkToward(nodeX("mrbtrap"), 30);
        default: return walkToward(guide->x, 100);
    }
}

bool PlayerSteps::newGameSkippingTheTutorial() {
    play.press(KeyCodes::ENTER);
    if (!play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL) && player(); }, 30 * PlayDriver::FPS,
                    "the tutorial's player"))
        return false;
    play.press('4');
    return play.until([] { return PlayDriver::inPlace(PLACE_LIGHTHOUSE) && player(); }, 30 * PlayDriver::FPS,
                      "the lighthouse");
}

Int PlayerSteps::playTutorial(Int limit, const std::function<void()>& watch) {
    Int reached = 0;
    const Int start = play.frameCount();
    while (!PlayDriver::inPlace(PLACE_LIGHTHOUSE) && play.frameCount() - start < limit && !play.exited()) {
        if (PlayDriver::inPlace(PLACE_TUTORIAL)) reached = std::max(reached, tutorialStep());
        if (watch) watch();
        tutorialMove();
    }
    if (!PlayDriver::inPlace(PLACE_LIGHTHOUSE)) {
        auto guide = Tutorialfather::getInstance();
        ADD_FAILURE() << "the tutorial stopped at the guide's step " << reached << " (guide state "
                      << (guide ? std::to_string(guide->state) : std::string("gone")) << ", TUTORIAL0 "
                      << PlayDriver::quest("TUTORIAL0") << "); " << PlayDriver::where();
    }
    return reached;
}

bool PlayerSteps::hatToTheWorldMap() {
    // The granny's talk starts as the player comes to; the guide's hat lies
    // on the way out of the left edge, and its words follow the pick-up.
    if (!play.until([] { return player() != nullptr; }, 10 * PlayDriver::FPS, "the player at the lighthouse"))
        return false;
    return walkOutToTheMap(KeyCodes::LEFT, 60 * PlayDriver::FPS, "the world map from the lighthouse");
}

// ---------------------------------------------------------------- towns

bool PlayerSteps::talkTo(const std::string& name) {
    auto npc = NPC::getNPCByName(name);
    auto p = player();
    if (!npc || !p) {
        ADD_FAILURE() << "no " << name << " to talk to; " << PlayDriver::where();
        return false;
    }
    // The player stands on the side of the character where no other one is
    // nearer (the one nearest answers the key), the player's own side when
    // both are clear.
    auto clearance = [&](Float side) {
        const Float x = npc->x + side * 120;
        Float nearest = 1e9;
        for (const auto& other : NPC::NPCs)
            if (other && other != npc) nearest = std::min(nearest, std::hypot(other->x - x, other->z - npc->z));
        return nearest;
    };
    const Float own = p->x < npc->x ? -1 : 1;
    const Float side = clearance(-own) > clearance(own) && clearance(own) < 240 ? -own : own;
    // Who has just talked to a character steps out of its reach before it
    // listens again.
    if (npc->target &&
        !walkTo(npc->x + side * (NPC::TOWN_LEAVE_X + 80), npc->z, 40, 10 * PlayDriver::FPS, "away from " + name,
                [&] { return npc->target == nullptr; }))
        return false;
    if (!walkTo(npc->x + side * 120, npc->z, 40, 10 * PlayDriver::FPS, name)) return false;
    play.frames(STRIDE);
    if (Conversation::inConversation) {
        ADD_FAILURE() << name << " spoke before the key; " << PlayDriver::where();
        return false;
    }
    play.keyDown(TALK);
    const bool answered = play.until([] { return Conversation::inConversation; }, PlayDriver::MIN_HOLD,
                                     "the talk with " + name + " on one press");
    play.keyUp(TALK);
    play.frames(1);
    return answered;
}

bool PlayerSteps::walkIntoTheCall(const std::string& what) {
    std::shared_ptr<GameObject> line = nearest<Town_auto_conversation>();
    auto p = player();
    if (!line || !p) {
        ADD_FAILURE() << "no line where " << what << " calls; " << PlayDriver::where();
        return false;
    }
    if (!walkTo(line->x + 200, p->z, 40, 10 * PlayDriver::FPS, "past the line where " + what + " calls",
                [] { return Conversation::inConversation; }))
        return false;
    if (Conversation::inConversation) return true;
    ADD_FAILURE() << what << " did not call; " << PlayDriver::where();
    return false;
}

bool PlayerSteps::answerTheWheel(Int arrow) {
    if (!play.until([] { return Game::optionwheel != nullptr; }, 2 * PlayDriver::FPS, "the choice wheel"))
        return false;
    // The wheel takes no input while it opens.
    play.frames(50);
    play.press(arrow);
    play.press(TALK);
    return true;
}

bool PlayerSteps::questBanner() {
    return play.until([] { return Game::questComplete != nullptr; }, 2 * PlayDriver::FPS, "the quest banner") &&
           play.until([] { return Game::questComplete == nullptr; }, 10 * PlayDriver::FPS, "the quest banner to go");
}

bool PlayerSteps::readTheNote() {
    if (!play.until([] { return Game::ransomNote != nullptr; }, 2 * PlayDriver::FPS, "the villain's note"))
        return false;
    return play.until(
        [this] {
            if (Game::ransomNote && !Game::paused) return true;
            play.press(TALK);
            return !Game::paused;
        },
        10 * PlayDriver::FPS, "the note put away");
}

bool PlayerSteps::pause() {
    play.press('P');
    return play.until([] { return Game::pauseMenu != nullptr; }, 10, "the pause menu");
}

bool PlayerSteps::quitToTitle() {
    play.frames(35);  // the menu takes no input while it comes in
    play.press(KeyCodes::DOWN);
    play.frames(12);
    play.press(KeyCodes::DOWN);
    play.frames(12);
    play.press(TALK);
    return play.until(PlayDriver::titleReady, 20 * PlayDriver::FPS, "the title after Quit to Menu");
}

bool PlayerSteps::leaveTown(Int from, Int dx, Int dz, const std::string& what) {
    auto p = player();
    if (!p) {
        ADD_FAILURE() << "no player to walk " << what << "; " << PlayDriver::where();
        return false;
    }
    return walkTo(p->x + dx * 4000, p->z + dz * 4000, 40, 20 * PlayDriver::FPS, what,
                  [from] { return !PlayDriver::inPlace(from); });
}

bool PlayerSteps::walkOutOf(Int from, Float x, Float z, const std::string& what) {
    const Int start = play.frameCount();
    while (PlayDriver::inPlace(from) && play.frameCount() - start < 60 * PlayDriver::FPS && !play.exited()) {
        if (Conversation::inConversation) {
            if (!talkThrough(30 * PlayDriver::FPS, what + ": a talk on the way")) return false;
            continue;
        }
        if (!walkTo(x, z, 40, 20 * PlayDriver::FPS, what,
                    [from] { return Conversation::inConversation || !PlayDriver::inPlace(from); }))
            return false;
    }
    if (!PlayDriver::inPlace(from)) return true;
    ADD_FAILURE() << what << ": the place not left; " << PlayDriver::where();
    return false;
}

bool PlayerSteps::stockUp(Int town, Int shop, Int item, Int most) {
    auto p = player();
    if (!p || !PlayDriver::inPlace(town)) {
        ADD_FAILURE() << "not in the town " << town << " to shop; " << PlayDriver::where();
        return false;
    }
    // Along the street under the way up first: a player who stands by a
    // side edge and pushes toward it leaves the town there.
    auto way = std::dynamic_pointer_cast<TownEntrance>(nearestWhere([](const GameObject& object) {
        auto edge = dynamic_cast<const TownEntrance*>(&object);
        return edge && edge->townDir == TownEntrance::up;
    }));
    if (!way) {
        ADD_FAILURE() << "no way up to a shop in the town " << town << "; " << PlayDriver::where();
        return false;
    }
    const Int start = play.frameCount();
    while (std::abs(player()->x - way->x) > 40 && play.frameCount() - start < 60 * PlayDriver::FPS) {
        if (Conversation::inConversation) {
            if (!talkThrough(30 * PlayDriver::FPS, "a talk on the way to the shop")) return false;
            continue;
        }
        if (!walkTo(way->x, player()->z, 40, 20 * PlayDriver::FPS, "along the street to the way up",
                    [] { return Conversation::inConversation; }))
            return false;
        if (!PlayDriver::inPlace(town)) {
            ADD_FAILURE() << "the town left on the way to its shop; " << PlayDriver::where();
            return false;
        }
    }
    if (!walkOutOf(town, way->x, player()->z - 4000, "the edge up to the shop")) return false;
    if (!play.until([shop] { return PlayDriver::inPlace(shop) && player(); }, 30 * PlayDriver::FPS, "the shop"))
        return false;
    const Int coins = player()->playerProfile->coins;
    const Int price = ShopKeeper::priceAt(shop, item);
    Int bought = 0;
    while (carried(item) < most && player()->playerProfile->coins >= price) {
        if (!buy(item)) return false;
        ++bought;
    }
    // The bag's first good of a kind (again, once the last was drunk) is
    // looked for before it is given: the game traces it.
    play.expectedErrors("NULL ITEM!");
    std::printf("campaign: the shop %d: %d of item %d bought at %d, %d carried, %d of %d coins left\n", shop,
                bought, item, price, carried(item), player()->playerProfile->coins, coins);
    std::fflush(stdout);
    if (!walkOutOf(shop, player()->x, player()->z + 4000, "the way down from the shop")) return false;
    return play.until([town] { return PlayDriver::inPlace(town) && player(); }, 30 * PlayDriver::FPS,
                      "back in the town");
}

bool PlayerSteps::byWhaleToTheMoon() {
    // A token this far from a whale on its landward side makes it surface.
    constexpr Float BY_THE_WHALE = 160;
    constexpr Int MOON_MAP = 935;
    Float tx = 0, tz = 0;
    if (!PlayDriver::mapTokenPosition(tx, tz)) {
        ADD_FAILURE() << "no map token to take the whale; " << PlayDriver::where();
        return false;
    }
    // Continued on the moon's map: there already.
    if (Map::place == MOON_MAP) return true;
    std::shared_ptr<Mapwhale> whale;
    for (const auto& one : Mapwhale::mapwhales) {
        if (one && (!whale || std::hypot(one->x - tx, one->z - tz) < std::hypot(whale->x - tx, whale->z - tz)))
            whale = one;
    }
    if (!whale) {
        ADD_FAILURE() << "no whale on the world map; " << PlayDriver::where();
        return false;
    }
    if (!play.walkMapTokenTo(whale->x - whale->facing * BY_THE_WHALE, whale->z, 60, 90 * PlayDriver::FPS,
                             "the whale " + whale->name) ||
        !play.until([&] { return whale->state == Sprites::STATE_ANTICIPATION && whale->showInstruction; },
                    20 * PlayDriver::FPS, "the whale's prompt"))
        return false;
    play.press(TALK);
    if (!play.until([&] { return whale->state == Sprites::STATE_ACTIVE && whale->locations.size() == 4; },
                    5 * PlayDriver::FPS, "the whale's menu"))
        return false;
    Int slot = -1;
    for (Int k = 0; k < 4; ++k)
        if (whale->locations[static_cast<std::size_t>(k)] == whale->IMAGE_MOON) slot = k;
    if (slot < 0) {
        ADD_FAILURE() << "the whale " << whale->name << " offers no moon";
        return false;
    }
    // The menu's slots: up, right, down, left.
    const Int arrows[4] = {KeyCodes::UP, KeyCodes::RIGHT, KeyCodes::DOWN, KeyCodes::LEFT};
    play.frames(30);
    play.press(arrows[slot]);
    play.press(TALK);
    return play.until([] { return onAnyWorldMap() && Map::place == MOON_MAP; }, 30 * PlayDriver::FPS,
                      "the moon's world map");
}

// ---------------------------------------------------------------- items, shops, the arena

namespace {

constexpr Int PLACE_ARENA_TOWN = 904;
constexpr Int LEVEL_ARENA = 928;
// Frames before an enemy's blow lands at which the player steps back.
constexpr Int DODGE_BEFORE = 16;
// How far above the player's feet a coin is still within a jump's reach.
constexpr Float REACHABLE_HEIGHT = 200;
// A flyer's ball seen this many frames before it would meet the player is
// stepped out of the way of.
constexpr Int BALL_WATCH = 24;
// A flyer's ball drawn in place about it barely moves; a flung one flies at
// twelve pixels a frame.
constexpr Float BALL_FLYING = 4;

// The item the backpack's wheel shows chosen, -1 for none.
Int itemOnTheWheel(const Inventory& bag) {
    if (bag.selectedCategory < 0 || bag.selectedCategory >= static_cast<Int>(bag.categories.size())) return -1;
    const auto& category = bag.categories[static_cast<std::size_t>(bag.selectedCategory)];
    if (category.selectedCategory < 0 || category.selectedCategory >= static_cast<Int>(category.items.size()))
        return -1;
    return category.items[static_cast<std::size_t>(category.selectedCategory)]->item;
}

}  // namespace

bool PlayerSteps::drink(Int item) {
    auto p = player();
    if (!p || !p->inventory || carried(item) <= 0) return false;
    // The backpack opens after a hold of the item key that began with the
    // key up, while the player stands idle on the ground.
    play.keyUp(ITEM);
    play.frames(1);
    play.keyDown(ITEM);
    bool open = false;
    for (Int spent = 0; spent < PlayDriver::FPS && !open; ++spent) {
        play.frames(1);
        p = player();
        open = p && p->state == Sprites::STATE_INVENTORY;
    }
    play.keyUp(ITEM);
    if (!open) return false;
    play.frames(4);
    for (Int turn = 0; turn < 3 && p->inventory->selectedCategory != Inventory::INVENTORY_CATEGORY_POTION; ++turn) {
        play.press(p->inventory->selectedCategory < Inventory::INVENTORY_CATEGORY_POTION ? KeyCodes::RIGHT
                                                                                          : KeyCodes::LEFT);
        play.frames(2);
    }
    for (Int step = 0; step < 6 && itemOnTheWheel(*p->inventory) != item; ++step) {
        play.press(KeyCodes::DOWN);
        play.frames(2);
    }
    const Int before = carried(item);
    play.press(JUMP);
    play.frames(2);
    return carried(item) < before;
}

bool PlayerSteps::buy(Int item) {
    auto keeper = nearest<ShopKeeper>();
    if (!keeper || keeper->items.empty()) {
        ADD_FAILURE() << "no shop keeper with goods; " << PlayDriver::where();
        return false;
    }
    auto p = player();
    Float side = -1;
    const bool offered = play.until(
        [&] {
            if (keeper->currentItem && keeper->currentItem->item == item) return true;
            // Along the counter, leftward first, then back.
            if (player()->x < keeper->x - 600) side = 1;
            if (player()->x > keeper->x + 600) side = -1;
            play.press(side < 0 ? KeyCodes::LEFT : KeyCodes::RIGHT, STRIDE);
            return keeper->currentItem && keeper->currentItem->item == item;
        },
        20 * PlayDriver::FPS, "the good on offer");
    if (!offered) return false;
    const Int before = carried(item);
    play.frames(30);
    play.press(TALK);
    if (carried(item) == before + 1) return true;
    ADD_FAILURE() << "item " << item << " not bought (" << carried(item) << " carried, "
                  << (p && p->playerProfile ? p->playerProfile->coins : 0) << " coins); " << PlayDriver::where();
    return false;
}

bool PlayerSteps::inArena() {
    return PlayDriver::inLevel() && Game::currentLevel == LEVEL_ARENA && player() != nullptr &&
           nearest<Arena_Director>() != nullptr;
}

bool PlayerSteps::enterTheArenaFromTreevale() {
    auto p = player();
    if (!p) return false;
    if (!walkTo(p->x, 2000, 40, 20 * PlayDriver::FPS, "the edge down to the arena town",
                [] { return !PlayDriver::inPlace(901); }))
        return false;
    if (!play.until([] { return PlayDriver::inPlace(PLACE_ARENA_TOWN) && player(); }, 30 * PlayDriver::FPS,
                    "the arena town"))
        return false;
    // The arena town's first visit says what the arena is for.
    if (!play.until([] { return Conversation::inConversation || nearest<ArenaEntrance>() != nullptr; },
                    5 * PlayDriver::FPS, "the arena's circle"))
        return false;
    auto circle = nearest<ArenaEntrance>();
    if (!walkTo(circle->x, circle->z - 40, 30, 20 * PlayDriver::FPS, "the arena's circle",
                [] { return Conversation::inConversation; }))
        return false;
    if (Conversation::inConversation) {
        if (!talkThrough(30 * PlayDriver::FPS, "the arena town's welcome")) return false;
        if (!walkTo(circle->x, circle->z - 40, 30, 10 * PlayDriver::FPS, "the arena's circle")) return false;
    }
    play.press(SWORD);
    return play.until(inArena, 30 * PlayDriver::FPS, "the arena");
}

bool PlayerSteps::flyingFoe(const GameObject& object) {
    return object.canBeHit && (dynamic_cast<const FlyingSwingingAxe*>(&object) ||
                               dynamic_cast<const FlyingProjectileEnemy*>(&object));
}

void PlayerSteps::strikeFlying(const std::shared_ptr<GameObject>& target) {
    // Under it, or near enough below, the sword swung; one too high for a
    // swing from the ground is struck at the top of a jump.
    constexpr Float REACH = 90;
    constexpr Float GROUND_REACH = 150;
    auto p = player();
    if (!p || !target) return play.frames(STRIDE);
    if (auto axe = std::dynamic_pointer_cast<FlyingSwingingAxe>(target); axe && axe->impact) {
        // The axe's blade turns about it where it is drawn, at the pace it
        // is seen to turn: the blade's way over the next frames is followed
        // ahead, the axe struck from the edge of the sword's reach when the
        // blade keeps off the player meanwhile, and backed away from when it
        // comes round at the player.
        constexpr Float AXE_REACH_FAR = 115, AXE_REACH_NEAR = 55;
        constexpr Int STRIKE_FRAMES = 30, WARNING_FRAMES = 46;
        const Float side = p->x < axe->x ? -1 : 1;
        const Float dx = std::abs(axe->x - p->x);
        const Float reachOut = SwingingAxe::BLADE_REACH;
        const Float bladeHalf = SwingingAxe::BLADE_SIZE / 2.0 + 30;
        const Float angle = std::atan2(axe->impact->y - axe->y, axe->impact->x - axe->x);
        auto bladeMeets = [&](Int frames) {
            for (Int k = 0; k <= frames; k += 2) {
                const Float a = angle - axe->speed * k;
                // The axe closes in on the player meanwhile, at its flight's pace.
                const Float ax = axe->x - side * std::min<Float>(2.0 * k, std::max<Float>(0, dx - 40));
                const Float bx = ax + std::cos(a) * reachOut, by = axe->y + std::sin(a) * reachOut;
                if (std::abs(bx - p->x) < p->width / 2.0 + bladeHalf && by > p->y - p->height - bladeHalf &&
                    by < p->y + bladeHalf)
                    return true;
            }
            return false;
        };
        const bool level = p->y - axe->y < 190;
        if (dx <= AXE_REACH_FAR && dx >= AXE_REACH_NEAR && level && !bladeMeets(STRIKE_FRAMES)) {
            face(axe->x);
            play.press(SWORD);
            return;
        }
        if (bladeMeets(WARNING_FRAMES) || dx < AXE_REACH_NEAR) {
            // Back off, away from it, unless a wall stands behind: then
            // under and past it.
            const Int row = Map::yToRow(p->y - 1);
            const bool wallBehind = Map::solid(Map::xToColumn(p->x + side * 160), row);
            return walkToward(wallBehind ? axe->x - side * 220 : p->x + side * 100, 10);
        }
        if (dx > AXE_REACH_FAR) return walkToward(axe->x, AXE_REACH_FAR - 10);
        face(axe->x);
        return play.frames(2);
    }
    if (std::abs(target->x - p->x) > REACH) return walkToward(target->x, REACH);
    face(target->x);
    if (p->y - target->y > GROUND_REACH && p->state == Sprites::STATE_IDLE) {
        play.press(JUMP, 12);
        play.press(SWORD);
        play.frames(STRIDE);
    } else {
        play.press(SWORD);
    }
}

std::shared_ptr<GameObject> PlayerSteps::ballComing(Int frames) {
    // A ball hurts by touching: the boxes with room to spare.
    constexpr Float MARGIN = 14;
    auto p = player();
    if (!p) return nullptr;
    for (const auto& object : Sprites::sprite) {
        if (!object || !object->visible || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!dynamic_cast<ProjectileSpawns*>(object.get()) || object->team == p->team) continue;
        if (std::hypot(object->vx, object->vy) < BALL_FLYING) continue;
        const Float halfWidth = object->width / 2.0 + p->width / 2.0 + MARGIN;
        const Float halfHeight = object->height / 2.0 + MARGIN;
        for (Int t = 0; t <= frames; ++t) {
            const Float bx = object->x + object->vx * t, by = object->y + object->vy * t;
            // It bursts on the floor or a wall it meets first.
            if (Map::solid(Map::xToColumn(bx), Map::yToRow(by))) break;
            if (std::abs(bx - p->x) < halfWidth && by > p->y - p->height - halfHeight && by < p->y + halfHeight)
                return object;
        }
    }
    return nullptr;
}

void PlayerSteps::stepOutOf(const std::shared_ptr<GameObject>& ball) {
    // Room wanted on the side the player runs to.
    constexpr Float ROOM = 120;
    constexpr Float MARGIN = 14;
    auto p = player();
    if (!p || !ball) return play.frames(1);
    // Mid-hop there is nothing to press.
    if (p->state == Sprites::STATE_DODGE) return play.frames(1);
    const Int row = Map::yToRow(p->y - 1);
    auto open = [&](Int dir) { return !Map::solid(Map::xToColumn(p->x + dir * ROOM), row); };
    // Along its flight by default: it bursts on the floor just past the
    // point it was flung at.
    Int dir = ball->vx > 0 ? 1 : -1;
    if (ball->vy > 0.5) {
        // Falling: the stretch of floor over which it passes through the
        // player's height, and out of it on the nearer side.
        const Float top = p->y - p->height - ball->height / 2.0 - MARGIN;
        const Float bottom = p->y - ball->height / 2.0;
        const Float from = std::max(top, ball->y);
        const Float xa = ball->x + ball->vx * (from - ball->y) / ball->vy;
        const Float xb = ball->x + ball->vx * (bottom - ball->y) / ball->vy;
        const Float clear = ball->width / 2.0 + p->width / 2.0 + MARGIN;
        const Float left = p->x - (std::min(xa, xb) - clear);
        const Float right = std::max(xa, xb) + clear - p->x;
        dir = right < left ? 1 : -1;
    }
    if (!open(dir)) dir = -dir;
    play.press(dir > 0 ? KeyCodes::RIGHT : KeyCodes::LEFT, PlayDriver::MIN_HOLD);
}

bool PlayerSteps::ballFlying() {
    auto p = player();
    if (!p) return false;
    for (const auto& object : Sprites::sprite) {
        if (!object || !object->visible || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!dynamic_cast<ProjectileSpawns*>(object.get()) || object->team == p->team) continue;
        if (std::hypot(object->vx, object->vy) >= BALL_FLYING) return true;
    }
    return false;
}

Int PlayerSteps::ballsAbout(const GameObject& flyer) {
    // Its balls circle it seventy pixels out.
    constexpr Float ABOUT = 120;
    if (!dynamic_cast<const FlyingProjectileEnemy*>(&flyer)) return 0;
    auto p = player();
    Int about = 0;
    for (const auto& object : Sprites::sprite) {
        if (!object || !object->visible || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        if (!dynamic_cast<ProjectileSpawns*>(object.get()) || (p && object->team == p->team)) continue;
        if (Utils::distanceBetweenPoints(object->x, object->y, flyer.x, flyer.y) < ABOUT) ++about;
    }
    return about;
}

bool PlayerSteps::flyerArmed(const GameObject& flyer) const {
    // It flings its balls only once it has grown all three, and one after
    // another: while it holds all three, or any soon after one flew, it is
    // kept away from; with fewer and none flung lately it is struck.
    constexpr Int BALLS = 3;
    constexpr Int VOLLEY = 60;
    const Int about = ballsAbout(flyer);
    return about >= BALLS || (about > 0 && play.frameCount() - lastBallFlight < VOLLEY);
}

void PlayerSteps::standOff(const std::shared_ptr<GameObject>& flyer) {
    // Sideways from the flyer: far enough that a flung ball flies a while
    // before it arrives, near enough that the flyer stays put (it comes
    // after a player farther off) and is soon under once its balls are flung.
    constexpr Float OFF = 200;
    // Room wanted beyond the spot for running out of a ball's way.
    constexpr Float ROOM = 250;
    auto p = player();
    if (!p || !flyer) return play.frames(STRIDE);
    const Int row = Map::yToRow(p->y - 1);
    // The side with the more floor, away from a wall the flyer hangs by.
    auto room = [&](Float side) {
        Float d = 0;
        while (d < OFF + ROOM && !Map::solid(Map::xToColumn(flyer->x + side * (d + 40)), row)) d += 40;
        return d;
    };
    const Float side = room(1) >= room(-1) ? 1 : -1;
    const Float spot = flyer->x + side * OFF;
    if (std::abs(p->x - spot) > 40) return walkToward(spot, 40);
    play.frames(2);
}

bool PlayerSteps::arenaMove(const std::shared_ptr<Arena_Director>& director, Float drinkBelow, bool orbs) {
    auto p = player();
    if (!p) {
        play.frames(1);
        return true;
    }
    // The orbs picked up may fill the bar: its level-up panel answered.
    if (Game::levelup) {
        answerLevelUp(play);
        play.frames(4);
        return true;
    }
    std::shared_ptr<GameObject> enemy, pickup, chest, windingUp;
    for (const auto& object : Sprites::sprite) {
        if (!object || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        const Float d = std::abs(object->x - p->x);
        const bool orb = orbs && std::dynamic_pointer_cast<Exp>(object) &&
                         (object->state == Sprites::STATE_ACTIVE || object->state == Sprites::STATE_ANTICIPATION);
        if (!object->visible && !orb) continue;
        if (std::dynamic_pointer_cast<Enemy>(object)) {
            if (object->state == Sprites::STATE_ANTICIPATION && d < 200) windingUp = object;
            if (!enemy || d < std::abs(enemy->x - p->x)) enemy = object;
        } else if (auto ghost = std::dynamic_pointer_cast<BlueGhost>(object)) {
            // A ghost is struck where it stands; while it is seen to vanish
            // (its teleport) there is nothing to strike until it shows again.
            if (ghost->canBeHit && ghost->state != Sprites::STATE_MOVING &&
                (!enemy || d < std::abs(enemy->x - p->x)))
                enemy = object;
        } else if (flyingFoe(*object)) {
            // A flying foe is fought once it is on the screen, where it is seen.
            if (Sprites::onScreen(object.get()) && (!enemy || d < std::abs(enemy->x - p->x))) enemy = object;
        } else if (std::dynamic_pointer_cast<Chest>(object)) {
            if (object->state == Sprites::STATE_IDLE) chest = object;
        } else if ((orb || std::dynamic_pointer_cast<Coin>(object) || std::dynamic_pointer_cast<Loot>(object)) &&
                   p->y - object->y < REACHABLE_HEIGHT) {
            if (!pickup || d < std::abs(pickup->x - p->x)) pickup = object;
        }
    }
    if (director->end && !chest && !pickup) return false;
    const bool flying = ballFlying();
    if (flying) lastBallFlight = play.frameCount();
    if (auto ball = ballComing(BALL_WATCH)) {
        stepOutOf(ball);
    } else if (flying) {
        // Not into a ball's way while one flies: it is let fall first.
        play.frames(2);
    } else if (p->hp < drinkBelow && carried(Inventory::ITEM_POTION_HEALTH_SMALL) > 0 &&
        p->state == Sprites::STATE_IDLE && (currentItem() == Inventory::ITEM_POTION_HEALTH_SMALL || !windingUp)) {
        // A tap drinks the chosen potion; another item chosen, out of the
        // backpack.
        if (currentItem() == Inventory::ITEM_POTION_HEALTH_SMALL) play.press(ITEM);
        else drink(Inventory::ITEM_POTION_HEALTH_SMALL);
    } else if (windingUp && windingUp->timer > DODGE_BEFORE) {
        // It cannot be hurt while it winds up: wait, facing it.
        face(windingUp->x);
        play.frames(2);
    } else if (windingUp) {
        face(windingUp->x);
        play.press(DODGE);
    } else if (enemy && flyerArmed(*enemy)) {
        standOff(enemy);
    } else if (enemy && flyingFoe(*enemy)) {
        strikeFlying(enemy);
    } else if (enemy) {
        strike(enemy);
    } else if (chest && std::abs(chest->x - p->x) > 30) {
        walkToward(chest->x, 30);
    } else if (chest) {
        play.press(ACTIVATE);
    } else if (pickup) {
        collect(pickup);
    } else {
        play.frames(STRIDE);
    }
    return true;
}

// ---------------------------------------------------------------- the old tree

namespace {

// Where the player waits out the tree's attacks: this far left of it.
constexpr Float WAIT_OFF = 140;
// A fist this many frames before it stops following is watched; the player
// keeps this far from it sideways.
constexpr Int FIST_WARNING = 5;
constexpr Float FIST_CLEAR = 160;
// A root running at the player this near is jumped; one this near is
// waited for on the spot, frame by frame, so the jump is not missed.
constexpr Float ROOT_JUMP = 135;
constexpr Float ROOT_WATCH = 320;
// Frames after the jump's key is let go before it goes down again for the
// copter, near the top of the jump.
constexpr Int COPTER_AFTER = 14;
// The root counts as passed once this far beyond the player.
constexpr Float ROOT_PASSED = 80;
// A treeling this near is cut down first, even while the tree lies open.
constexpr Float TREELING_CLOSE = 120;
// Health at which a potion is drunk.
constexpr Float DRINK_AT = 4;

}  // namespace

bool PlayerSteps::fillTheRubyBox(Int rubies) {
    auto box = RubyBox::getInstance();
    if (!box) {
        ADD_FAILURE() << "no ruby box; " << PlayDriver::where();
        return false;
    }
    // A ruby goes in with one press of the left face button by the box, while
    // it shows its prompt.
    const Int start = play.frameCount();
    while (Quests::QUEST_TREEVALE_RUBY_BOX < rubies && play.frameCount() - start < 60 * PlayDriver::FPS &&
           !play.exited()) {
        auto p = player();
        if (p && std::abs(box->x - p->x) > 100) {
            walkToward(box->x, 100);
        } else if (box->state == Sprites::STATE_IDLE && box->controlinstruction) {
            const Int before = Quests::QUEST_TREEVALE_RUBY_BOX;
            play.press(SWORD);
            EXPECT_EQ(Quests::QUEST_TREEVALE_RUBY_BOX, before + 1) << "one ruby per press";
        } else {
            play.frames(STRIDE);
        }
    }
    if (Quests::QUEST_TREEVALE_RUBY_BOX >= rubies) return true;
    ADD_FAILURE() << "the ruby box holds " << Quests::QUEST_TREEVALE_RUBY_BOX << " of " << rubies << " rubies, "
                  << Quests::CURRENT_RUBIES << " left to give; " << PlayDriver::where();
    return false;
}

bool PlayerSteps::villainWakesTheTree() {
    auto boss = Boss_treevale::getInstance();
    if (!boss) {
        ADD_FAILURE() << "no tree to wake; " << PlayDriver::where();
        return false;
    }
    return play.until([] { return Conversation::inConversation; }, 20 * PlayDriver::FPS, "the villain's talk") &&
           talkThrough(30 * PlayDriver::FPS, "the villain's talk") &&
           play.until([&] { return boss->activated; }, 20 * PlayDriver::FPS, "the tree woken by the bomb") &&
           play.until([] { return Game::bossHUD != nullptr; }, 20 * PlayDriver::FPS, "the tree's intro and its bar");
}

bool PlayerSteps::fellTheTree(Int limit) {
    auto boss = Boss_treevale::getInstance();
    if (!boss) {
        ADD_FAILURE() << "no tree to fight; " << PlayDriver::where();
        return false;
    }
    // Knocked out, the player tries again with the place started over (a new
    // tree among its props) and the fight's time with it, as a player would,
    // up to three tries.
    constexpr Int TRIES = 3;
    Int tries = 1;
    bool out = false;
    Int start = play.frameCount();
    Int nextDrink = 0;
    while (play.frameCount() - start < limit && !play.exited()) {
        if (auto tree = Boss_treevale::getInstance()) boss = tree;
        if (boss->state == Sprites::STATE_DEFEATED) break;
        auto p = player();
        if (!p || p->hp <= 0 || Game::resetTimer != 0) {
            if (!out && ++tries > TRIES) break;
            out = true;
            play.frames(STRIDE);
            start = play.frameCount();
            continue;
        }
        out = false;
        // A fist that has stopped following and is about to fall, and a
        // root running at the player, are the threats to step out of.
        std::shared_ptr<GameObject> fist, root, rootComing;
        for (const auto& object : Sprites::sprite) {
            if (!object || object->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            if (std::dynamic_pointer_cast<Boss_treevale_fist>(object)) {
                const bool falling = object->state == Sprites::STATE_ON ||
                                     (object->state == Sprites::STATE_IDLE &&
                                      object->timer > Boss_treevale_fist::FOLLOW_FRAMES - FIST_WARNING);
                if (falling && std::abs(object->x - p->x) < FIST_CLEAR) fist = object;
            } else if (std::dynamic_pointer_cast<Boss_treevale_root>(object)) {
                const Float ahead = (p->x - object->x) * object->facing;
                const bool running = object->state == Sprites::STATE_ON || object->state == Sprites::STATE_IDLE;
                if (running && ahead > 0 && ahead < ROOT_JUMP) root = object;
                if (running && ahead > 0 && ahead < ROOT_WATCH) rootComing = object;
            }
        }
        auto treeling = nearest<Boss_treevale_treeling>();
        // Low on health with nothing falling or running at it: a potion, the
        // large one first.
        const Int potion = carried(Inventory::ITEM_POTION_HEALTH_LARGE) > 0   ? Inventory::ITEM_POTION_HEALTH_LARGE
                           : carried(Inventory::ITEM_POTION_HEALTH_SMALL) > 0 ? Inventory::ITEM_POTION_HEALTH_SMALL
                                                                               : -1;
        if (potion >= 0 && p->hp <= DRINK_AT && !root && !fist && !rootComing && p->state == Sprites::STATE_IDLE &&
            Sprites::onGround(p.get()) && play.frameCount() >= nextDrink) {
            if (!drink(potion)) nextDrink = play.frameCount() + STRIDE;
            continue;
        }
        if (root) {
            // Over it, stepping away from a falling fist at the same time.
            // A jump, then the key again for the copter's slow fall, held
            // until the root has run on past.
            play.press(JUMP, 10);
            play.frames(COPTER_AFTER);
            play.keyDown(JUMP);
            play.until(
                [&] { return (p->x - root->x) * root->facing < -ROOT_PASSED || root->state == Sprites::STATE_OFF; },
                2 * PlayDriver::FPS, "over the root");
            play.keyUp(JUMP);
        } else if (fist) {
            // Away from it in short steps while a root comes, so the root's
            // jump is not missed.
            const Int away = fist->x <= p->x ? KeyCodes::RIGHT : KeyCodes::LEFT;
            play.press(away, rootComing ? PlayDriver::MIN_HOLD : STRIDE);
        } else if (rootComing) {
            play.frames(1);
        } else if (treeling && std::abs(treeling->x - p->x) < TREELING_CLOSE) {
            strike(treeling);
        } else if (boss->state == Sprites::STATE_VULNERABLE) {
            strike(boss, 90);
        } else if (treeling && std::abs(treeling->x - p->x) < 200) {
            strike(treeling);
        } else if (std::abs(p->x - (boss->x - WAIT_OFF)) > 40) {
            walkToward(boss->x - WAIT_OFF, 40);
        } else {
            face(boss->x);
            play.frames(2);
        }
    }
    if (boss->state == Sprites::STATE_DEFEATED) return true;
    ADD_FAILURE() << "the tree still stands with " << boss->hp << " blows to go after "
                  << play.frameCount() - start << " frames of try " << std::min(tries, TRIES) << " (player " << (player() ? player()->hp : 0)
                  << " health, deaths " << Game::gameDeaths << "); " << PlayDriver::where();
    return false;
}

bool PlayerSteps::cageSceneToTheEscape() {
    if (!play.until([] { return nearest<Boss_treevale_mum>() != nullptr; }, 10 * PlayDriver::FPS, "the cage"))
        return false;
    auto cage = nearest<Boss_treevale_mum>();
    if (!play.until([&] { return cage->state != Sprites::STATE_IDLE; }, 10 * PlayDriver::FPS, "the cage landed"))
        return false;
    // Walking up to the cage starts the scene, which ends by leaving for the
    // escape.
    const Int start = play.frameCount();
    while (cage->state == Sprites::STATE_ON && play.frameCount() - start < 20 * PlayDriver::FPS) {
        walkToward(cage->x, 60);
    }
    if (cage->state == Sprites::STATE_ON) {
        ADD_FAILURE() << "the cage scene did not start; " << PlayDriver::where();
        return false;
    }
    return play.until([] { return standing(Boss_treevale_mum::ESCAPE_PLACE); }, 40 * PlayDriver::FPS,
                      "the escape place");
}
