#pragma once

#include "world/GameObject.h"

// A critter (stand-in: carries its type id only).
class Critter_Rabbit : public GameObject {
public:
    Critter_Rabbit();
};
