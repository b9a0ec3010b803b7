#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A saw hazard (stand-in: carries its type id and the list of live saws,
// which stays empty until saws are built).
class Saw : public GameObject {
public:
    Saw();

    // Read by doors, which do not close on a saw.
    static std::vector<std::shared_ptr<Saw>> saws;
};
