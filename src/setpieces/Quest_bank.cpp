/*
 * Watches for a conversation near the bank and then brings a lagging escort crab to the end of its
 * route, so that the talk can take place with the crab present. Once switched on, the bank stops
 * doing this and just wobbles.
 */
#include "setpieces/Quest_bank.h"

#include <cmath>
#include <string>

#include "enemies/PathNode.h"
#include "quests/Conversation.h"
#include "setpieces/Quest_escort_crab.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Quest_bank> Quest_bank::_instance;

namespace {
const bool registeredQuest_bank = LevelStatics::add([] { Quest_bank::_instance = nullptr; });
}  // namespace

Quest_bank::Quest_bank() {
    fileName = "bank";
    alignment = 48;
    rotation = 0.0001;
    state = Sprites::STATE_IDLE;
}

void Quest_bank::start() {
    GameObject::start();
    _instance = std::static_pointer_cast<Quest_bank>(shared_from_this());
    y -= 40;
}

void Quest_bank::clear() {
    if (_instance.get() == this) _instance = nullptr;
    GameObject::clear();
}

void Quest_bank::update() {
    GameObject::update();
    if (state == Sprites::STATE_ON) {
        xScale = 1 + 0.1 * std::cos(bounce);
        yScale = 1 - 0.2 * std::cos(bounce);
        const Float h = std::floor(frameHeight / 2.0);
        // Half the height is used to hold the base in place: with a frame height of 100 and a
        // yScale of 0.8, the picture moves down 10 px.
        vo = h - yScale * h;
        bounce += 0.2;
        return;
    }
    if (state != Sprites::STATE_IDLE) return;
    const auto& player = Sprites::player;
    if (!player || !Conversation::inConversation) return;
    if (Utils::distanceBetweenPoints(x, y, player->x, player->y) >= TALK_RANGE) return;
    auto crab = Quest_escort_crab::getInstance();
    if (!crab || crab->movePosition > LAST_NODE - 1) return;
    auto last = PathNode::getNodeByName(std::to_string(LAST_NODE));
    if (!last) return;
    crab->x = last->x;
    crab->y = last->y;
    // Position and route index change together, so the crab's next walking step looks up the node
    // it already stands at. The index also makes the check above fail from now on, so the jump
    // happens once.
    crab->movePosition = LAST_NODE;
}
