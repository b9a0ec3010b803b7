#pragma once

#include "world/GameObject.h"

// A red colour link (stand-in: carries its type id only).
class ColourLink : public GameObject {
public:
    ColourLink();
};
