#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class WallCrab : public GameObject {
public:
    WallCrab();
};
