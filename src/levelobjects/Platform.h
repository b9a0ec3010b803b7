#pragma once

#include "world/GameObject.h"

// A platform (stand-in: carries its type id only).
class Platform : public GameObject {
public:
    Platform();
};
