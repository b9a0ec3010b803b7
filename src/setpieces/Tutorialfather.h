#pragma once

#include "world/GameObject.h"

// The tutorial father (stand-in: carries its type id only).
class Tutorialfather : public GameObject {
public:
    Tutorialfather();
};
