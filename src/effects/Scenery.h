#pragma once

#include "world/GameObject.h"

// A scenery piece of one id from 100 to 300 (stand-in: carries its id only).
class Scenery : public GameObject {
public:
    explicit Scenery(Int id);
};
