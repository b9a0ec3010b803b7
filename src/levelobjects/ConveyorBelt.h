#pragma once

#include "world/GameObject.h"

// A conveyor belt (stand-in: carries its type id only).
class ConveyorBelt : public GameObject {
public:
    ConveyorBelt();
};
