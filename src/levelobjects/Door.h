#pragma once

#include "world/GameObject.h"

// A door (stand-in: carries its type id only).
class Door : public GameObject {
public:
    Door();
};
