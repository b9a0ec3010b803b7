#pragma once

#include "world/GameObject.h"

// A ghost (stand-in: carries its type id only).
class BlueGhost : public GameObject {
public:
    BlueGhost();
};
