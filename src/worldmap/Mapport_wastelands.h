#pragma once

#include "worldmap/MapHarbour.h"

// The wastelands harbours, always open.
class Mapport_wastelands : public MapHarbour {
protected:
    bool opens() const override { return true; }
};
