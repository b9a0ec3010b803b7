#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class InkSprayer : public GameObject {
public:
    explicit InkSprayer(Int variant = 0);
};
