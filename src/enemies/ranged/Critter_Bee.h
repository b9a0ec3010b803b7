#pragma once

#include "world/GameObject.h"

// A critter (stand-in: carries its type id only).
class Critter_Bee : public GameObject {
public:
    Critter_Bee();
};
