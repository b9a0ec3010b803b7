#pragma once

#include "world/GameObject.h"

// A projectile (stand-in: carries its type id only).
class PirateProjectile : public GameObject {
public:
    PirateProjectile();
};
