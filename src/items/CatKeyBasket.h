#pragma once

#include "world/GameObject.h"

// A key basket (stand-in: carries its type id only).
class CatKeyBasket : public GameObject {
public:
    CatKeyBasket();
};
