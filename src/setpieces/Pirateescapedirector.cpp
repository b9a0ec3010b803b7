#include "setpieces/Pirateescapedirector.h"

#include <algorithm>

#include "app/Game.h"
#include "effects/ControlInstruction.h"
#include "enemies/PathNode.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/RemoteControlConsole.h"
#include "platform/Trace.h"
#include "player/Giraffe.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/SetPieceSupport.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

std::shared_ptr<RemoteControl> firstBee() {
    return RemoteControl::remotecontrols.empty() ? nullptr : RemoteControl::remotecontrols.front();
}

void easeToward(GameObject& object, Float tx, Float ty) {
    object.x += (tx - object.x) * Pirateescapedirector::BEE_EASE;
    object.y += (ty - object.y) * Pirateescapedirector::BEE_EASE;
}

// An actor made at a path node (or at the director when the node is
// missing, with a trace).
std::shared_ptr<Animationcat> actorAt(const std::string& nodeName, const GameObject& fallback,
                                      std::shared_ptr<Animationcat> actor, const std::string& name) {
    auto node = PathNode::getNodeByName(nodeName);
    if (!node) TRACE("Pirateescapedirector: no path node \"" + nodeName + "\"; " + name + " stands at the director");
    Sprites::add(actor, true, true, node ? node->x : fallback.x, node ? node->y : fallback.y, 0);
    actor->name = name;
    return actor;
}

}  // namespace

Pirateescapedirector::Pirateescapedirector() { visible = false; }

void Pirateescapedirector::start() {
    GameObject::start();
    cat1 = actorAt("cat1", *this,
                   std::make_shared<Animationcat>("pirateCove_bigEnemy", 0.6, "cat", 1.0, "running", "walking", 1),
                   "escape_cat");
    paparock = actorAt("paparock", *this, std::make_shared<Animationcat>("rockdad", 1.0, "", 0.7, "run", "run", -1),
                       "papa_rock");
    Quests::QUEST_PIRATE_ESCAPE = 0;
}

void Pirateescapedirector::clear() {
    cat1 = nullptr;
    paparock = nullptr;
    controlinstruction1 = nullptr;
    GameObject::clear();
}

void Pirateescapedirector::update() {
    GameObject::update();
    updatePrompts();
    switch (animationPosition) {
        case 0:
            updateArrival();
            updateEscapePrompt();
            updateBeeAtFather();
            break;
        case 1: updateFirstTalk(); break;
        case 2: updateFatherWalk(); break;
        case 3: updateSecondTalk(); break;
        case 4: updateExit(); break;
        default: break;
    }
}

void Pirateescapedirector::updatePrompts() {
    if (!Sprites::player || !controlinstruction1) return;
    const auto& player = Sprites::player;
    // One prompt, centred over the player's head.
    controlinstruction1->x = player->x;
    controlinstruction1->y = player->y - PROMPT_RAISE;
    if (!showInstruction && controlinstruction1->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction1->changeState(Sprites::STATE_OFF);
    if (controlinstruction1->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction1 = nullptr;
}

// Step 0 (a): players still walking in stand up, without their giraffe.
void Pirateescapedirector::updateArrival() {
    const auto players = Player::players;
    for (const auto& player : players) {
        if (player->state != Sprites::STATE_ENTER_LEVEL) continue;
        player->changeState(Sprites::STATE_RECOVER);
        if (player->giraffe) {
            player->giraffe->hide();
            player->giraffe->visible = false;
        }
    }
}

// Step 0 (b): the prompt near the "escape" node, only while the player can
// act on what it names: standing at it (a console takes only a player who
// touches it), and not while it is in use (a console in use has handed the
// player over to its bee, and the player stays beside it) nor while a talk
// runs. A console shows its own prompt for the same press at its own spot;
// a second one over the player would be drawn across it, so at a console
// the director shows none.
void Pirateescapedirector::updateEscapePrompt() {
    auto node = PathNode::getNodeByName("escape");
    const auto& player = Sprites::player;
    if (!node || !player) return;
    auto operated = node->linkages.empty() ? nullptr : node->linkages.front();
    const bool inUse = operated && (operated->activating || operated->state == Sprites::STATE_ACTIVATE_SWITCH);
    const bool atIt = !operated || Sprites::areColliding(player.get(), operated.get());
    const bool promptsItself = std::dynamic_pointer_cast<RemoteControlConsole>(operated) != nullptr;
    if (inUse || !atIt || promptsItself || Conversation::inConversation) {
        showInstruction = false;
    } else if (Utils::distanceBetweenPoints(player->x, player->y, node->x, node->y) < PROMPT_RANGE) {
        showInstruction = true;
        if (!controlinstruction1) {
            // The activate press, which is what operates the linked object.
            controlinstruction1 = std::make_shared<ControlInstruction>("", false);
            Sprites::add(controlinstruction1, true, false, player->x, player->y - PROMPT_RAISE, z);
            controlinstruction1->layer = 5;
        }
    } else {
        showInstruction = false;
    }
}

// Step 0 (c): the father turns to the bee; the scene starts when it is near.
void Pirateescapedirector::updateBeeAtFather() {
    auto bee = firstBee();
    if (!bee || !paparock) return;
    paparock->facing = bee->x < paparock->x ? 1 : -1;
    if (Utils::distanceBetweenPoints(bee->x, bee->y, paparock->x, paparock->y) >= BEE_RANGE) return;
    if (!talkAtPlayer("port/rock_escape")) return;
    animationPosition = 1;
    // The scene has begun: the prompt goes for good (it showed while the
    // player stood at the node, and nothing is left to press there).
    showInstruction = false;
}

void Pirateescapedirector::updateFirstTalk() {
    if (Conversation::inConversation) {
        auto bee = firstBee();
        auto node = PathNode::getNodeByName("beegoto");
        if (bee && node) easeToward(*bee, node->x, node->y);
        return;
    }
    auto rockgoto = PathNode::getNodeByName("rockgoto");
    if (!rockgoto || !paparock) return;  // waits for the level's data
    paparock->goToGameObject(rockgoto);
    Map::cameraTargets = {paparock};
    SetPieceSupport::fireLinkages(*this, shared_from_this());
    animationPosition = 2;
}

void Pirateescapedirector::updateFatherWalk() {
    // Everyone else holds still while the father walks.
    Conversation::inConversation = true;
    if (auto bee = firstBee()) easeToward(*bee, paparock->x + 80, paparock->y - 160);
    if (paparock->state != Sprites::STATE_IDLE) return;
    if (!talkAtPlayer("port/rock_escape2")) return;
    Game::setCamScale(1.2, 30);
    animationPosition = 3;
}

void Pirateescapedirector::updateSecondTalk() {
    if (Conversation::inConversation) return;
    auto finalrockgoto = PathNode::getNodeByName("finalrockgoto");
    auto finaltalk = PathNode::getNodeByName("finaltalk");
    if (!finalrockgoto || !finaltalk || RemoteControlConsole::remotecontrolconsoles.empty()) return;
    if (auto node = PathNode::getNodeByName("catunlock")) {
        const auto linked = node->linkages;
        for (const auto& object : linked) {
            if (object) object->linkageTrigger(nullptr);
        }
    }
    RemoteControlConsole::remotecontrolconsoles.front()->linkageTrigger(shared_from_this());
    Game::resetCamScale();
    paparock->goToGameObject(finalrockgoto);
    SetPieceSupport::talk("port/rock_escape4", finaltalk->x, finaltalk->y, z);
    animationPosition = 4;
}

void Pirateescapedirector::updateExit() {
    if (Game::exitTimer != 0 || Quests::QUEST_PIRATE_ESCAPE != 1) return;
    // The escape ends at the sand castle, which from now on stands open on
    // the world map.
    Quests::LEVEL_SANDCASTLE = std::max(Quests::LEVEL_SANDCASTLE, 0);
    Game::currentLevel = EXIT_PLACE;
    Game::exitTimer = 60;
}

bool Pirateescapedirector::talkAtPlayer(const std::string& script) {
    const auto& player = Sprites::player;
    if (!player) return false;
    SetPieceSupport::talk(script, player->x, player->y, z);
    return true;
}
