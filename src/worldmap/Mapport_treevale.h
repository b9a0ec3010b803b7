#pragma once

#include "worldmap/MapHarbour.h"

// The harbours to the first region's arena, open once QUEST_ARENAS is
// above 0.
class Mapport_treevale : public MapHarbour {
protected:
    bool opens() const override;
};
