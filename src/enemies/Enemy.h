#pragma once

#include "world/GameObject.h"

// The melee enemy (stand-in: carries its type id only).
class Enemy : public GameObject {
public:
    Enemy();
};
