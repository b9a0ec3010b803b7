#pragma once

#include "world/GameObject.h"

// A switch (stand-in: carries its type id only).
class Switch : public GameObject {
public:
    Switch();
};
