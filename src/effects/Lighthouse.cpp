/*
 * Picks the lighthouse's skeleton and its lit or dark picture from the place and the quest
 * progress, once at start.
 */
#include "effects/Lighthouse.h"

#include <memory>

#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"

namespace {
constexpr Int WORLD_MAP = 900;

bool firstLevelsDone() {
    return Quests::get("LEVEL_101") > 0 && Quests::get("LEVEL_102") > 0 && Quests::get("LEVEL_103") > 0;
}
}  // namespace

// The rig is given shared_from_this(), so a shared_ptr must already own the object; a constructor
// could not do this.
void Lighthouse::start() {
    GameObject::start();
    const bool lit = firstLevelsDone();
    if (Map::place == WORLD_MAP) {
        rig = std::make_shared<Rig>("lighthouse", shared_from_this(), 1.0, "animation");
        x += 50;
        // The box by which the table decides it is on screen.
        frameWidth = 480;
        frameHeight = 800;
        // The slot keeps the dark picture's name whichever picture it holds.
        rig->setSlotAttachment("mapLighthouse0001", lit ? "mapLighthouse0002" : "mapLighthouse0001");
    } else {
        rig = std::make_shared<Rig>("lighthousetown", shared_from_this(), 1.0, "animation");
        z -= 130;
        x += 85;
        facing = -1;
        rig->setSlotAttachment("lighthouseTown1", lit ? "lighthouseTown0002" : "lighthouseTown0001");
    }
}
