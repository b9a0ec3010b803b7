#pragma once

#include "world/GameObject.h"

// A collectible (stand-in: carries its type id only).
class Collectible : public GameObject {
public:
    Collectible();
};
