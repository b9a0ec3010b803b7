#pragma once

#include "world/GameObject.h"

// A saw hazard (stand-in: carries its type id only).
class Saw : public GameObject {
public:
    Saw();
};
