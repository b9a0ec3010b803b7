/*
 * Keeps `mapports` in step with the harbours' lives: start appends, clear removes, and the
 * callback registered with LevelStatics empties the list as a whole.
 */
#include "worldmap/Mapport.h"

#include <algorithm>

#include "quests/Quests.h"
#include "world/LevelStatics.h"

std::vector<std::shared_ptr<Mapport>> Mapport::mapports;

namespace {
const bool registeredMapport = LevelStatics::add([] { Mapport::mapports.clear(); });
}

bool Mapport::opens() const { return Quests::get("PORTS") >= 0; }

void Mapport::start() {
    MapHarbour::start();
    mapports.push_back(std::static_pointer_cast<Mapport>(shared_from_this()));
}

void Mapport::clear() {
    auto it = std::find_if(mapports.begin(), mapports.end(), [this](const auto& p) { return p.get() == this; });
    // Nothing is found when the callback has already emptied the list.
    if (it != mapports.end()) mapports.erase(it);
    MapHarbour::clear();
}
