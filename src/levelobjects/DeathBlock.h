#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A death block (stand-in: carries its type id and the list of live death
// blocks, which stays empty until death blocks are built).
class DeathBlock : public GameObject {
public:
    DeathBlock();

    // Read by pressure pads, which a dropping block holds down.
    static std::vector<std::shared_ptr<DeathBlock>> deathblocks;
};
