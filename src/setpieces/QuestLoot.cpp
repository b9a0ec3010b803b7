/*
 * Turns a picked-up loot item into progress on the current area's collect quest. The area number
 * selects both the picture, by image name, and the quest's three counters, and the two choices are
 * independent: area 5 has counters but no picture of its own. Collecting plays the screen effects
 * first, then counts through QuestItem, which reports whether this item was the last one needed.
 */
#include "setpieces/QuestLoot.h"

#include <optional>
#include <string>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "quests/Quests.h"
#include "setpieces/QuestItem.h"
#include "setpieces/Quest_ingredients.h"
#include "world/Sprites.h"

namespace {
// The current area's collect quest: its collect value, CURRENT and TARGET.
struct CollectQuest {
    Int* collect;
    Int* current;
    Int* target;
};

// Hands out pointers to the quest values themselves, so that counting through the result changes
// the stored progress and not a copy. Areas outside 1 to 5 give nothing.
std::optional<CollectQuest> collectQuest() {
    switch (Game::currentArea) {
        case 1:
            return CollectQuest{&Quests::QUEST_TREEVALE_COLLECT, &Quests::QUEST_TREEVALE_COLLECT_CURRENT,
                                &Quests::QUEST_TREEVALE_COLLECT_TARGET};
        case 2:
            return CollectQuest{&Quests::QUEST_PIRATE_COLLECT, &Quests::QUEST_PIRATE_COLLECT_CURRENT,
                                &Quests::QUEST_PIRATE_COLLECT_TARGET};
        case 3:
            return CollectQuest{&Quests::QUEST_WASTELAND_COLLECT, &Quests::QUEST_WASTELAND_COLLECT_CURRENT,
                                &Quests::QUEST_WASTELAND_COLLECT_TARGET};
        case 4:
            return CollectQuest{&Quests::QUEST_CRABLANTIS_COLLECT, &Quests::QUEST_CRABLANTIS_COLLECT_CURRENT,
                                &Quests::QUEST_CRABLANTIS_COLLECT_TARGET};
        case 5:
            return CollectQuest{&Quests::QUEST_MOON_COLLECT, &Quests::QUEST_MOON_COLLECT_CURRENT,
                                &Quests::QUEST_MOON_COLLECT_TARGET};
        default: return std::nullopt;
    }
}
}  // namespace

QuestLoot::QuestLoot(Int) : Loot(-1) {
    // Area 4 has an image name too but is left out here; its picture is set by index in start.
    if (const char* name = Game::currentArea <= 3 ? imageName() : nullptr) {
        fileName = name;
        width = 36;
        height = 56;
    }
    alignment = 48;
    layer = 4;
    weight = 0.5;
}

void QuestLoot::start() {
    if (imageName() && Tilesheets::game) image = Tilesheets::game->getIndex(imageName());
    Loot::start();
}

void QuestLoot::collectMe(const std::shared_ptr<GameObject>&) {
    Game::flashScreen(0, 0.1, 0.5);
    Game::shakeScreen(5, 0.1);
    auto quest = collectQuest();
    // The reef's map whose ingredient has already counted counts no second.
    if (Game::currentArea == 4 && !Quest_ingredients::dueHere()) return;
    // The count succeeds just on the call that reaches the target, so going from 4 to 5 of 5 shows
    // the banner, while a further pickup at 5 of 5 changes nothing.
    if (quest && QuestItem::countCollect(*quest->collect, *quest->current, *quest->target)) QuestItem::showBanner();
}

const char* QuestLoot::imageName() {
    switch (Game::currentArea) {
        case 1: return "specialBerries";
        case 2: return "bagofsand";
        case 3: return "mainframeplans";
        case 4: return "ingredients";
        default: return nullptr;
    }
}

Int QuestLoot::getImage() {
    const char* name = imageName();
    if (!name) return -1;
    return Tilesheets::game ? Tilesheets::game->getIndex(name) : -1;
}
