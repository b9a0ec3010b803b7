/*
 * Plays a scripted scene as a small state machine: update runs one step per frame, chosen by
 * animationPosition. He flies to one path node, opens a dialogue, and once it is over callBack
 * drops the bomb and moves him on to a wait and then the flight out. The steps share timer, node
 * and moveSpeed, so the speed reached on the way in carries over into the way out. A missing node
 * or a refused dialogue does not stall the scene.
 */
#include "bosses/Boss_treevale_MrB.h"

#include <cmath>
#include <exception>
#include <string>

#include "bosses/Boss_treevale_spawn_bomb.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Boss_treevale_MrB> Boss_treevale_MrB::_instance;

namespace {
// The static pointer shares ownership of him, so he stays in memory after leaving play until this
// reset or the next start.
const bool registeredBoss_treevale_MrB = LevelStatics::add([] { Boss_treevale_MrB::_instance = nullptr; });
const bool speakerBoss_treevale_MrB = NPCTalk::addSpeaker(
    "mrbtreevale", [] { return std::shared_ptr<GameObject>(Boss_treevale_MrB::getInstance()); });

enum Step { FIND_NODE = 0, FLY_IN = 1, TALK = 2, WAIT = 3, FLY_OFF = 4 };
}  // namespace

Boss_treevale_MrB::Boss_treevale_MrB() {
    layer = 5;
    name = "mrbtreevale";
}

std::shared_ptr<Boss_treevale_MrB> Boss_treevale_MrB::getInstance() { return _instance; }

void Boss_treevale_MrB::start() {
    GameObject::start();
    rig = std::make_shared<Rig>("mrbonbee", shared_from_this(), 1, "animation");
    rig->mixAllAnimations(0.3);
    _instance = std::static_pointer_cast<Boss_treevale_MrB>(shared_from_this());
}

std::shared_ptr<PathNode> Boss_treevale_MrB::findNode(const char* wanted) {
    auto found = PathNode::getNodeByName(wanted);
    if (!found) TRACE(std::string("Boss_treevale_MrB: the level has no path node \"") + wanted + "\"; counted as reached");
    return found;
}

void Boss_treevale_MrB::play(const char* animation) {
    if (!rig) return;
    try {
        rig->anim(animation, true);
    } catch (const std::exception& e) {
        TRACE(std::string("Boss_treevale_MrB: ") + e.what());
    }
}

bool Boss_treevale_MrB::flyTo(Float distance) {
    if (!node) return true;
    // The heading is taken afresh each frame, which also corrects the drift that the hover bob in
    // update adds.
    aim = Utils::angleBetweenPoints(node->x, node->y, x, y);
    x += std::cos(aim) * moveSpeed;
    y += std::sin(aim) * moveSpeed;
    return Utils::distanceBetweenPoints(node->x, node->y, x, y) < distance;
}

void Boss_treevale_MrB::update() {
    switch (animationPosition) {
        case FIND_NODE:
            node = findNode("mrb1");
            facing = -1;
            moveSpeed = 0.1;
            play("wave");
            animationPosition = FLY_IN;
            break;
        case FLY_IN:
            // Closes a seventh of the gap to 3 each frame: 0.1, then about 0.51, then about 0.87.
            moveSpeed += (3 - moveSpeed) / 7;
            if (flyTo(ARRIVE_IN)) animationPosition = TALK;
            break;
        case TALK:
            timer += 1;
            if (timer == TALK_DELAY) {
                play("animation");
                // A talker standing on the main player opens the dialogue at once.
                const auto& player = Sprites::player;
                auto talk = std::make_shared<NPCTalk>();
                if (Sprites::add(talk, true, false, player ? player->x : x, player ? player->y : y, z)) {
                    (*talk->properties)["Script"] = "boss_mr_b";
                    talk->start();
                }
            } else if (timer > TALK_DELAY && !Conversation::inConversation) {
                // Reached from the frame after the opening at the earliest. If the talk was
                // refused and no other conversation runs, the bomb drops on that next frame.
                callBack();
            }
            break;
        case WAIT: {
            const Int before = timer;
            timer += 1;
            // The old value is tested, so with the timer starting at 0 he leaves on update 121.
            if (before >= WAIT_FRAMES) {
                node = findNode("mrb2");
                facing = 1;
                animationPosition = FLY_OFF;
            }
            break;
        }
        case FLY_OFF:
            if (moveSpeed < 15) moveSpeed += 0.5;
            // His step stays below 15.5 pixels, far less than the arrival radius of 80, so he
            // cannot jump across it.
            if (flyTo(ARRIVE_OUT)) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            break;
        default: break;
    }
    y += 2 * std::cos(bob);
    bob += 0.1;
    GameObject::update();
}

void Boss_treevale_MrB::callBack() {
    play("laugh");
    Sprites::add(std::make_shared<Boss_treevale_spawn_bomb>(-1, -10, -10), true, true, x, y, z);
    // Adding one takes TALK to WAIT, so a call from another step would skip part of the scene.
    // WAIT counts with the same timer, hence the reset.
    animationPosition += 1;
    timer = 0;
}
