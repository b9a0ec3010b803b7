/*
 * Steps an invisible controller through a short scene around one character it puts on the map.
 * start makes paparock, and update moves animationPosition on: 0 waits for a player in view, 1 for
 * the conversation to be over, and 2 turns him towards the main player every frame.
 */
#include "setpieces/Questrockrescue.h"

#include <cmath>

#include "app/Game.h"
#include "enemies/PathNode.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/QuestComplete.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/SetPieceSupport.h"
#include "world/Map.h"
#include "world/Sprites.h"

Questrockrescue::Questrockrescue() { visible = false; }

void Questrockrescue::start() {
    GameObject::start();
    if (Quests::QUEST_PIRATE != 5) {
        // The controller marks itself for removal before a paparock exists, and step 0 uses that
        // pointer without a check.
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    paparock = std::make_shared<Animationcat>("rockdad", 1, "", 0.7, "run", "run", -1);
    Sprites::add(paparock, true, true, x, y, 0);
    paparock->name = "papa_rock";
    paparock->facing = -paparock->facing;
}

void Questrockrescue::clear() {
    paparock = nullptr;
    GameObject::clear();
}

// The base update does not run: the controller has nothing of its own to
// animate.
void Questrockrescue::update() {
    switch (animationPosition) {
        case 0: {
            // Every qualifying player counts, so two in one frame advance
            // the scene twice.
            const auto players = Player::players;
            for (const auto& player : players) {
                if (std::abs(player->x - x) >= VIEW_RANGE) continue;
                // The sight line ends half the player's height above y, so a height of 100 gives y
                // - 50.
                const Float centreY = player->y - (player->height >> 1);
                if (!Map::canSeePoint(x, y, player->x, centreY)) continue;
                SetPieceSupport::talk("port/rockrescue", player->x, player->y, z);
                paparock->goToGameObject(PathNode::getNodeByName("rockgoto"));
                animationPosition += 1;
            }
            break;
        }
        case 1:
            if (Conversation::inConversation) break;
            Game::questComplete = std::make_shared<QuestComplete>();
            animationPosition += 1;
            break;
        case 2:
            // His facing is 1 when he stands right of the player: at 500 with the player at 300 it
            // is 1, at equal x it is -1.
            if (Sprites::player) paparock->facing = paparock->x > Sprites::player->x ? 1 : -1;
            break;
        default: break;
    }
}
