#pragma once

#include "world/GameObject.h"

// A grapple point (stand-in: carries its type id only).
class GrapplePoint : public GameObject {
public:
    GrapplePoint();
};
