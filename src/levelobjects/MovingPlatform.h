#pragma once

#include "world/GameObject.h"

// A moving platform (stand-in: carries its type id only).
class MovingPlatform : public GameObject {
public:
    MovingPlatform();
};
