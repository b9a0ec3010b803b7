#pragma once

#include "world/GameObject.h"

// A toaster (stand-in: carries its type id only).
class Toaster : public GameObject {
public:
    Toaster();
};
