#pragma once

#include "world/GameObject.h"

// A town entrance (stand-in: carries its type id only).
class TownEntrance : public GameObject {
public:
    TownEntrance();
};
