#pragma once

#include "world/GameObject.h"

// A cannon (stand-in: carries its type id only).
class HotDogCannon : public GameObject {
public:
    HotDogCannon();
};
