#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class HotDogEnemy : public GameObject {
public:
    explicit HotDogEnemy(Int variant = 0);
};
