/*
 * Waits in the level while the quest value is 1, then leaves once something else sets it to 2.
 * update() starts the "flyoff" animation, shows the banner, drops hearts along the way and has the
 * object cleared when the animation ends.
 */
#include "setpieces/Questpig.h"

#include <exception>

#include "platform/Trace.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/QuestFollower.h"
#include "setpieces/QuestItem.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::shared_ptr<Questpig> Questpig::_instance;

namespace {
const bool registeredQuestpig = LevelStatics::add([] { Questpig::_instance = nullptr; });
const bool speakerQuestpig =
    NPCTalk::addSpeaker("questpig", [] { return std::shared_ptr<GameObject>(Questpig::getInstance()); });
}  // namespace

void Questpig::start() {
    _instance = std::static_pointer_cast<Questpig>(shared_from_this());
    if (Quests::QUEST_TREEVALE_FARMER != 1) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    try {
        rig = std::make_shared<Rig>("farmerpig", shared_from_this(), Map::inTown != 0 ? 1.0 : 0.8, "animation");
    } catch (const std::exception& e) {
        TRACE(std::string("Questpig: ") + e.what());
        rig = nullptr;
    }
    alwaysOnScreen = true;
}

void Questpig::update() {
    GameObject::update();
    if (Quests::QUEST_TREEVALE_FARMER != 2) return;
    if (!rig) {
        // Without a skeleton there is nothing to fly off: it goes at once.
        QuestItem::showBanner();
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    // The animation's name serves as the flag. The first update at value 2 switches to "flyoff"
    // and shows the banner; later ones find it current and pass on, so the banner is not shown
    // again.
    if (rig->currentAnimation() != "flyoff") {
        rig->anim("flyoff", false);
        QuestItem::showBanner();
        return;
    }
    if (++animTick % 5 == 0) {
        if (auto bone = rig->getBonePosition("bone6")) {
            // The camera offset turns the bone's place in the view into level coordinates.
            QuestFollower::addHeart(bone->x + Map::cameraLeft, bone->y + Map::cameraTop, z);
        }
    }
    if (rig->animCompleted()) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
