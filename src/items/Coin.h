#pragma once

#include "world/GameObject.h"

// A coin pickup (stand-in: carries its type id only).
class Coin : public GameObject {
public:
    Coin();
};
