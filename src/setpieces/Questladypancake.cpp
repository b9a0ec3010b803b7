/*
 * Plays a scene shared between this object and a dialogue. The first updates bring in the king,
 * then updateWaiting() sends him to the meeting point and opens the talk. The dialogue calls
 * end(), which picks the animations from the quest value. updateDecision() does not read that
 * value but watches for the "fly" animation, so the outcome that queues it leads on to the flight,
 * where hearts are dropped until she is off the screen.
 */
#include "setpieces/Questladypancake.h"

#include <cmath>
#include <optional>

#include "app/Game.h"
#include "effects/Anim.h"
#include "enemies/PathNode.h"
#include "platform/Geometry.h"
#include "platform/Trace.h"
#include "quests/NPCTalk.h"
#include "quests/QuestComplete.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/SetPieceSupport.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Questladypancake> Questladypancake::_instance;

namespace {
const bool registeredQuestladypancake = LevelStatics::add([] { Questladypancake::_instance = nullptr; });
const bool speakerQuestladypancake = NPCTalk::addSpeaker(
    "lady_pancake", [] { return std::static_pointer_cast<GameObject>(Questladypancake::getInstance()); });
}  // namespace

Questladypancake::Questladypancake() = default;

void Questladypancake::start() {
    GameObject::start();
    _instance = std::static_pointer_cast<Questladypancake>(shared_from_this());
    if (Quests::QUEST_WASTELAND_PANCAKE != 1) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    SetPieceSupport::makeRig(*this, "pancakeprincess", 1, "animation");
    facing = -1;
}

void Questladypancake::clear() {
    // Gives up this object's share of the king.
    dino = nullptr;
    GameObject::clear();
}

void Questladypancake::update() {
    GameObject::update();
    // The pointer doubles as the "already spawned" flag, so a missing node means another try on
    // each update.
    if (!dino) spawnKing();
    switch (state) {
        case Sprites::STATE_IDLE: updateWaiting(); break;
        case Sprites::STATE_ON: updateDecision(); break;
        case Sprites::STATE_ACTIVE: updateFlight(); break;
        default: break;
    }
}

// Once, on the first update; without "dinospawn" the scene waits.
void Questladypancake::spawnKing() {
    auto node = PathNode::getNodeByName("dinospawn");
    if (!node) return;
    dino = std::make_shared<Animationcat>("dinoking", 0.6, "", 0.8, "run", "run", -1);
    Sprites::add(dino, true, true, node->x, node->y, 0);
    dino->name = "kingdino";
    dino->conversationY = 80;
    dino->frameWidth = 480;
}

void Questladypancake::updateWaiting() {
    const auto& player = Sprites::player;
    if (!player || !dino) return;
    if (std::abs(player->x - x) >= START_RANGE) return;
    // The range above measures x alone, so without this test a player on another floor, straight
    // above or below, could start the scene.
    if (!Map::canSeePoint(x, y, player->x, player->y)) return;
    auto meeting = PathNode::getNodeByName("dinogoto");
    // Checked before anything is changed: without the meeting node the state stays idle and no
    // talk opens.
    if (!meeting) return;
    dino->goToGameObject(meeting);
    SetPieceSupport::talk("ubertown/rescueladypancake", player->x, player->y, z);
    // Leaving the idle state is what keeps the talk from being opened again on the next update.
    changeState(Sprites::STATE_ON);
}

void Questladypancake::updateDecision() {
    if (SetPieceSupport::current(*this) != "fly") return;
    // Compares the count from before the increment: 0 to 29 return early, so 30 updates of "fly"
    // pass and she rises on the 31st.
    const Int before = flyTimer;
    flyTimer += 1;
    if (before < FLY_WAIT) return;
    layer = 5;
    changeState(Sprites::STATE_ACTIVE);
    facing = 1;
}

void Questladypancake::updateFlight() {
    // Screen y grows downwards, so this moves her left and, twice as fast, up.
    x -= 5;
    y -= 10;
    animTick += 1;
    if (animTick % 5 == 0) addHeart();
    if (Sprites::onScreen(this) != Sprites::ON_SCREEN) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void Questladypancake::addHeart() {
    // Without a rig or the bone there is no point to start from, and the heart is left out.
    std::optional<FloatPoint> bone = rig ? rig->getBonePosition("bone6") : std::nullopt;
    if (!bone) return;
    const Float vx = Utils::randomFloat(-1, 1);
    auto heart = std::make_shared<Anim>(Anim::Params{.image = "heart",
                                                     .fade = 0.01,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = 5,
                                                     .weight = 0,
                                                     .frames = 0,
                                                     .vx = vx,
                                                     .vy = 1,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 0.1,
                                                     .frameRate = 1});
    // The bone's position is relative to the view, so the camera offset turns it into level
    // coordinates. The scatter spreads hearts up to 50 to either side and up to 100 above the
    // bone.
    const Float hx = bone->x + Map::cameraLeft + Utils::randomFloat(-50, 50);
    const Float hy = bone->y + Map::cameraTop - Utils::randomFloat(0, 100);
    Sprites::add(heart, true, true, hx, hy, z);
}

// The quest value must already hold the choice when this is called. With a value other than 3 or 4
// the king still walks off and the quest is still marked complete, but her animation does not
// change.
void Questladypancake::end() {
    if (dino) dino->goToGameObject(PathNode::getNodeByName("dinoend"));
    if (Quests::QUEST_WASTELAND_PANCAKE == 4) {
        TRACE("CHOSE DINOSAURS!");
        SetPieceSupport::play(*this, "notpicked", false);
        SetPieceSupport::queue(*this, "idlesad", true);
    } else if (Quests::QUEST_WASTELAND_PANCAKE == 3) {
        TRACE("CHOSE PANCAKES!");
        // The flight has to wait for this animation: updateDecision() starts counting when the
        // queued "fly" becomes the current one.
        SetPieceSupport::play(*this, "breakfree", false);
        SetPieceSupport::queue(*this, "fly", true);
    }
    Game::questComplete = std::make_shared<QuestComplete>();
}
