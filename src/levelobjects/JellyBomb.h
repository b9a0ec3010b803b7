#pragma once

#include "world/GameObject.h"

// A jelly bomb (stand-in: carries its type id only).
class JellyBomb : public GameObject {
public:
    JellyBomb();
};
