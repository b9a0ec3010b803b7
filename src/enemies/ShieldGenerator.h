#pragma once

#include "world/GameObject.h"

// A shield generator (stand-in: carries its type id only).
class ShieldGenerator : public GameObject {
public:
    ShieldGenerator();
};
