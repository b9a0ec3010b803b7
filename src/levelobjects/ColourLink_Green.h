#pragma once

#include "world/GameObject.h"

// A green colour link (stand-in: carries its type id only).
class ColourLink_Green : public GameObject {
public:
    ColourLink_Green();
};
