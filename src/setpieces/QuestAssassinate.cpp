/*
 * Arms once, then watches one linked object until it is removed. The first update calls
 * takeTarget, which tests the condition and may swap the target's skeleton and skin; success sets
 * activating and target, the pair that later updates depend on. While both are set the controller
 * follows the target, and when the target is about to be cleared it writes the consequence and
 * disarms. A failed condition or a missing link leaves it hidden and idle.
 */
#include "setpieces/QuestAssassinate.h"

#include <exception>

#include "platform/Trace.h"
#include "quests/NPCTalk.h"
#include "setpieces/QuestCondition.h"
#include "setpieces/QuestItem.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::shared_ptr<QuestAssassinate> QuestAssassinate::_instance;

namespace {
const bool registeredQuestAssassinate = LevelStatics::add([] { QuestAssassinate::_instance = nullptr; });
const bool speakerQuestAssassinate = NPCTalk::addSpeaker(
    "questassassinate", [] { return std::shared_ptr<GameObject>(QuestAssassinate::getInstance()); });
}  // namespace

QuestAssassinate::QuestAssassinate() {
    type = Sprites::QUEST_ASSASSINATE;
    fileName = "QuestAssassinate";
    (*properties)[QuestCondition::CONDITION_VARIABLE] = "";
    (*properties)[QuestCondition::CONDITION_VALUE] = "";
    (*properties)[RIG] = "";
    (*properties)[SKIN] = "";
    (*properties)[QuestCondition::CONSEQUENCE_VARIABLE] = "";
    (*properties)[QuestCondition::CONSEQUENCE_VALUE] = "";
}

void QuestAssassinate::start() {
    GameObject::start();
    visible = false;
    _instance = std::static_pointer_cast<QuestAssassinate>(shared_from_this());
}

void QuestAssassinate::update() {
    // The condition is tested this one time, so a quest value that changes later does not arm the
    // controller.
    if (!initialise) {
        initialise = true;
        takeTarget();
    }
    if (!activating || !target) return;
    x = target->x;
    y = target->y - target->height - 50;
    if (target->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // Disarming makes later updates return early, so the consequence is written once.
    activating = false;
    QuestCondition::writeConsequence(*this);
    visible = false;
    if (QuestCondition::property(*this, QuestCondition::CONSEQUENCE_VARIABLE) != "QUEST_WASTELAND_ASSASSINATE") {
        QuestItem::showBanner();
    }
    target = nullptr;
}

void QuestAssassinate::takeTarget() {
    if (!QuestCondition::holds(*this)) return;
    // A controller linked to nothing has no target: it counts as failed.
    std::shared_ptr<GameObject> t = linkages.empty() ? nullptr : linkages.front();
    if (!t) {
        TRACE("QuestAssassinate: no linked target; the assassination is not set up");
        return;
    }
    const std::string rigName = QuestCondition::property(*this, RIG);
    if (!rigName.empty()) {
        try {
            // Built before the old rig is cleared: if the constructor throws, the target keeps the
            // skeleton it had.
            auto replacement = std::make_shared<Rig>(rigName, t, 1, "animation");
            // The skeleton it replaces is released, not left on the canvas.
            if (t->rig) t->rig->clear(true);
            t->rig = replacement;
        } catch (const std::exception& e) {
            TRACE("QuestAssassinate: skeleton \"" + rigName + "\": " + e.what());
        }
    }
    const std::string skin = QuestCondition::property(*this, SKIN);
    // Works on whichever rig the target now has, so a skin can be set without naming a skeleton. A
    // skin that fails is traced and the target is still armed.
    if (t->rig && !skin.empty()) {
        try {
            t->rig->changeSkin(skin);
        } catch (const std::exception& e) {
            TRACE(std::string("QuestAssassinate: ") + e.what());
        }
    }
    visible = true;
    activating = true;
    target = t;
    t->reflectBombs = true;
}
