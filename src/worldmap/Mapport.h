#pragma once

#include <memory>
#include <vector>

#include "worldmap/MapHarbour.h"

// The harbours of the main world map, open while the quest value PORTS is 0
// or more. Every one (open or not) is listed in `mapports`, which the map
// guide reads to cross water.
class Mapport : public MapHarbour {
public:
    static std::vector<std::shared_ptr<Mapport>> mapports;

    void start() override;
    void clear() override;

protected:
    bool opens() const override;
    bool sparklesOnlyOnScreen() const override { return true; }
};
