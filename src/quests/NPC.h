#pragma once

#include "world/GameObject.h"

// A character (stand-in: carries its type id only).
class NPC : public GameObject {
public:
    NPC();
};
