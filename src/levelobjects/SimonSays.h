#pragma once

#include "world/GameObject.h"

// A sequence puzzle (stand-in: carries its type id only).
class SimonSays : public GameObject {
public:
    SimonSays();
};
