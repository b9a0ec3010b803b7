#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class FlyingProjectileEnemy : public GameObject {
public:
    explicit FlyingProjectileEnemy(Int variant = 0);
};
