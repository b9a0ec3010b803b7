#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class Enemy_Crab_Small : public GameObject {
public:
    Enemy_Crab_Small();
};
