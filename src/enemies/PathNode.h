#pragma once

#include "world/GameObject.h"

// A path node (stand-in: carries its type id only).
class PathNode : public GameObject {
public:
    PathNode();
};
