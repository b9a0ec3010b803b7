/*
 * Gives each map's ingredient by comparing the quest's running count with the number this map may
 * raise it to. dueHere() makes that test and is asked when the item decides whether it is wanted,
 * while it floats, and again just before it is counted. The same count picks the picture shown.
 * When countCollect() reports success, vanish() opens the closing conversation.
 */
#include "setpieces/Quest_ingredients.h"

#include <algorithm>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::shared_ptr<Quest_ingredients> Quest_ingredients::_instance;

namespace {
const bool registeredQuest_ingredients = LevelStatics::add([] { Quest_ingredients::_instance = nullptr; });
}  // namespace

Quest_ingredients::Quest_ingredients() : QuestItem("mainframeplans") {}

void Quest_ingredients::linkageTrigger(const std::shared_ptr<GameObject>& source) {
    GameObject::linkageTrigger(source);
}

const char* Quest_ingredients::ingredientName(Int count) {
    static const char* const names[] = {"brocolli", "carrot", "tomatoes", "trumpet", "owl"};
    return count >= 0 && count < 5 ? names[count] : nullptr;
}

Int Quest_ingredients::countHere() {
    const Int target = Quests::QUEST_CRABLANTIS_COLLECT_TARGET;
    if (Game::currentArea != 4 || Game::currentLevelSet != 1) return target;
    if (Game::currentLevel < 1 || Game::currentLevel >= LAST_MAP) return target;
    // On map 2 with a target of 5 this gives 2: a count of 0 or 1 is still due here, a count of 2
    // is not. The minimum keeps a high map number from passing a smaller target.
    return std::min(Game::currentLevel, target);
}

bool Quest_ingredients::dueHere() {
    return Quests::QUEST_CRABLANTIS_COLLECT >= 1 && Quests::QUEST_CRABLANTIS_COLLECT_CURRENT < countHere();
}

bool Quest_ingredients::wanted() const { return dueHere(); }

void Quest_ingredients::floating() {
    QuestItem::floating();
    // A chest of the map gave its ingredient first: the spot empties.
    if (!dueHere()) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void Quest_ingredients::starting() {
    _instance = std::static_pointer_cast<Quest_ingredients>(shared_from_this());
}

void Quest_ingredients::shown() {
    // The count before the pickup is the index, so a count of 0 shows the first name. The strings
    // are lookup keys for the tilesheet, so their spelling matters.
    const char* name = ingredientName(Quests::QUEST_CRABLANTIS_COLLECT_CURRENT);
    if (name && Tilesheets::game) image = Tilesheets::game->getIndex(name);
}

void Quest_ingredients::vanish() {
    if (!dueHere()) return;
    if (!countCollect(Quests::QUEST_CRABLANTIS_COLLECT, Quests::QUEST_CRABLANTIS_COLLECT_CURRENT,
                      Quests::QUEST_CRABLANTIS_COLLECT_TARGET)) {
        return;
    }
    // The cook's closing words begin as soon as the main player is in the
    // talker's box, which is placed on that player.
    const auto& lead = Sprites::player;
    auto talk = std::make_shared<NPCTalk>();
    if (!Sprites::add(talk, true, false, lead ? lead->x : x, lead ? lead->y : y, z)) return;
    (*talk->properties)["Script"] = DONE_SCRIPT;
    // Started by hand once the Script property is set, so that start() finds it in place.
    talk->start();
}
