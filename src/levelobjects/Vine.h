#pragma once

#include "platform/Geometry.h"
#include "world/GameObject.h"

// A vine (stand-in: carries its type id and the fields a player hanging from
// it reads: the pivot is x, y; the end object is `target`).
class Vine : public GameObject {
public:
    Vine();

    Float angle = 0;
    // Rope length.
    Float dist = 280;
    // The end object's position one frame before.
    FloatPoint prevPosition;
};
