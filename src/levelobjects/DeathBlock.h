#pragma once

#include "world/GameObject.h"

// A death block (stand-in: carries its type id only).
class DeathBlock : public GameObject {
public:
    DeathBlock();
};
