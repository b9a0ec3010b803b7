#pragma once

#include "world/GameObject.h"

// A critter (stand-in: carries its type id only).
class Critter_Dove : public GameObject {
public:
    Critter_Dove();
};
