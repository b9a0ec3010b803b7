#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class ChestEnemy : public GameObject {
public:
    ChestEnemy();

    // The coins it has taken.
    Int stolenGoods = 0;
};
