#pragma once

#include "world/GameObject.h"

// A slime patch (stand-in: carries its type id only).
class Slime : public GameObject {
public:
    Slime();
};
