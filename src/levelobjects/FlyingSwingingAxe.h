#pragma once

#include "world/GameObject.h"

// A flying swinging axe (stand-in: carries its type id only).
class FlyingSwingingAxe : public GameObject {
public:
    FlyingSwingingAxe();
};
