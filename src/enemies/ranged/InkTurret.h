#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class InkTurret : public GameObject {
public:
    explicit InkTurret(Int variant = 0);
};
