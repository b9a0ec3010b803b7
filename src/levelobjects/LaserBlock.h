#pragma once

#include "world/GameObject.h"

// A laser block (stand-in: carries its type id only).
class LaserBlock : public GameObject {
public:
    LaserBlock();
};
