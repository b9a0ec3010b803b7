#pragma once

#include "world/GameObject.h"

// The skeletal-animated lighthouse of the world map and of a town (placed
// as the generic object "Lighthouse"); lit once the first three levels are
// done. The base update advances its skeleton and the base draw draws it.
class Lighthouse : public GameObject {
public:
    void start() override;
};
