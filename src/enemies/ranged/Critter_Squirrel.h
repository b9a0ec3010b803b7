#pragma once

#include "world/GameObject.h"

// A critter (stand-in: carries its type id only).
class Critter_Squirrel : public GameObject {
public:
    Critter_Squirrel();
};
