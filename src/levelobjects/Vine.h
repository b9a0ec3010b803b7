#pragma once

#include "world/GameObject.h"

// A vine (stand-in: carries its type id only).
class Vine : public GameObject {
public:
    Vine();
};
