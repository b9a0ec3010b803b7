#pragma once

#include "world/GameObject.h"

// A trampoline (stand-in: carries its type id only).
class Trampoline : public GameObject {
public:
    Trampoline();
};
