#pragma once

#include "world/GameObject.h"

// A blue colour link (stand-in: carries its type id only).
class ColourLink_Blue : public GameObject {
public:
    ColourLink_Blue();
};
