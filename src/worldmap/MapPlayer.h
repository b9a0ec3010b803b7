#pragma once

#include "world/GameObject.h"

// The world-map walker (stand-in: carries its type id only).
class MapPlayer : public GameObject {
public:
    explicit MapPlayer(bool flag = false);
};
