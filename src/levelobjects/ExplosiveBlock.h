#pragma once

#include "world/GameObject.h"

// An explosive block (stand-in: carries its type id only).
class ExplosiveBlock : public GameObject {
public:
    ExplosiveBlock();
};
