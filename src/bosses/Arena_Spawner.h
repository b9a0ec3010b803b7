#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/GameObject.h"

// An invisible marker of an arena level where the arena script's spawn
// entries put their objects. The arena director appends each object it makes
// here (chests excepted) to the marker's linkages and the marker drops the
// dead ones again, so a level object linked to the marker (a shield
// generator) reaches the live objects that came out of it.
class Arena_Spawner : public GameObject {
public:
    Arena_Spawner();

    // The name the script's "spawn_id" refers to; the "Id" property.
    std::string ID;

    // The live spawn points, in the order they started.
    static std::vector<std::shared_ptr<Arena_Spawner>> arena_spawners;

    void start() override;
    // Drops the first dead linkage: at most one per frame.
    void update() override;
    void clear() override;
};
