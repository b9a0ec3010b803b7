#pragma once

#include "world/GameObject.h"

// A swinging axe (stand-in: carries its type id only).
class SwingingAxe : public GameObject {
public:
    SwingingAxe();
};
