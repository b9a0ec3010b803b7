#pragma once

#include "world/GameObject.h"

// A zip line (stand-in: carries its type id only).
class ZipLine : public GameObject {
public:
    ZipLine();
};
