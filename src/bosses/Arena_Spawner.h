#pragma once

#include "world/GameObject.h"

// An arena spawner (stand-in: carries its type id only).
class Arena_Spawner : public GameObject {
public:
    Arena_Spawner();
};
