/*
 * Adds one pickup to a count that all the placed plans share. wanted() reads the same count and
 * target that vanish() passes to countCollect(), so plans stop being wanted once the target is
 * met.
 */
#include "setpieces/Questmainframe.h"

#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "world/LevelStatics.h"

std::shared_ptr<Questmainframe> Questmainframe::_instance;

namespace {
const bool registeredQuestmainframe = LevelStatics::add([] { Questmainframe::_instance = nullptr; });
// The instance is fetched when the speaker is looked up, not at registration, so a reset or a
// newer plan is taken into account.
const bool speakerQuestmainframe = NPCTalk::addSpeaker(
    "mainframeplan", [] { return std::shared_ptr<GameObject>(Questmainframe::getInstance()); });
}  // namespace

Questmainframe::Questmainframe() : QuestItem("mainframeplans") {}

void Questmainframe::linkageTrigger(const std::shared_ptr<GameObject>& source) {
    GameObject::linkageTrigger(source);
}

bool Questmainframe::wanted() const {
    // With a target of 5, a count of 4 still wants a plan and a count of 5 does not.
    return Quests::QUEST_WASTELAND_COLLECT >= 1 &&
           Quests::QUEST_WASTELAND_COLLECT_CURRENT < Quests::QUEST_WASTELAND_COLLECT_TARGET;
}

void Questmainframe::starting() { _instance = std::static_pointer_cast<Questmainframe>(shared_from_this()); }

void Questmainframe::vanish() {
    if (countCollect(Quests::QUEST_WASTELAND_COLLECT, Quests::QUEST_WASTELAND_COLLECT_CURRENT,
                     Quests::QUEST_WASTELAND_COLLECT_TARGET)) {
        showBanner();
    }
}
