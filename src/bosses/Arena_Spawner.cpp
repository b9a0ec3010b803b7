/*
 * Keeps a shared list of the started markers: starting one hides it, reads its name and adds it,
 * clearing takes it out again, and a level-statics callback empties the whole list.
 */
#include "bosses/Arena_Spawner.h"

#include <algorithm>

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<Arena_Spawner>> Arena_Spawner::arena_spawners;

namespace {
const bool registeredArena_Spawner = LevelStatics::add([] { Arena_Spawner::arena_spawners.clear(); });
}  // namespace

Arena_Spawner::Arena_Spawner() {
    type = Sprites::ARENA_SPAWNER;
    fileName = "ArenaSpawn";
    (*properties)["Id"] = "";
}

void Arena_Spawner::start() {
    GameObject::start();
    visible = false;
    auto it = properties ? properties->find("Id") : Properties::iterator{};
    // A marker without the property gets an empty name.
    ID = properties && it != properties->end() ? it->second : "";
    arena_spawners.push_back(std::static_pointer_cast<Arena_Spawner>(shared_from_this()));
}

void Arena_Spawner::update() {
    GameObject::update();
    auto dead = std::find_if(linkages.begin(), linkages.end(), [](const std::shared_ptr<GameObject>& o) {
        return !o || o->state == Sprites::STATE_ABOUT_TO_BE_CLEARED;
    });
    // Null entries count as dead too; three dead linkages take three updates to go.
    if (dead != linkages.end()) linkages.erase(dead);
}

void Arena_Spawner::clear() {
    // Matched by address, so a marker that was never listed leaves the list as it is.
    auto it = std::find_if(arena_spawners.begin(), arena_spawners.end(),
                           [this](const std::shared_ptr<Arena_Spawner>& s) { return s.get() == this; });
    if (it != arena_spawners.end()) arena_spawners.erase(it);
    GameObject::clear();
}
