#pragma once

#include "world/GameObject.h"

// A level or town exit (stand-in: carries its type id only).
class Exit : public GameObject {
public:
    Exit();
};
