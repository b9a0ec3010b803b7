#pragma once

#include "world/GameObject.h"

// A camera (stand-in: carries its type id only).
class Camera : public GameObject {
public:
    Camera();
};
