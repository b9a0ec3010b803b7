#pragma once

#include "world/GameObject.h"

// A chest (stand-in: carries its type id only).
class Chest : public GameObject {
public:
    Chest();
};
