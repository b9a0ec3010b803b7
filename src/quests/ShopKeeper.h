#pragma once

#include "world/GameObject.h"

// The shop keeper (stand-in: carries its type id only).
class ShopKeeper : public GameObject {
public:
    ShopKeeper();
};
