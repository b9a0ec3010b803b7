#pragma once

#include "world/GameObject.h"

// A pressure pad (stand-in: carries its type id only).
class PressurePad : public GameObject {
public:
    PressurePad();
};
