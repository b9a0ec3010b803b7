/*
 * Runs the quest by polling one quest value that changes elsewhere. start() lays out the shells or
 * settles a visit whose choice is already made. update() then waits until no conversation is
 * running and lets react() answer the new value once, with active as the guard. The shake flag set
 * there keeps updateShower() going until a player is near the exit node.
 */
#include "setpieces/Quest_shells.h"

#include <cmath>

#include "app/Game.h"
#include "app/Main.h"
#include "enemies/PathNode.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/QuestComplete.h"
#include "quests/Quests.h"
#include "setpieces/Asteroid.h"
#include "setpieces/Quests_shell.h"
#include "setpieces/SetPieceSupport.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Quest_shells> Quest_shells::_instance;

namespace {
const bool registeredQuest_shells = LevelStatics::add([] { Quest_shells::_instance = nullptr; });
const bool speakerQuest_shells = NPCTalk::addSpeaker(
    "quest_shells", [] { return std::static_pointer_cast<GameObject>(Quest_shells::getInstance()); });
}  // namespace

Quest_shells::Quest_shells() { fileName = ""; }

void Quest_shells::start() {
    GameObject::start();
    _instance = std::static_pointer_cast<Quest_shells>(shared_from_this());
    const Int value = Quests::QUEST_CRABLANTIS_SHELLS;
    if (value == 1) {
        Sprites::add(std::make_shared<Quests_shell>("shell0"), true, true, x - 160, y, z);
        Sprites::add(std::make_shared<Quests_shell>("shell1"), true, true, x, y, z);
        Sprites::add(std::make_shared<Quests_shell>("shell2"), true, true, x + 160, y, z);
    } else {
        SetPieceSupport::fireLinkages(*this, shared_from_this());
        // At 3 the object stays, because its update() has to run the shower; at any other value
        // but 1 it has nothing left to do.
        if (value != 3) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    active = false;
}

void Quest_shells::update() {
    GameObject::update();
    // Reacting comes before the shower test, so the shower's first tick falls in the same update
    // that sets shake.
    if (!Conversation::inConversation && !active) react();
    if (shake && Quests::QUEST_CRABLANTIS_SHELLS == 3) updateShower();
}

// Once per visit, when the conversation has moved the quest value on.
void Quest_shells::react() {
    const Int value = Quests::QUEST_CRABLANTIS_SHELLS;
    if (value == 3) {
        shake = true;
    } else if (value == 2) {
        Game::questComplete = std::make_shared<QuestComplete>();
    } else {
        // Leaves active false, so the value is looked at again on the next update.
        return;
    }
    SetPieceSupport::fireLinkages(*this, shared_from_this());
    active = true;
}

// Runs during conversations too.
void Quest_shells::updateShower() {
    animTick += 1;
    const Int n = animTick;
    const auto& player = Sprites::player;
    // Must be tested before the 45-frame case, since every multiple of 90 is also one of 45. Ticks
    // 45 and 135 drop an asteroid at a random point of the view, ticks 90 and 180 one at the
    // player.
    if (player && n % AIMED_EVERY == 0) {
        const Float centreY = player->y - std::floor(player->height / 2.0);
        Sprites::add(std::make_shared<Asteroid>(), true, true, player->x, centreY, player->z);
    } else if (player && n % ASTEROID_EVERY == 0) {
        const Float ax = Map::cameraLeft + Utils::randomInt(Main::STAGE_WIDTH);
        const Float ay = Map::cameraTop + Utils::randomInt(Main::STAGE_HEIGHT);
        Sprites::add(std::make_shared<Asteroid>(), true, true, ax, ay, player->z);
    }
    Game::shakeScreen(4, 0.1);
    auto exitNode = PathNode::getNodeByName("nexttoexit");
    // On a map without this node the shower goes on, as shake is cleared in the loop below.
    if (!exitNode) return;
    const auto players = Player::players;
    for (const auto& p : players) {
        if (Utils::distanceBetweenPoints(p->x, p->y, exitNode->x, exitNode->y) >= EXIT_RANGE) continue;
        shake = false;
        Game::questComplete = std::make_shared<QuestComplete>();
    }
}
