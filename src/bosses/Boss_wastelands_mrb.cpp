/*
 * Runs the rider's short scene on a timer and a state number. While idle he waits for a main
 * player, then points the camera at himself and starts the talk; in the next state he holds his
 * place until the talk is over, flies off and marks himself for removal once off screen. The
 * hovering bob is added to his height in both states.
 */
#include "bosses/Boss_wastelands_mrb.h"

#include <cmath>
#include <exception>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/Trace.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::shared_ptr<Boss_wastelands_mrb> Boss_wastelands_mrb::_instance;

namespace {
const bool registeredBoss_wastelands_mrb =
    LevelStatics::add([] { Boss_wastelands_mrb::_instance = nullptr; });
const bool speakerBoss_wastelands_mrb = NPCTalk::addSpeaker(
    "wastelandsboss_mrb", [] { return std::shared_ptr<GameObject>(Boss_wastelands_mrb::getInstance()); });
}  // namespace

Boss_wastelands_mrb::Boss_wastelands_mrb() = default;

std::shared_ptr<Boss_wastelands_mrb> Boss_wastelands_mrb::getInstance() { return _instance; }

void Boss_wastelands_mrb::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>("mrbonbee", shared_from_this(), 1.0, "animation");
    } catch (const std::exception& e) {
        // Unseen, the rider still opens the conversation.
        TRACE(std::string("Boss_wastelands_mrb skeleton: ") + e.what());
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    facing = -1;
    frameWidth = frameHeight = 400;
    _instance = std::static_pointer_cast<Boss_wastelands_mrb>(shared_from_this());
}

void Boss_wastelands_mrb::update() {
    GameObject::update();
    if (!Sprites::player) Game::flashScreen(2, 0.1, 1);
    if (state == Sprites::STATE_IDLE && !setUp && Sprites::player) {
        if (timer++ >= TALK_AFTER) startConversation();
    } else if (state == Sprites::STATE_ACTIVE) {
        // The count runs on during the talk, so after a talk longer than 30 frames he leaves as
        // soon as it ends.
        if (timer++ >= STAY_FRAMES && !Conversation::inConversation) {
            facing = 1;
            x += 5;
            y -= 10;
            if (Sprites::onScreen(this) != Sprites::ON_SCREEN) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        }
    }
    y += 2 * std::cos(bob);
    bob += 0.1;
}

void Boss_wastelands_mrb::startConversation() {
    Map::cameraLeft = x - Main::STAGE_HCENTRE;
    Map::cameraTop = y - Main::STAGE_VCENTRE;
    setUp = true;
    const auto player = Sprites::player;
    auto talk = std::make_shared<NPCTalk>();
    if (Sprites::add(talk, true, false, player->x, player->y, z)) {
        (*talk->properties)["Script"] = "ubertown/mrbboss";
        talk->start();
    }
    player->changeState(Sprites::STATE_RECOVER);
    // The state number is raised without changeState, so the timer has to be put back by hand;
    // otherwise the wait before the talk would count toward the stay.
    state += 1;
    timer = 0;
}
