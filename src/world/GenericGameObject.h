#pragma once

#include "world/GameObject.h"

// An object placed by class name (stand-in: carries its type id only).
class GenericGameObject : public GameObject {
public:
    GenericGameObject();
};
