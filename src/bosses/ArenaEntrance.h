#pragma once

#include "world/GameObject.h"

// An arena entrance (stand-in: carries its type id only).
class ArenaEntrance : public GameObject {
public:
    ArenaEntrance();
};
