#pragma once

#include "world/GameObject.h"

// The path finder (stand-in: carries its type id only).
class PathFinder : public GameObject {
public:
    PathFinder();
};
