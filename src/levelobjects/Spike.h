#pragma once

#include "world/GameObject.h"

// A spike hazard (stand-in: carries its type id only).
class Spike : public GameObject {
public:
    Spike();
};
