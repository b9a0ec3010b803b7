#pragma once

#include "world/GameObject.h"

// The level entrance that creates the players (stand-in: carries its type id only).
class Entrance : public GameObject {
public:
    Entrance();
};
