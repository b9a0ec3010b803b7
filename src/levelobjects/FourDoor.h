#pragma once

#include "world/GameObject.h"

// A four-way door (stand-in: carries its type id only).
class FourDoor : public GameObject {
public:
    FourDoor();
};
