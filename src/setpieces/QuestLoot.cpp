#include "setpieces/QuestLoot.h"

#include <string>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "quests/Quests.h"
#include "world/Sprites.h"

namespace {
// The current area's collect-quest count, or null.
Int* collectCurrent() {
    switch (Game::currentArea) {
        case 1: return &Quests::QUEST_TREEVALE_COLLECT_CURRENT;
        case 2: return &Quests::QUEST_PIRATE_COLLECT_CURRENT;
        case 3: return &Quests::QUEST_WASTELAND_COLLECT_CURRENT;
        case 4: return &Quests::QUEST_CRABLANTIS_COLLECT_CURRENT;
        case 5: return &Quests::QUEST_MOON_COLLECT_CURRENT;
        default: return nullptr;
    }
}
}  // namespace

QuestLoot::QuestLoot(Int) : Loot(-1) {
    if (const char* name = Game::currentArea <= 3 ? imageName() : nullptr) {
        fileName = name;
        width = 36;
        height = 56;
    }
    alignment = 48;
    layer = 4;
    weight = 0.5;
}

void QuestLoot::start() { Loot::start(); }

void QuestLoot::collectMe(const std::shared_ptr<GameObject>&) {
    if (Int* current = collectCurrent()) *current += 1;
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
