#pragma once

#include "world/GameObject.h"

// A breakable block (stand-in: carries its type id only).
class BreakBlock : public GameObject {
public:
    BreakBlock();
};
