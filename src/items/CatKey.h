#pragma once

#include "world/GameObject.h"

// A key (stand-in: carries its type id only).
class CatKey : public GameObject {
public:
    CatKey();
};
