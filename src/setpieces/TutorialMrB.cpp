/*
 * Plays the closing scene as a chain of numbered steps: update calls runStep, which runs the
 * branch for tutorialPosition and moves that number on when its wait or flight is over. A flight
 * heads for node along aim at moveSpeed, and the next step takes over once the node is near
 * enough. Steps 10 and 11 hand over to each other and drop bombs until checkEnd has counted enough
 * updates with the player down. The single timer serves the talk, the grab and that last count in
 * turn, so it has to be zeroed between them. Once the guide is grabbed, update pins him to a bone
 * of the villain's skeleton.
 */
#include "setpieces/TutorialMrB.h"

#include <cmath>
#include <utility>

#include "app/Audio.h"
#include "app/Game.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "setpieces/TutorialBomb.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Transition.h"
#include "world/LevelEdge.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<TutorialMrB> TutorialMrB::_instance;

namespace {
// The bool exists so that the call runs during static initialization. The lambda drops the static
// reference, which would otherwise keep the old villain alive after its level.
const bool registeredTutorialMrB = LevelStatics::add([] { TutorialMrB::_instance = nullptr; });
// A function is registered, not an object, so a script gets whichever villain is current when it
// asks, or null before one has started.
const bool speakerTutorialMrB = NPCTalk::addSpeaker(
    "mrbtutorial", [] { return std::shared_ptr<GameObject>(TutorialMrB::getInstance()); });

constexpr Int TALK_FRAME = 30;
// Within this distance of the point above the guide at the node's height
// the villain stops to talk.
constexpr Float HOVER_REACHED = 15;
}  // namespace

TutorialMrB::TutorialMrB(std::shared_ptr<GameObject> grabbed) {
    target = std::move(grabbed);
    layer = 4;
    alwaysOnScreen = true;
}

// shared_from_this needs an owning shared_ptr, so the skeleton and _instance are set here and not
// in the constructor.
void TutorialMrB::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>("mrbonbee", shared_from_this(), 1.0, "animation");
    } catch (const std::exception& e) {
        // Without its skeleton the villain still plays the scene, unseen.
        TRACE(std::string("TutorialMrB skeleton: ") + e.what());
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    _instance = std::static_pointer_cast<TutorialMrB>(shared_from_this());
}

void TutorialMrB::clear() {
    node = nullptr;
    target = nullptr;
    GameObject::clear();
}

// A missing rig or animation is passed over silently, so no step of the scene depends on a clip
// being there.
void TutorialMrB::play(const std::string& animation, bool loop) {
    if (rig && rig->hasAnimation(animation)) rig->anim(animation, loop);
}

// The missingTraced_ flag is shared with placedNode: after the first miss of either kind, misses
// of other names go untraced. Callers that return on null leave tutorialPosition alone and so ask
// again on the next update.
std::shared_ptr<PathNode> TutorialMrB::finderNode(const char* nodeName) {
    auto found = PathFinder::getNodeByName(nodeName);
    if (!found && !missingTraced_) {
        missingTraced_ = true;
        TRACE(std::string("TutorialMrB: no path node \"") + nodeName + "\"; the scene waits");
    }
    return found;
}

std::shared_ptr<PathNode> TutorialMrB::placedNode(const char* nodeName) {
    auto found = PathNode::getNodeByName(nodeName);
    if (!found && !missingTraced_) {
        missingTraced_ = true;
        TRACE(std::string("TutorialMrB: no path node \"") + nodeName + "\"; the scene waits");
    }
    return found;
}

// Apart from step 1, which aims again on each update, a flight is aimed once at its start and then
// follows a straight line. The bobbing added in update therefore doesn't bend the course.
void TutorialMrB::aimAtNode() {
    if (node) aim = Utils::angleBetweenPoints(node->x, node->y, x, y);
}

// A negative moveSpeed backs away from the node along the same line, which the later flights use
// as a short wind-up.
void TutorialMrB::fly() {
    x += std::cos(aim) * moveSpeed;
    y += std::sin(aim) * moveSpeed;
}

// Adds half a unit per call and never slows a faster flight. From 7 to 10 takes six updates.
void TutorialMrB::rampTo(Float speed) {
    if (moveSpeed < speed) moveSpeed += 0.5;
}

// Without a node this is false. The radius of 80 is far wider than one update's movement of 10 or
// so, so a flight through it can't skip the test.
bool TutorialMrB::reached() const {
    return node && Utils::distanceBetweenPoints(node->x, node->y, x, y) < REACHED;
}

void TutorialMrB::trigger(const std::shared_ptr<PathNode>& at) {
    if (!at) return;
    // A copy: a triggered object may change the list.
    for (const auto& linked : std::vector<std::shared_ptr<GameObject>>(at->linkages)) {
        if (linked) linked->linkageTrigger(nullptr);
    }
}

void TutorialMrB::dropBomb() {
    Sprites::add(std::make_shared<TutorialBomb>(team, 0, 0), true, true, x, y, z);
}

void TutorialMrB::update() {
    // Keeps the villain alive to the end of the call, even if a step drops the last other
    // reference to it.
    auto self = shared_from_this();
    runStep();
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    if (tutorialPosition == 10 || tutorialPosition == 11) checkEnd();
    // Adding the cosine in steps of 0.1 swings the villain about 20 units up and down, one swing
    // taking about 63 updates.
    y += 2 * std::cos(bob);
    bob += 0.1;
    GameObject::update();
    // Bone positions are relative to the view, so the camera offset turns them into world
    // coordinates: a bone at 300 with cameraLeft at 1000 puts the guide at x 1300.
    if (hasTarget && target && rig) {
        if (auto dad = rig->getBonePosition("dad")) {
            target->x = dad->x + Map::cameraLeft;
            target->y = dad->y + Map::cameraTop;
        }
    }
}

// Positions 4 to 6 have no branch; step 3 goes straight to 7. A return on a missing node comes
// before the step's changes, so the step can be tried again whole.
void TutorialMrB::runStep() {
    switch (tutorialPosition) {
        case 0: {
            auto mrb1 = finderNode("mrb1");
            if (!mrb1) return;
            node = mrb1;
            facing = -1;
            moveSpeed = 0.1;
            Map::cameraTargets = {shared_from_this()};
            if (auto t11 = finderNode("t11")) Map::cameraTargets.push_back(t11);
            play("wave", true);
            tutorialPosition = 1;
            break;
        }
        case 1: {
            aimAtNode();
            // Closes a seventh of the gap to 3 on each update: 0.1 becomes about 0.51, then about
            // 0.87, never passing 3.
            moveSpeed += (3 - moveSpeed) / 7;
            fly();
            const Float above = target ? target->x : node->x;
            // Hovering at the node itself also ends the approach: a guide
            // standing off the node's column would otherwise hold the
            // villain there for good.
            if (Utils::distanceBetweenPoints(above, node->y, x, y) < HOVER_REACHED ||
                Utils::distanceBetweenPoints(node->x, node->y, x, y) < HOVER_REACHED) {
                tutorialPosition = 2;
            }
            break;
        }
        case 2:
            timer += 1;
            if (timer == TALK_FRAME) {
                play("animation", true);
                auto talk = std::make_shared<NPCTalk>();
                const auto& p = Sprites::player;
                if (Sprites::add(talk, true, false, p ? p->x : x, p ? p->y : y, z)) {
                    (*talk->properties)["Script"] = "tutorial_mr_b";
                    talk->start();
                }
                // Set even when the talk could not be added. With no conversation running, the
                // next update then goes on to the grab instead of waiting for good.
                talkStarted_ = true;
            } else if (timer > TALK_FRAME && talkStarted_ && !Conversation::inConversation) {
                callBack();
            }
            break;
        case 3: {
            // The test uses the count from before the increment, so the villain leaves on update
            // 301 at the earliest. If the node is missing the test stays true and is repeated.
            const Int before = timer;
            timer += 1;
            if (timer == GRAB_FRAME) {
                Game::sleep = 3;
                Game::shakeScreen(9, 0.1);
                Game::flashScreen(1, 0.1, 0.8);
                hasTarget = true;
                // In this state the guide's own update neither walks nor applies gravity, so it
                // doesn't work against the bone that now places him.
                if (target) target->changeState(Sprites::STATE_TAUNT_ANGRY);
            }
            if (before >= LEAVE_FRAME) {
                auto mrb7 = finderNode("mrb7");
                if (!mrb7) return;
                Game::resetCamScale();
                Map::cameraTargets.assign(Player::players.begin(), Player::players.end());
                play("withdad", true);
                node = mrb7;
                aimAtNode();
                moveSpeed = 7;
                facing = -1;
                tutorialPosition = 7;
            }
            break;
        }
        case 7:
            rampTo(10);
            fly();
            if (reached()) {
                auto mrb5 = finderNode("mrb5");
                // The next node must be known before the hat is triggered; otherwise each waiting
                // update would trigger it again.
                if (!mrb5) return;
                trigger(placedNode("drophat"));
                if (target && target->rig) target->rig->setSlotAttachment("playerHat", "null");
                Map::screenLockedLeft = -1;
                node = mrb5;
                aimAtNode();
                // Starting at -5 and gaining 0.5 before each move, the villain backs off 22.5
                // units in nine updates, stands for one, and is up to full speed after twenty.
                moveSpeed = -5;
                facing = -1;
                // checkEnd counts on this timer from step 10 on, and steps 8 and 9 leave it alone.
                timer = 0;
                tutorialPosition = 8;
            }
            break;
        case 8:
            rampTo(5);
            fly();
            if (reached()) {
                auto trap = finderNode("mrbtrap");
                if (!trap) return;
                node = trap;
                tutorialPosition = 9;
            }
            break;
        case 9: {
            const auto& p = Sprites::player;
            // The villain only bobs here until the main player is less than 160 across and less
            // than 80 up or down from the trap. The node is sure to be set, since step 8 stored it
            // before moving on.
            if (!p || std::abs(p->x - node->x) >= 160 || std::abs(p->y - node->y) >= 80) return;
            auto mrb6 = finderNode("mrb6");
            if (!mrb6) return;
            // The trap has to be triggered before node is overwritten with the next goal.
            trigger(node);
            node = mrb6;
            aimAtNode();
            moveSpeed = -5;
            facing = 1;
            Map::cameraTargets.push_back(shared_from_this());
            tutorialPosition = 10;
            break;
        }
        case 10: {
            rampTo(5);
            fly();
            auto right = placedNode("mrbright2");
            auto left = placedNode("mrbleft2");
            // On this pass the count runs only strictly between the two marks, while step 11
            // counts all the way. The count carries over between passes: leaving at 20 means the
            // next bomb falls on the fifth counted update.
            if (right && left && x < right->x && x > left->x) {
                bombTimer += 1;
                if (bombTimer % BOMB_INTERVAL == 0) dropBomb();
            }
            if (reached()) {
                if (auto mrb7 = finderNode("mrb7")) {
                    node = mrb7;
                    aimAtNode();
                    moveSpeed = -2;
                    facing = -1;
                    tutorialPosition = 11;
                }
            }
            break;
        }
        case 11:
            rampTo(5);
            fly();
            bombTimer += 1;
            if (bombTimer % BOMB_INTERVAL == 0) dropBomb();
            if (reached()) {
                if (auto mrb6 = finderNode("mrb6")) {
                    node = mrb6;
                    aimAtNode();
                    moveSpeed = -2;
                    facing = 1;
                    tutorialPosition = 10;
                }
            }
            break;
        default:
            break;
    }
}

// Expects to be called in step 2, since it adds one to reach the grab step. Zeroing the timer
// matters because it has already passed TALK_FRAME, and the grab is timed from here.
void TutorialMrB::callBack() {
    Game::shakeScreen(9, 0.1);
    Game::flashScreen(1, 0.1, 0.8);
    Audio::loopMusic(Audio::fetchMusic("boss1"));
    Game::letterBox(360);
    Game::setCamScale(1.5);
    tutorialPosition += 1;
    play("grabdad", false);
    timer = 0;
}

// Turns a knock-back into lying down for all players, but counts only while the main player lies.
// The count isn't zeroed when that player gets up, so separate spells add up. The list is copied
// because a state change may alter it.
void TutorialMrB::checkEnd() {
    for (const auto& p : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (p && p->state == Sprites::STATE_THROWN_BACK) p->changeState(Sprites::STATE_STAY_DOWN);
    }
    if (!Sprites::player || Sprites::player->state != Sprites::STATE_STAY_DOWN) return;
    const Int before = timer;
    timer += 1;
    if (before >= STAY_DOWN_FRAMES) leaveTutorial();
}

void TutorialMrB::leaveTutorial() {
    LevelEdge::headForLighthouse();
    Transition::start(Transition::screen<Game>());
}
