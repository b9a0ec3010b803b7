#pragma once

#include "world/GameObject.h"

// An animated skeleton placed in a level (stand-in: carries its type id only).
class RigObject : public GameObject {
public:
    RigObject();
};
