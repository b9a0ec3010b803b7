#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class BarrelThrower : public GameObject {
public:
    explicit BarrelThrower(Int variant = 0);
};
