#include "setpieces/QuestLoot.h"

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"

Int QuestLoot::getImage() {
    const char* name = nullptr;
    switch (Game::currentArea) {
        case 1: name = "specialBerries"; break;
        case 2: name = "bagofsand"; break;
        case 3: name = "mainframeplans"; break;
        case 4: name = "ingredients"; break;
        default: return -1;
    }
    return Tilesheets::game ? Tilesheets::game->getIndex(name) : -1;
}
