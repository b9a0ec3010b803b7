#pragma once

#include "world/GameObject.h"

// An animal walking on the world map (stand-in: stands still).
class MapCritter : public GameObject {
public:
    // 0, 1 or 2: the kind of animal.
    explicit MapCritter(Int kind = 0) : kind(kind) {}
    Int kind;
};
