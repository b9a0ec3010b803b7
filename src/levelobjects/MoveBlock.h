#pragma once

#include "world/GameObject.h"

// A move block (stand-in: carries its type id only).
class MoveBlock : public GameObject {
public:
    MoveBlock();
};
