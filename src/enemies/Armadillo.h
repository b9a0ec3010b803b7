#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class Armadillo : public GameObject {
public:
    explicit Armadillo(Int variant = 0);
};
