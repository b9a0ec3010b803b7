#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class PurpleMonster : public GameObject {
public:
    PurpleMonster();
};
