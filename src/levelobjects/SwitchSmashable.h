#pragma once

#include "world/GameObject.h"

// A switch opened by a blow (stand-in: carries its type id only).
class SwitchSmashable : public GameObject {
public:
    SwitchSmashable();
};
