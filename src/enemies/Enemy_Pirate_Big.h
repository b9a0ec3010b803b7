#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class Enemy_Pirate_Big : public GameObject {
public:
    Enemy_Pirate_Big();
};
