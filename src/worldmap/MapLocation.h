#pragma once

#include "world/GameObject.h"

// A world-map location (stand-in: carries its type id only).
class MapLocation : public GameObject {
public:
    MapLocation();
};
