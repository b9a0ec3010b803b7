#pragma once

#include "world/GameObject.h"

// A tile decoration (stand-in: carries its type id only).
class TileDecoration : public GameObject {
public:
    TileDecoration();
};
