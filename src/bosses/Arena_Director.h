#pragma once

#include "world/GameObject.h"

// The arena director (stand-in: carries its type id only).
class Arena_Director : public GameObject {
public:
    Arena_Director();
};
