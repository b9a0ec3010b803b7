#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class PatrolFly : public GameObject {
public:
    explicit PatrolFly(Int variant = 0);
};
