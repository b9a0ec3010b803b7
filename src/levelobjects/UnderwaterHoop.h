#pragma once

#include "world/GameObject.h"

// An underwater hoop (stand-in: carries its type id only).
class UnderwaterHoop : public GameObject {
public:
    UnderwaterHoop();
};
