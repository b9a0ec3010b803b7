/*
 * Directs a dinosaur sprite through a meeting, using its own state as the script position.
 * STATE_IDLE waits for the main player near the node, STATE_ON for the conversation to begin,
 * STATE_OFF for it to end, and STATE_ANTICIPATION for the dinosaur to come to rest. The dinosaur
 * is a separate object in Sprites; this one only gives it orders.
 */
#include "setpieces/Questsmalldino.h"

#include "app/Game.h"
#include "enemies/PathNode.h"
#include "quests/Conversation.h"
#include "quests/QuestComplete.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/SetPieceSupport.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Questsmalldino::Questsmalldino() { visible = false; }

void Questsmalldino::start() {
    GameObject::start();
    if (Quests::QUEST_WASTELAND_SMALLDINO != 2) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    node = PathNode::getNodeByName("dinogoto");
    dino = std::make_shared<Animationcat>("twistydino", 1, "", 0.6, "run", "run", -1);
    Sprites::add(dino, true, true, x, y, 0);
    dino->name = "small_dino";
    if (dino->rig) {
        dino->rig->setMix({{"run", "animation", 0.1}, {"run", "talk", 0.1}, {"talk", "animation", 0.1},
                           {"animation", "run", 0.2}},
                          "animation");
    }
}

void Questsmalldino::clear() {
    dino = nullptr;
    node = nullptr;
    GameObject::clear();
}

void Questsmalldino::update() {
    GameObject::update();
    switch (state) {
        case Sprites::STATE_IDLE: {
            const auto& player = Sprites::player;
            if (!player || !node || !dino) break;
            // Distance is measured from the node, not from the dinosaur: a player 120 across and
            // 160 down from it is 200 away and starts the scene, one 150 and 200 away is at 250
            // and does not.
            if (Utils::distanceBetweenPoints(player->x, player->y, node->x, node->y) >= MEET_RANGE) break;
            changeState(Sprites::STATE_ON);
            dino->goToGameObject(node);
            SetPieceSupport::talk("ubertown/dinoescape2", node->x, node->y, z);
            break;
        }
        case Sprites::STATE_ON:
            // Seeing the conversation begin first matters, as STATE_OFF would otherwise take the
            // time before it for its end.
            if (Conversation::inConversation) changeState(Sprites::STATE_OFF);
            break;
        case Sprites::STATE_OFF:
            if (Conversation::inConversation) break;
            Game::questComplete = std::make_shared<QuestComplete>();
            dino->goToGameObject(PathNode::getNodeByName("dinoendoftalk"));
            state = Sprites::STATE_ANTICIPATION;
            break;
        case Sprites::STATE_ANTICIPATION:
            // Both tests must hold, so the book does not come out while he is still running or
            // blending out of another animation.
            if (dino->state != Sprites::STATE_IDLE || SetPieceSupport::current(*dino) != "animation") break;
            SetPieceSupport::play(*dino, "pullbook", false);
            SetPieceSupport::queue(*dino, "write", true);
            // Only the controller goes; clear drops its reference to the dinosaur, which writes on
            // in a loop.
            state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            break;
        default: break;
    }
}
