#pragma once

#include "world/GameObject.h"

// An enemy (stand-in: carries its type id only).
class PurpleBlob : public GameObject {
public:
    PurpleBlob();
};
